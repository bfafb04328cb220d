#pragma once

#include <memory>
#include <string>

namespace game {

// The popup runtime as its elements see it: an element's start, press and per-frame lists run through it. The
// elements know only this; the popup runtime (CtrlEU) implements it and, when made, becomes the run's current host.
class IPopupHost {
public:
    virtual ~IPopupHost() = default;

    // Runs a command list against the runtime's value table and the current popup's elements.
    virtual void parseCmdList(const std::string& list) = 0;

    // The host made last in this run and still alive, or null.
    static std::shared_ptr<IPopupHost> current();
    // Makes the host the run's current one (held weakly: its owner keeps it).
    static void setCurrent(const std::shared_ptr<IPopupHost>& host);
};

} // namespace game
