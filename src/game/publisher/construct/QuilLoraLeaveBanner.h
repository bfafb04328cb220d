#pragma once

#include "ILeaveUiBanner.h"

namespace game {

// Shows the publisher service's promotion banner on the leave screen: each request goes to QuilLora::show.
class QuilLoraLeaveBanner : public ILeaveUiBanner {
public:
    // Asks the service client for a banner at the placement inside parent (which must be a shared object).
    void show(const BannerParams& params, rt::DisplayObjectContainer& parent) override;
};

} // namespace game
