#pragma once

#include "publisher/BannerParams.h"

namespace rt {
class DisplayObjectContainer;
}

namespace game {

// What the leave screen asks of the publisher service's promotion banner: a banner at a placement inside the
// screen, each time the screen comes on the stage. The service client's `show` does this; until it is put in
// place, this class itself stands in and shows nothing, so the screen works without the service.
class ILeaveUiBanner {
public:
    virtual ~ILeaveUiBanner() = default;

    // Asks for a banner of params.type ("horizontal") at the placement, built into parent.
    virtual void show(const BannerParams& params, rt::DisplayObjectContainer& parent) {}
};

} // namespace game
