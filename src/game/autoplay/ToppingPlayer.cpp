/*
 * Chooses the next topping move afresh from the art on each call, keeping no state of its own
 * between calls. While the main clip's button is hidden the good is tapped or rubbed; once it
 * shows, one item a call is carried to the bowl. The number of items already lying there selects
 * the next spot, so a carry that missed is simply tried again.
 */
#include "autoplay/ToppingPlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace game {

namespace {

// The size check comes first, so name[1] is a real character and the bare good "a" is no item.
bool isItemName(const std::string& name) {
    return name.size() > 1 && name[0] >= 'a' && name[0] <= 'h' && std::isdigit(static_cast<unsigned char>(name[1]));
}

// Tests the item's origin, the same point that layItem brings to the spot, not its bounds.
bool onBowl(const rt::DisplayObject& item, const rt::DisplayObject& bowl) {
    rt::Point origin = item.localToGlobal({0, 0});
    return bowl.hitTestPoint(origin.x, origin.y, rt::HitMode::Shape);
}

} // namespace

std::optional<Play> ToppingPlayer::next(const StepView& view) {
    rt::MovieClip* stepMC = ArtView::stepClip(view.main);
    rt::DisplayObject* bowl = stepMC ? stepMC->getChildByName("bowl") : nullptr;
    rt::DisplayObject* btnNext = view.main.getChildByName("btnNext");
    if (!bowl || !btnNext) return std::nullopt;
    if (!ArtView::shown(*btnNext)) return rubGood(*stepMC);
    if (auto play = layItem(*stepMC, *bowl)) return play;
    return ArtView::tap(*btnNext);
}

std::optional<Play> ToppingPlayer::rubGood(rt::MovieClip& stepMC) {
    rt::DisplayObject* good = stepMC.getChildByName("a");
    rt::DisplayObject* target = ArtView::clip(ArtView::clip(&stepMC, "bowl"), "movieMC");
    if (!good || !target || !ArtView::shown(*good)) return std::nullopt;
    rt::DisplayObject* hint = stepMC.getChildByName("handIndex1");
    if (hint && ArtView::shown(*hint)) return ArtView::tap(*good);
    return ArtView::rub(*target);
}

// The item is picked up where it shows and keeps its offset from the pointer, so the release point is the spot
// moved by that offset.
std::optional<Play> ToppingPlayer::layItem(rt::MovieClip& stepMC, rt::DisplayObject& bowl) {
    rt::MovieClip* items = ArtView::clip(&stepMC, "itemsMC");
    if (!items) return std::nullopt;
    int laid = 0;
    rt::DisplayObject* next = nullptr;
    // Counts all laid items but keeps the first unlaid one, so the loop must run to its end for
    // the right spot index.
    for (const auto& child : items->children()) {
        if (!dynamic_cast<rt::MovieClip*>(child.get()) || !isItemName(child->name()) || !ArtView::shown(*child))
            continue;
        if (onBowl(*child, bowl))
            ++laid;
        else if (!next)
            next = child.get();
    }
    if (!next) return std::nullopt;
    rt::Point grip = ArtView::centre(*next), origin = next->localToGlobal({0, 0});
    rt::Point to = spot(bowl, laid);
    // With the grip at (50, 40), the origin at (40, 30) and the spot at (200, 100), the release is
    // at (210, 110).
    return ArtView::carry(*next, {to.x + grip.x - origin.x, to.y + grip.y - origin.y});
}

rt::Point ToppingPlayer::spot(const rt::DisplayObject& bowl, int index) {
    const double goldenAngle = std::numbers::pi * (3 - std::sqrt(5.0));
    // Index 0 gives share 0 and radius 30, index 23 gives share 1 and radius 110; index 24 starts
    // again at 30, though its angle goes on. The square root below keeps the spots about evenly
    // dense instead of crowding the middle.
    const double share = static_cast<double>(index % SPOTS) / (SPOTS - 1);
    const double radius = MIN_RADIUS + (MAX_RADIUS - MIN_RADIUS) * std::sqrt(share);
    rt::Point middle = ArtView::centre(bowl);
    return {middle.x + radius * std::cos(index * goldenAngle), middle.y + radius * std::sin(index * goldenAngle)};
}

} // namespace game
