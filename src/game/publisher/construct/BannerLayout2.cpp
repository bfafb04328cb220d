/*
 * Shows one game at a time in a single art clip, which is made on the first build and moved into
 * each new banner's container. The build, the arrows, the frame clock and an arriving picture all
 * end in showNextBannerIcon, which moves the index, swaps the icon, writes the name and reports
 * the impression. The icons belong to the shared BannerParts and are only lent to the clip.
 * constructV2 must have succeeded once before the other entry points have an effect.
 */
#include "publisher/construct/BannerLayout2.h"

#include "localization/LocCase.h"
#include "localization/LocQUILLORA.h"
#include "publisher/QuilLora.h"
#include "publisher/construct/BannerLayout1.h"
#include "publisher/utils/ServiceJson.h"

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SymbolFactory.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/run/Runtime.h"

#include <algorithm>

namespace game {

// The parts are held by reference and must outlive this layout.
BannerLayout2::BannerLayout2(BannerParts& parts) : m_parts(parts) {}

// NOTE: the art clip may outlive this layout in a tree of the game; its listeners, which point here, go first.
BannerLayout2::~BannerLayout2() {
    if (!m_bannerMc) return;
    m_bannerMc->removeEventListener(rt::Event::ENTER_FRAME, m_onFrame);
    if (auto* right = m_bannerMc->getChildByName("btnRight"))
        right->removeEventListener(rt::MouseEvent::MOUSE_DOWN, m_onRight);
    if (auto* left = m_bannerMc->getChildByName("btnLeft"))
        left->removeEventListener(rt::MouseEvent::MOUSE_DOWN, m_onLeft);
}

void BannerLayout2::constructV2(rt::DisplayObjectContainer& root, const BannerParams& params) {
    if (m_parts.back) BannerLayout1::removeContainers(m_parts);
    BannerLayout1::makeContainers(m_parts, params);
    root.addChild(m_parts.back);
    // If the clip cannot be made, the new container stays in root without it, and the next build
    // tries again.
    if (!m_bannerMc && !makeBannerMc()) return;
    place(params);
    m_parts.back->addChild(m_bannerMc);
    // The impressions, clock and index are reset before the first game is shown, because showing
    // it already reports an impression.
    QuilLora::clearBannerImpressions();
    m_carousel.reset();
    m_iconInxNow = 0;
    showNextBannerIcon(0);
}

// Only the clip itself is required; a missing button or title is skipped. The listeners are added
// here and not in constructV2, so repeated builds do not add them twice.
bool BannerLayout2::makeBannerMc() {
    rt::SymbolFactory* art = rt::Runtime::current()->symbols();
    m_bannerMc = art ? std::dynamic_pointer_cast<rt::MovieClip>(art->create(SYMBOL)) : nullptr;
    if (!m_bannerMc) {
        rt::trace(std::string("QuilLora.constructV2: the art lacks ") + SYMBOL);
        return false;
    }
    m_onRight = rt::Listener([this](rt::Event&) { onArrow(1); });
    m_onLeft = rt::Listener([this](rt::Event&) { onArrow(-1); });
    m_onFrame = rt::Listener([this](rt::Event& event) { onFrame(event); });
    if (auto* right = m_bannerMc->getChildByName("btnRight"))
        right->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_onRight);
    if (auto* left = m_bannerMc->getChildByName("btnLeft"))
        left->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_onLeft);
    m_bannerMc->addEventListener(rt::Event::ENTER_FRAME, m_onFrame);
    if (auto* title = m_bannerMc->getChildByNameAs<rt::TextField>("txtMG"))
        LocQUILLORA::INS().locText(title->self<rt::TextField>(), LocQUILLORA::IDS_TR_MORE_GAMES, 1, true,
                                   LocCase::CASE_UP);
    return true;
}

// The origin is at the top centre, so x is the middle and y the top edge. In a vertical banner
// with cont_width 145 the scale is 0.5 and the clip 120 high; at height 600 its y is 0, 240 or 480
// for align -1, 0 or 1. Any type but "vertical" is placed as horizontal.
void BannerLayout2::place(const BannerParams& params) {
    rt::MovieClip& mc = *m_bannerMc;
    int align = QuilLora::bannerAlign();
    if (params.type == "vertical") {
        double scale = params.cont_width / DESIGN_WIDTH;
        mc.setScaleX(scale);
        mc.setScaleY(scale);
        mc.setX(params.width / 2);
        if (align == -1) mc.setY(0);
        if (align == 0) mc.setY(params.height / 2 - DESIGN_HEIGHT * scale / 2);
        if (align == 1) mc.setY(params.height - DESIGN_HEIGHT * scale);
        return;
    }
    // Setting the height changes scaleY, which is then read back and used for x too, so this must
    // come first to keep the proportions.
    mc.setHeight(params.cont_height * HEIGHT_SHARE);
    double scale = mc.scaleY();
    mc.setScaleX(scale);
    mc.setY(0);
    if (align == -1) mc.setX(DESIGN_WIDTH * scale / 2);
    if (align == 0) mc.setX(params.width / 2);
    if (align == 1) mc.setX(params.width - DESIGN_WIDTH * scale / 2);
}

