#pragma once

namespace game {

// An action that frame hooks and cooking tools run without knowing what it does.
class IHandlerAction {
public:
    virtual ~IHandlerAction() = default;
    // Runs the action. Errors are passed on to whoever runs it.
    virtual void excute() = 0;
    // Releases what the action holds; holders call it after the last excute.
    virtual void dispose() = 0;
};

} // namespace game
