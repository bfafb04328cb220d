/*
 * Turns the current page of the shopping list into at most one tap per call, with no memory
 * between calls. The search walks the list's entries, pairs each wanted one with its good, and
 * asks the pointer what a tap at the good's centre would reach. That answer decides between
 * tapping the good, tapping a door in front of it, or waiting.
 */
#include "autoplay/FetchPlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"
#include "runtime/input/PointerInput.h"

namespace game {

namespace {

const std::string ENTRY_PREFIX = "s_";
const std::string DOOR_PREFIX = "door_";

rt::MovieClip* shoppingList(const rt::MovieClip& main) {
    if (rt::MovieClip* list = ArtView::clip(&main, "showContainer")) return list;
    return ArtView::clip(ArtView::stepClip(main), "showContainer");
}

// An entry is still wanted while its mark (the inner "mc", or the entry itself) shows.
bool wanted(const rt::DisplayObject& entry) {
    auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&entry);
    const rt::DisplayObject* mark = container ? container->getChildByName("mc") : nullptr;
    return (mark ? *mark : entry).visible();
}

// Climbs from the object hit to its nearest ancestor named as a door, so a hit on a part inside a
// door still finds it. A null hit gives null.
rt::MovieClip* doorAt(rt::DisplayObject* hit) {
    for (; hit; hit = hit->parent())
        if (hit->name().rfind(DOOR_PREFIX, 0) == 0) return dynamic_cast<rt::MovieClip*>(hit);
    return nullptr;
}

} // namespace

std::optional<Play> FetchPlayer::next(const StepView& view) {
    rt::MovieClip* list = shoppingList(view.main);
    if (!list || !ArtView::shown(*list)) return std::nullopt;
    for (const auto& entry : list->children()) {
        const std::string& name = entry->name();
        if (name.rfind(ENTRY_PREFIX, 0) != 0 || !wanted(*entry)) continue;
        // The text after the prefix is the shared key: entry "s_4" leads to the good "g_4".
        rt::DisplayObject* good = view.main.getChildByName("g_" + name.substr(ENTRY_PREFIX.size()));
        // A missing or hidden good passes the turn to the next entry, whereas a covered one ends
        // the search below with a wait.
        if (!good || !ArtView::shown(*good)) continue;
        const rt::Point at = ArtView::centre(*good);
        if (ArtView::reaches(view.pointer, at, *good)) return ArtView::tap(*good);
        rt::MovieClip* door = doorAt(view.pointer.targetAt(at));
        if (door && !door->isPlaying()) return ArtView::tap(*door);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace game
