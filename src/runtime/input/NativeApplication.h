#pragma once

#include "runtime/events/EventDispatcher.h"

namespace rt {

// The application object: sends ACTIVATE, DEACTIVATE, EXITING and NETWORK_CHANGE, and takes the request to exit.
class NativeApplication : public EventDispatcher {
public:
    // Focus as the platform reports it; sends ACTIVATE or DEACTIVATE when it changes.
    void setActive(bool active);
    bool active() const { return m_active; }
    // The system is closing the app: sends EXITING, then asks the back end to end.
    void systemClose();
    void networkChanged();
    // Asks the back end to end the app after this update.
    void exit(int code = 0);
    bool exitRequested() const { return m_exitRequested; }
    int exitCode() const { return m_exitCode; }

    std::string typeName() const override { return "NativeApplication"; }

private:
    bool m_active = true;
    bool m_exitRequested = false;
    int m_exitCode = 0;
};

} // namespace rt
