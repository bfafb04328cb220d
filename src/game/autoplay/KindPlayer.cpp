/*
 * Picks one tap a round; calls on the same step clip give the same choice.
 */
#include "autoplay/KindPlayer.h"

#include "autoplay/ArtView.h"

#include "runtime/display/MovieClip.h"

#include <memory>
#include <string>

namespace game {

std::optional<Play> KindPlayer::next(const StepView& view) {
    rt::MovieClip* stepMC = ArtView::stepClip(view.main);
    if (!stepMC || !ArtView::waitsAt(*stepMC, "step1")) return std::nullopt;
    if (m_scene.lock().get() != stepMC) {
        m_scene = stepMC->self();
        ++m_rounds;
    }
    // m_rounds is 0 in the first round: (2 - 1 + 0) % 3 + 1 gives "a2"; 1 gives "a3", 2 wraps to
    // "a1".
    rt::DisplayObject* choice = stepMC->getChildByName("a" + std::to_string((FIRST_CHOICE - 1 + m_rounds) % 3 + 1));
    if (!choice || !ArtView::shown(*choice)) return std::nullopt;
    return ArtView::tap(*choice);
}

} // namespace game
