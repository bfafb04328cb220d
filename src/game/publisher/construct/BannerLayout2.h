#pragma once

#include "publisher/BannerParams.h"
#include "publisher/construct/BannerCarousel.h"
#include "publisher/construct/BannerParts.h"

#include "runtime/core/Value.h"
#include "runtime/events/Listener.h"

#include <memory>

namespace rt {
class DisplayObjectContainer;
class Event;
class MovieClip;
} // namespace rt

namespace game {

// Layout 2 of the promotion banner: the art clip "McQuilloraBanner" (290 × 240, origin at its top centre) shows one
// game of the shown campaign at a time, its icon and its name, steps on every 5 seconds and with its arrows, and
// reports each game's impression once per build. The art clip is made once and reused by later builds.
class BannerLayout2 {
public:
    static constexpr const char* SYMBOL = "McQuilloraBanner";
    static constexpr double DESIGN_WIDTH = 290;
    static constexpr double DESIGN_HEIGHT = 240;
    // Size of the shown icon, and the name's font size.
    static constexpr double ICON_SIZE = 140;
    static constexpr int NAME_SIZE = 15;
    // The art clip's height in a horizontal banner, relative to the icon area's.
    static constexpr double HEIGHT_SHARE = 1.15;

    explicit BannerLayout2(BannerParts& parts);
    ~BannerLayout2();

    // Builds the banner into root at the placement and shows the first game.
    void constructV2(rt::DisplayObjectContainer& root, const BannerParams& params);
    // Steps by delta (0 shows the current game again, and replays "bee" and "fx"); the overlay "osv" plays when asked.
    void showNextBannerIcon(int delta, bool replayOverlay = true);
    // A picture of an icon arrived: the current game is shown again (without the overlay) while the clip is up.
    void iconLoaded();
    // Stops "bee" and "fx" of the art clip.
    void stopAnimations();

    // The art clip (null before the first build), the index of the shown game and the rotation clock.
    rt::MovieClip* bannerMc() const { return m_bannerMc.get(); }
    int iconInxNow() const { return m_iconInxNow; }
    const BannerCarousel& carousel() const { return m_carousel; }

private:
    bool makeBannerMc();
    void place(const BannerParams& params);
    void onFrame(rt::Event& event);
    void onArrow(int delta);
    // The first three icons leave their holders; the one of the game is returned.
    std::shared_ptr<Frame1> takeIconOf(const rt::Value& game);
    void writeName(const rt::Value& game);
    rt::MovieClip* childClip(const char* name) const;

    BannerParts& m_parts;
    std::shared_ptr<rt::MovieClip> m_bannerMc;
    BannerCarousel m_carousel;
    int m_iconInxNow = 0;
    // The art clip's listeners, kept to be removed.
    rt::Listener m_onRight, m_onLeft, m_onFrame;
};

} // namespace game
