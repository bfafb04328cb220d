#pragma once

namespace game {

// The event types of the game's bus. Each constant's text is its own name, so log lines and tests read plainly.
class GameType {
public:
    // Ask the step sequencer for the next step (data: an integer or none; dataType: "add", "remove", "stay").
    static constexpr const char* NEXT_GAME = "NEXT_GAME";
    // Open the publisher's more-games screen.
    static constexpr const char* MORE_GAME = "MORE_GAME";
    // Jump to the step whose index is the data.
    static constexpr const char* SKIP = "SKIP";
    // A turn scene ended: the relay counts it and sends the event's copyEvent on.
    static constexpr const char* MID_LOADING = "MID_LOADING";
    // Play an effect clip (data: an EffectParamVo).
    static constexpr const char* EFFECT = "EFFECT";
    // Show a reaction of the cook figure (data: the pose number).
    static constexpr const char* SELECT_GOOD = "SELECT_GOOD";
    // Show a menu panel (data: 1 good-job panel, 2 pause panel).
    static constexpr const char* SHOW_MENU = "SHOW_MENU";
    // A cooking tool made progress (dataType none or "add").
    static constexpr const char* PROGRESS_STEP = "PROGRESS_STEP";
    // The pause panel was closed.
    static constexpr const char* RESUME = "RESUME";
};

} // namespace game
