#pragma once

#include <string>

namespace game {

// Where a promotion banner goes, as `show` of the service client was given it.
struct BannerParams {
    // "horizontal" or "vertical".
    std::string type;
    double x = 0, y = 0, width = 0, height = 0;
    // The area of the icons inside the banner.
    double cont_x = 0, cont_y = 0, cont_width = 0, cont_height = 0;
    // Size of a layout-1 icon; 0 lets the banner choose (it writes its choice back).
    double thumb_size = 0;
};

} // namespace game