void BannerLayout2::onArrow(int delta) {
    showNextBannerIcon(delta);
    m_carousel.pauseForArrow();
}

void BannerLayout2::onFrame(rt::Event&) {
    rt::MovieClip& mc = *m_bannerMc;
    // While any of these holds the clock stands still, so the rotation goes on from the same count
    // later. The stage check also guards the frame rate read below.
    if (QuilLora::appDeactivatedNow() || !mc.visible() || !mc.parent() || !mc.stage()) return;
    if (m_carousel.tick(BannerCarousel::frameTime(mc.stage()->frameRate()))) showNextBannerIcon(1);
}

void BannerLayout2::showNextBannerIcon(int delta, bool replayOverlay) {
    const rt::Value::List& games = ServiceJson::items(ServiceJson::member(QuilLora::dataLoaded(), "games"));
    if (!m_bannerMc || games.empty()) return;
    // "fx" restarts only when "bee" exists. iconLoaded passes 0 too, so an arriving picture also
    // replays both.
    if (delta == 0 && childClip("bee")) {
        childClip("bee")->gotoAndPlay(1);
        if (auto* fx = childClip("fx")) fx->gotoAndPlay(1);
    }
    int count = int(games.size());
    m_iconInxNow += delta;
    // With 3 games, 2 + 1 wraps to 0 and 0 - 1 wraps to 2. The count is read anew each time, so an
    // index left beyond a shorter list also returns to 0.
    if (m_iconInxNow >= count) m_iconInxNow = 0;
    if (m_iconInxNow < 0) m_iconInxNow = count - 1;
    const rt::Value& game = games[m_iconInxNow];
    // Null when none of the first three icons belongs to the game; the name and the impression
    // still follow, and the holder gets no icon.
    std::shared_ptr<Frame1> icon = takeIconOf(game);
    writeName(game);
    QuilLora::impressionBannerV2(m_iconInxNow);
    auto* holder = m_bannerMc->getChildByNameAs<rt::DisplayObjectContainer>("icoCont");
    if (!holder) return;
    if (icon) {
        holder->addChild(icon);
        icon->setWidth(ICON_SIZE);
        icon->setHeight(ICON_SIZE);
    }
    if (auto* overlay = holder->getChildByNameAs<rt::MovieClip>("osv"); overlay && replayOverlay) {
        // The icon was added on top, so the overlay is raised to the last index to play over it.
        holder->setChildIndex(overlay, holder->numChildren() - 1);
        overlay->gotoAndPlay(1);
    }
}

std::shared_ptr<Frame1> BannerLayout2::takeIconOf(const rt::Value& game) {
    std::string campaign = ServiceJson::text(ServiceJson::member(game, "campaign_id"));
    std::string id = ServiceJson::text(ServiceJson::member(game, "game_id"));
    std::shared_ptr<Frame1> picked;
    int first = std::min<int>(BannerLayout1::ICON_COUNT, int(m_parts.icons.size()));
    // No early exit on a match: each of these icons must leave its holder, or the previous one
    // would stay visible. m_parts.icons keeps them alive once detached. If two match, the later
    // one is returned.
    for (int k = 0; k < first; ++k) {
        const std::shared_ptr<Frame1>& icon = m_parts.icons[k];
        if (icon->parent()) icon->parent()->removeChild(icon.get());
        if (icon->campaign_id() == campaign && icon->game_id() == id) picked = icon;
    }
    return picked;
}

void BannerLayout2::writeName(const rt::Value& game) {
    auto* field = m_bannerMc->getChildByNameAs<rt::TextField>("txt");
    if (!field) return;
    std::string name = LocCase::apply(ServiceJson::text(ServiceJson::member(game, "name")), LocCase::CASE_UP,
                                      LocQUILLORA::INS().language());
    LocQUILLORA::INS().writeInArea(field->self<rt::TextField>(), name, 1, NAME_SIZE);
}

void BannerLayout2::iconLoaded() {
    // An icon can arrive before the first build or while the banner is down; then nothing is shown
    // and no impression is reported.
    if (m_bannerMc && m_bannerMc->visible() && m_bannerMc->parent()) showNextBannerIcon(0, false);
}

void BannerLayout2::stopAnimations() {
    if (!m_bannerMc) return;
    for (const char* name : {"bee", "fx"})
        if (auto* clip = childClip(name)) clip->stop();
}

// Reads m_bannerMc without a check, so callers test it first.
rt::MovieClip* BannerLayout2::childClip(const char* name) const {
    return m_bannerMc->getChildByNameAs<rt::MovieClip>(name);
}

} // namespace game
