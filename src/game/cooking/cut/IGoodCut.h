#pragma once

#include <string>

namespace rt {
class EventDispatcher;
}

namespace game::cooking {

// A cut tool that a cutting clip's driver (RowCutUtils) can arm: it waits for one cutting gesture, then lets the
// clip play on and sends CutTool::CUT_DOWN from its event source.
class IGoodCut {
public:
    virtual ~IGoodCut() = default;
    // Re-arms the tool for a new cut.
    virtual void structInit() = 0;
    // Names the sound that a successful cut plays.
    virtual void cutWithMusic(const std::string& musicName = "cutMusic") = 0;
    // The object that sends the tool's events.
    virtual rt::EventDispatcher& eventSource() = 0;
};

} // namespace game::cooking
