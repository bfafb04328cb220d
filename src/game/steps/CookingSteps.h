#pragma once

#include "webgame/interfaces/IGameStep.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game {

// The cooking steps of the step list, by step index, for the step sequencer to fill its list with: the three
// cupboard searches (2, 5, 9), the dough steps (3, 6, 7), the taste, kind, second search and cutting steps
// (10, 12, 13, 14), the topping placement (16) and the baking (18).
class CookingSteps {
public:
    // One entry: the step type's name and how to make a fresh one.
    struct Entry {
        std::string name;
        std::function<std::shared_ptr<IGameStep>()> make;
    };

    // Every cooking step, by its index in the step list.
    static std::map<int, Entry> byIndex();
};

} // namespace game
