/*
 * Answers questions about art on the stage and turns positions into gestures for the automatic
 * players. Positions are in stage coordinates, so the object should be on the stage before it is
 * measured; shown tells whether it is. The moves build on centre and only describe a gesture,
 * which the caller gets back as a Play.
 */
#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerInput.h"

#include <algorithm>

namespace game {

rt::MovieClip* ArtView::stepClip(const rt::MovieClip& main) { return clip(&main, "stepMC"); }

rt::MovieClip* ArtView::clip(const rt::DisplayObjectContainer* parent, const std::string& name) {
    return parent ? parent->getChildByNameAs<rt::MovieClip>(name) : nullptr;
}

rt::Point ArtView::centre(const rt::DisplayObject& object) {
    rt::Rectangle bounds = object.getBounds(object.stage());
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

rt::Point ArtView::onStage(const rt::DisplayObject& object, rt::Point local) { return object.localToGlobal(local); }

bool ArtView::shown(const rt::DisplayObject& object) {
    if (!object.stage()) return false;
    for (const rt::DisplayObject* at = &object; at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}

bool ArtView::reaches(const rt::PointerInput& pointer, rt::Point at, const rt::DisplayObject& object) {
    // The search climbs from the topmost hit to its ancestors, so a hit on a child counts, while
    // an unrelated object on top, or no hit, gives false.
    for (const rt::DisplayObject* hit = pointer.targetAt(at); hit; hit = hit->parent())
        if (hit == &object) return true;
    return false;
}

bool ArtView::waitsAt(const rt::MovieClip& clip, const std::string& label) {
    // Both conditions matter: a clip that is merely playing through the labelled frame is not
    // waiting.
    return !clip.isPlaying() && clip.currentFrameLabel() == label;
}

Play ArtView::tap(rt::DisplayObject& object) { return {Gesture::tap(centre(object)), object.self()}; }

Play ArtView::carry(rt::DisplayObject& object, rt::Point to, int frames) {
    return {Gesture::drag(Gesture::line(centre(object), to, frames)), object.self()};
}

Play ArtView::rub(const rt::DisplayObject& object) {
    rt::Rectangle bounds = object.getBounds(object.stage());
    // The smaller side keeps the circle inside the bounds: for 100 by 60 the radius is 60 * 0.2 =
    // 12.
    const double radius = std::min(bounds.width, bounds.height) * RUB_SPAN;
    return {Gesture::hover(Gesture::circles(centre(object), radius, radius, RUB_LAPS, RUB_POINTS_PER_LAP)), nullptr};
}

} // namespace game
