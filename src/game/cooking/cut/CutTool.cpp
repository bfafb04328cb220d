#include "cooking/cut/CutTool.h"

#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/utils/Assets.h"

#include "runtime/core/Trace.h"
#include "runtime/events/Event.h"
#include "runtime/library/Library.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"

namespace game::cooking {

void CutTool::stopParentClip() {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(parent())) {
        clip->stop();
        return;
    }
    if (!parent()) addEventListener(rt::Event::ADDED, rt::Listener::of(this, &CutTool::onAdded));
}

void CutTool::onAdded(rt::Event& event) {
    // ADDED bubbles: only the tool's own arrival counts, not that of a child of it.
    if (event.target() != this) return;
    cancelParentStop();
    stopParentClip();
}

void CutTool::cancelParentStop() { removeEventListener(rt::Event::ADDED, rt::Listener::of(this, &CutTool::onAdded)); }

void CutTool::playParentClip() {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(parent())) clip->play();
}

void CutTool::playCutSound() {
    if (!m_cutMusicName) return;
    rt::Library* library = Assets::library();
    if (!library || !library->hasSound(*m_cutMusicName)) {
        rt::trace("没有音乐文件");
        return;
    }
    // Its own channel, not the sound controller's: the cut sound belongs to this tool alone.
    if (auto sound = Assets::sound(*m_cutMusicName)) m_soundChannel = sound->play(0, 1);
}

void CutTool::stopCutSound(bool forget) {
    if (m_soundChannel) m_soundChannel->stop();
    if (forget) m_soundChannel.reset();
}

void CutTool::announceCut() {
    API::eventListener().send(GameType::PROGRESS_STEP, {}, "add");
    rt::Event done(CUT_DOWN);
    dispatchEvent(done);
}

} // namespace game::cooking
