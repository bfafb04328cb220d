#include "autoplay/BakePlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

namespace game {

std::optional<Play> BakePlayer::next(const StepView& view) {
    rt::MovieClip* gauge = ArtView::clip(&view.main, "mc");
    if (gauge && ArtView::shown(*gauge)) return stopGauge(*gauge);
    rt::DisplayObject* bar = view.main.getChildByName("pb2");
    if (bar && ArtView::shown(*bar)) return catchFire(view.main);
    return std::nullopt;
}

std::optional<Play> BakePlayer::stopGauge(rt::MovieClip& gauge) {
    // A stopped gauge is being judged; it plays on after a miss.
    if (!gauge.isPlaying()) return std::nullopt;
    rt::DisplayObject* flame = gauge.getChildByName("moveMC");
    rt::DisplayObject* target = gauge.getChildByName("bowl");
    if (!flame || !target) return std::nullopt;
    rt::Point p = flame->localToGlobal({0, 0});
    if (!target->hitTestPoint(p.x, p.y, rt::HitMode::Box) || !flame->hitTestPoint(p.x, p.y, rt::HitMode::Shape))
        return std::nullopt;
    return Play{Gesture::tap(ArtView::centre(*flame)), gauge.self(), Play::Timing::Now};
}

// Fires off the screen's sides cannot be reached; a fire already caught fades out where it was put down and is
// left alone.
std::optional<Play> BakePlayer::catchFire(rt::MovieClip& main) {
    rt::DisplayObject* pizza = main.getChildByName("bowl");
    if (!pizza) return std::nullopt;
    rt::DisplayObject* lowest = nullptr;
    for (const auto& child : main.children()) {
        if (child->name().rfind("fire", 0) != 0 || !ArtView::shown(*child) || child->alpha() < 1) continue;
        rt::Point at = ArtView::centre(*child);
        if (at.y < CATCH_FROM_Y || at.y > CATCH_TO_Y || at.x < 0 || at.x >= main.stage()->stageWidth()) continue;
        if (!lowest || at.y > ArtView::centre(*lowest).y) lowest = child.get();
    }
    if (!lowest) return std::nullopt;
    Play play = ArtView::carry(*lowest, ArtView::centre(*pizza), CATCH_FRAMES);
    play.timing = Play::Timing::Now;
    return play;
}

} // namespace game
