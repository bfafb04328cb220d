#pragma once

#include "publisher/IPromotionBanner.h"
#include "publisher/construct/BannerLayout2.h"
#include "publisher/construct/BannerParts.h"

#include "runtime/core/Value.h"

namespace game {

// The promotion banner's display, as the service client drives it: icons for each waiting campaign, backgrounds
// from each auth answer, and a build of layout 1 or 2 (QuilLora::bannerVersion) into the clip `show` was given.
// The game installs one with QuilLora::setBanner; it lives for the run.
class PromotionBanner : public IPromotionBanner {
public:
    // The size of layout 2's icon pictures.
    static constexpr double LAYOUT2_ICON_SIZE = BannerLayout2::ICON_SIZE;

    PromotionBanner();

    void makeBackgrounds(const rt::Value& authAnswer) override;
    void loadBannerImages(const rt::Value& campaign) override;
    bool built() const override { return m_parts.back != nullptr; }
    void construct(rt::DisplayObjectContainer& root, BannerParams& params) override;
    void remove() override;
    void iconLoaded(rt::DisplayObject& icon) override;

    // The icons, containers and backgrounds, and layout 2 with its art clip.
    const BannerParts& parts() const { return m_parts; }
    const BannerLayout2& layout2() const { return m_layout2; }
    BannerLayout2& layout2() { return m_layout2; }

private:
    BannerParts m_parts;
    BannerLayout2 m_layout2;
};

} // namespace game
