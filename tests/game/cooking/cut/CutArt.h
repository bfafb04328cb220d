#pragma once

#include "cooking/CookingBindings.h"
#include "game/webgame/ShellArt.h"

#include <string>
#include <vector>

namespace game::test {

// A headless run with a small art library as ShellArt makes it, with the cutting tools bound as well.
class CutArt : public ShellArt {
public:
    explicit CutArt(const std::string& symbolsJson, const std::vector<std::string>& sounds = {})
        : ShellArt(symbolsJson, sounds) {
        cooking::bindCookingClasses(library->classes());
    }
};

// Counts the CUT_DOWN events that a tool sends.
struct CutCounter {
    int count = 0;
    rt::Listener listener{[this](rt::Event&) { ++count; }};
};

} // namespace game::test
