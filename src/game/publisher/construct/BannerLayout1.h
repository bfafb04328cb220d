#pragma once

#include "publisher/BannerParams.h"
#include "publisher/construct/BannerParts.h"

#include <memory>

namespace rt {
class DisplayObjectContainer;
class Sprite;
} // namespace rt

namespace game {

// Layout 1 of the promotion banner: three icons of the shown campaign in a row ("horizontal") or a column
// ("vertical"), centred in the icon area over the background picture of that orientation. Also the containers both
// layouts build and take down.
class BannerLayout1 {
public:
    static constexpr double MARGIN = 5;
    static constexpr int ICON_COUNT = 3;
    static constexpr const char* TYPE_ERROR =
        "QuilLora.construct: You need enter a valid type, it can be 'horizontal' or 'vertical'.";

    // Reports the impression of the shown campaign and builds the banner into root; an unknown type logs
    // TYPE_ERROR and adds nothing to root.
    static void constructV1(BannerParts& parts, rt::DisplayObjectContainer& root, BannerParams& params);
    // Chooses the icon size (written back into params) and their separation, and sizes the arrived pictures.
    static void setThumbDimentions(BannerParts& parts, BannerParams& params);

    // A new visible outer container at (x, y) holding the icon area, an invisible rectangle of the area's size at
    // (cont_x, cont_y); both are kept in parts.
    static void makeContainers(BannerParts& parts, const BannerParams& params);
    // Takes the icon area out of the outer container and the outer container out of its parent, and forgets both.
    static void removeContainers(BannerParts& parts);

private:
    // Puts the first three icons in place: along the row (or column) from `start`, across it at `across`.
    static void placeIcons(BannerParts& parts, double size, bool horizontal, double start, double across);
};

} // namespace game
