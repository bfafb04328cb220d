// A game source on the runtime alone, built the same way as the two that must fail: it compiles, so their failure
// is the guard's and not the probes' set-up (cmake/Layers.cmake).
#include "runtime/display/Stage.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/sound/SoundMixer.h"

int probe(const rt::Stage& stage) {
    return stage.stageWidth();
}
