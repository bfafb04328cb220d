#pragma once

#include "publisher/construct/Background.h"
#include "publisher/construct/Frame1.h"

#include "runtime/display/Sprite.h"

#include <memory>
#include <vector>

namespace game {

// What the promotion banner's two layouts share: the icons (of the waiting and of the shown campaign), the
// containers of the banner being shown and the two backgrounds, which outlive the banners.
struct BannerParts {
    // Icons made for the waiting campaign, and those of the shown one.
    std::vector<std::shared_ptr<Frame1>> iconsNext;
    std::vector<std::shared_ptr<Frame1>> icons;
    // The banner's outer container (null while no banner is built) and the holder of layout 1's icons.
    std::shared_ptr<rt::Sprite> back;
    std::shared_ptr<rt::Sprite> _thumbsContainer;
    // Layout 1's backgrounds, made from each successful auth answer.
    std::shared_ptr<Background> bgH;
    std::shared_ptr<Background> bgV;
    // The gap between layout 1's icons.
    double _thumbSeparation = 0;
};

} // namespace game
