#pragma once

#include "webgame/dataVo/PosVo.h"

#include <map>
#include <string>

namespace game {

// The player's choices, carried from step to step. Class-wide values of the current run: the kind and the taste
// carry over to the next play-through until chosen again; the placements start empty with each topping step.
class DataVo {
public:
    // The kind chosen in the kind step (1 to 3), used as a frame number by kind-dependent clips.
    static int petNo();
    static void setPetNo(int petNo);
    // The taste chosen in the taste step (1 to 3), used as a frame number of the bowl.
    static int taste();
    static void setTaste(int taste);
    // The placements of the topping step, by instance name.
    static const std::map<std::string, PosVo>& posData();
    // Records a placement under an instance name, replacing an earlier record of that name.
    static void setPosData(const std::string& name, PosVo pos);
    // Forgets every placement: the pizza of a new round starts bare.
    static void clearPosData();

private:
    static DataVo& current();

    int m_petNo = 1;
    int m_taste = 2;
    std::map<std::string, PosVo> m_posData;
};

} // namespace game
