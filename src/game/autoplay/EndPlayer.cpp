#include "autoplay/EndPlayer.h"

#include "runtime/display/MovieClip.h"

namespace game {

rt::DisplayObject* EndPlayer::waitingFor(rt::MovieClip& main) const { return main.getChildByName("btnReplay"); }

} // namespace game
