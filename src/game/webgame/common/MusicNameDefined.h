/*
 * Compile-time names handed to the sound controller as plain text. Nothing here checks them
 * against the art, so a wrong spelling shows only when played.
 */
#pragma once

namespace game {

// The asset names of the game's common effect sounds.
class MusicNameDefined {
public:
    // These three hold the same text, so a sound recorded under one of them is found, stopped or
    // replaced under the others too.
    static constexpr const char* BTN_show = "pop";
    static constexpr const char* btn_hide = "pop";
    static constexpr const char* btn_click = "pop";
    static constexpr const char* music_print = "camera";
    static constexpr const char* BROOM = "broom";
    static constexpr const char* HORSE_SHOE = "horseShoe";
    static constexpr const char* GLASS = "glass";
    static constexpr const char* PET_SOUND = "petSound";
    static constexpr const char* LOVE = "loveSound";
    static constexpr const char* FLYER = "flyerSound";
    static constexpr const char* ADD_GOLD = "addGoldSound";
    static constexpr const char* DOOR_FETCH_FAIL = "fetchFail";
    static constexpr const char* DOOR_FETCH_SUCESS = "fetchSucess";
    static constexpr const char* MIX_MUSIC = "mixMusic";
};

} // namespace game
