#pragma once

namespace game {

// Something that holds subscriptions, timers or references and can let them all go.
class IDispose {
public:
    virtual ~IDispose() = default;
    // Releases subscriptions, timers and references; afterwards the object does nothing more on its own.
    virtual void dispose() = 0;
};

} // namespace game
