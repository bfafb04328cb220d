/*
 * Sizes and centres a campaign's icons over a background, working on the containers kept in
 * BannerParts. constructV1 takes down an earlier build, chooses the sizes, makes new containers
 * and places the icons. The sizes must come before the placing, which uses the thumb_size and
 * _thumbSeparation they leave behind.
 */
#include "publisher/construct/BannerLayout1.h"

#include "publisher/QuilLora.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

namespace game {

void BannerLayout1::constructV1(BannerParts& parts, rt::DisplayObjectContainer& root, BannerParams& params) {
    if (parts.back) removeContainers(parts);
    // Reported before the type is checked, so a build that fails on its type counts too.
    QuilLora::impressionBannerV1();
    setThumbDimentions(parts, params);
    bool horizontal = params.type == "horizontal";
    makeContainers(parts, params);
    // Under the icon area.
    if (auto& background = horizontal ? parts.bgH : parts.bgV) parts.back->addChildAt(background, 0);
    // parts.back exists by now but has no parent; the next build discards it through
    // removeContainers.
    if (params.type != "horizontal" && params.type != "vertical") {
        // Logged rather than thrown, so the caller's request for the next campaign still goes out.
        rt::trace(TYPE_ERROR);
        return;
    }
    double size = params.thumb_size;
    double step = size + parts._thumbSeparation;
    double along = horizontal ? params.cont_width : params.cont_height;
    double across = horizontal ? params.cont_height : params.cont_width;
    // Three icons have only two gaps, so one separation is added back. For 305 along, size 100 and
    // separation 1.25, the start is (305 - 303.75 + 1.25) / 2 = 1.25, the same margin as at the
    // far end.
    placeIcons(parts, size, horizontal, (along - ICON_COUNT * step + parts._thumbSeparation) / 2, (across - size) / 2);
    root.addChild(parts.back);
    for (auto& background : {parts.bgH, parts.bgV})
        if (background) {
            background->setWidth(params.width);
            background->setHeight(params.height);
        }
}

void BannerLayout1::setThumbDimentions(BannerParts& parts, BannerParams& params) {
    bool horizontal = params.type == "horizontal";
    double along = horizontal ? params.cont_width : params.cont_height;
    double across = horizontal ? params.cont_height : params.cont_width;
    double& size = params.thumb_size;
    // Zero, or a size too large for three icons, is replaced: 305 along gives (305 - 5) / 3 = 100.
    // The cut to the other side follows, so an area 60 across gives 60 and widens the separation
    // to 31.25.
    if (size == 0 || ICON_COUNT * size > along) size = (along - MARGIN) / ICON_COUNT;
    if (size > across) size = across;
    parts._thumbSeparation = (along - ICON_COUNT * size) / (ICON_COUNT + 1);
    for (auto& icon : parts.icons)
        if (rt::Bitmap* picture = icon->picture()) {
            picture->setWidth(size);
            picture->setHeight(size);
        }
}

void BannerLayout1::placeIcons(BannerParts& parts, double size, bool horizontal, double start, double across) {
    double step = size + parts._thumbSeparation;
    // Going from last to first leaves icon 0 on top. With fewer than three icons the later places
    // stay empty.
    for (int k = std::min<int>(ICON_COUNT, int(parts.icons.size())) - 1; k >= 0; --k) {
        Frame1& icon = *parts.icons[k];
        icon.setX(horizontal ? step * k + start : across);
        icon.setY(horizontal ? across : step * k + start);
        icon.setWidth(size);
        icon.setHeight(size);
        parts._thumbsContainer->addChild(parts.icons[k]);
    }
}

void BannerLayout1::makeContainers(BannerParts& parts, const BannerParams& params) {
    parts.back = rt::make<rt::Sprite>();
    parts.back->setVisible(true);
    parts.back->setX(params.x);
    parts.back->setY(params.y);
    parts._thumbsContainer = rt::make<rt::Sprite>();
    rt::Graphics& area = parts._thumbsContainer->graphics();
    area.beginFill(0xFF0000, 0);
    area.drawRect(0, 0, params.cont_width, params.cont_height);
    area.endFill();
    parts._thumbsContainer->setX(params.cont_x);
    parts._thumbsContainer->setY(params.cont_y);
    parts.back->addChild(parts._thumbsContainer);
}

void BannerLayout1::removeContainers(BannerParts& parts) {
    if (parts.back && parts._thumbsContainer) parts.back->removeChild(parts._thumbsContainer.get());
    if (parts.back && parts.back->parent()) parts.back->parent()->removeChild(parts.back.get());
    parts.back.reset();
    parts._thumbsContainer.reset();
}

} // namespace game
