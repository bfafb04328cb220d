#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

// Binds the shell's art-linked classes to their symbols (each symbol carries its class's name): the more-games and
// pause buttons, the mid-loading clip, the hotspot arrow, the stage-cut clips, the slider, the progress bars, the
// cook figure and the menu overlay. Call it on the art library's registry before the art is made.
void bindShellClasses(rt::ClassRegistry& registry);

} // namespace game
