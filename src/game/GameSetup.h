#pragma once

namespace rt {
class ClassRegistry;
}

namespace game {

// Binds the game's classes to their art symbols, so that the art library makes them: the root "GameRoot" as
// GameMain, the small art scripts ("MaskRect", "ProgressHotspot", "privacyTxtMc"), the promotion banner clip, the
// shell's art-linked classes and the cutting tools. The runner calls it once on the library's registry before it makes
// the root.
class GameSetup {
public:
    // The symbol of the root clip.
    static constexpr const char* ROOT_SYMBOL = "GameRoot";

    static void registerClasses(rt::ClassRegistry& registry);
};

} // namespace game
