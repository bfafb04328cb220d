#pragma once

#include "runtime/core/Object.h"
#include "runtime/geom/Point.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

// A request to play an effect clip. It travels on the bus as the data of EFFECT, so it is a runtime object.
class EffectParamVo : public rt::Object {
public:
    // The type name of the effect clip's art symbol.
    std::string effectName;
    // A sound to play with the effect.
    std::optional<std::string> musicName;
    // A frame of the effect clip to show first, whose inner clip is then the animation; -1 plays the clip itself.
    int goldType = -1;
    // Run when the effect's animation has ended.
    std::function<void()> callback;
    // Where to place the effect in the effects container; none places it at the centre of the stage.
    std::optional<rt::Point> goalPt;

    std::string typeName() const override { return "EffectParamVo"; }
};

} // namespace game
