#pragma once

#include "steps/base/BaseTrun.h"

namespace game {

// The turn step of the step list: a turn scene with nothing of its own.
class TurnGameStep : public BaseTrun {
public:
    std::string typeName() const override { return "TurnGameStep"; }
};

} // namespace game
