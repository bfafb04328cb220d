#pragma once

#include "publisher/BannerParams.h"

#include "runtime/core/Value.h"

#include <memory>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
} // namespace rt

namespace game {

// The display side of the promotion banner, which the service client's show, hide and answers drive. The client
// keeps the campaigns (waiting and shown), the placement and the reports; the banner keeps its pictures, icons and
// art clip. The game puts one in place with QuilLora::setBanner.
class IPromotionBanner {
public:
    virtual ~IPromotionBanner() = default;

    // A successful auth answer: make the horizontal and the vertical background from its "image_h" and "image_v".
    virtual void makeBackgrounds(const rt::Value& authAnswer) = 0;
    // A campaign ("total", "games") became the waiting one: make its icons and add them to the waiting icons.
    virtual void loadBannerImages(const rt::Value& campaign) = 0;
    // Whether a banner is built at the moment.
    virtual bool built() const = 0;
    // The waiting campaign became the shown one (QuilLora::dataLoaded): take the waiting icons as the shown ones and
    // build layout 1 or 2 (QuilLora::bannerVersion) into root at the placement, which it may update (thumb_size).
    virtual void construct(rt::DisplayObjectContainer& root, BannerParams& params) = 0;
    // Removes the built banner and the shown icons; the waiting ones stay.
    virtual void remove() = 0;
    // The picture of one of its icons arrived.
    virtual void iconLoaded(rt::DisplayObject& icon) = 0;
};

} // namespace game
