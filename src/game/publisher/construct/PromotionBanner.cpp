/*
 * Gathers the banner's icons and backgrounds, builds them into one of two layouts and takes them
 * down again. loadBannerImages queues new icons in iconsNext, apart from those already built;
 * construct then moves the queue into icons and lays it out. The service client's banner version
 * picks both the icon size and the layout.
 */
#include "publisher/construct/PromotionBanner.h"

#include "publisher/QuilLora.h"
#include "publisher/construct/BannerLayout1.h"
#include "publisher/utils/ServiceJson.h"

#include "runtime/display/DisplayObjectContainer.h"

namespace game {

PromotionBanner::PromotionBanner() : m_layout2(m_parts) {}

void PromotionBanner::makeBackgrounds(const rt::Value& authAnswer) {
    m_parts.bgH = Background::create("horizontal", authAnswer);
    m_parts.bgV = Background::create("vertical", authAnswer);
}

void PromotionBanner::loadBannerImages(const rt::Value& campaign) {
    const rt::Value::List& games = ServiceJson::items(ServiceJson::member(campaign, "games"));
    int total = ServiceJson::whole(ServiceJson::member(campaign, "total"));
    const auto& placement = QuilLora::params();
    double size = QuilLora::bannerVersion() == 1 ? (placement ? placement->thumb_size : 0) : LAYOUT2_ICON_SIZE;
    // Both bounds hold: total 3 with five games makes three icons, total 8 makes five, and a
    // missing total reads as 0 and makes none.
    for (int i = 0; i < total && i < int(games.size()); ++i) {
        const rt::Value& game = games[i];
        auto field = [&game](const char* name) { return ServiceJson::text(ServiceJson::member(game, name)); };
        m_parts.iconsNext.push_back(Frame1::create(field("game_id"), field("icon"), QuilLora::udid(),
                                                   field("campaign_id"), field("market_url"), QuilLora::masterId(),
                                                   size));
    }
}

void PromotionBanner::construct(rt::DisplayObjectContainer& root, BannerParams& params) {
    m_parts.icons = std::move(m_parts.iconsNext);
    // A moved-from container has unspecified contents, so it is emptied before the next campaign
    // queues icons.
    m_parts.iconsNext.clear();
    if (QuilLora::bannerVersion() == 1)
        BannerLayout1::constructV1(m_parts, root, params);
    else
        m_layout2.constructV2(root, params);
}

void PromotionBanner::remove() {
    // Icons are detached while the list still holds them; one without a parent needs no detaching.
    for (auto& icon : m_parts.icons)
        if (icon->parent()) icon->parent()->removeChild(icon.get());
    m_parts.icons.clear();
    m_layout2.stopAnimations();
    BannerLayout1::removeContainers(m_parts);
}

void PromotionBanner::iconLoaded(rt::DisplayObject&) { m_layout2.iconLoaded(); }

} // namespace game
