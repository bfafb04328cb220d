#pragma once

#include <functional>
#include <memory>

namespace rt {
class DisplayObjectContainer;
class Stage;
} // namespace rt

namespace game {

// The loading screen in front of an interstitial: the art symbol `Loading`, a full-screen clip whose child
// "progress_bar" holds the "bar" that grows from 0 to 1, on top of the stage under the name "loadingMessageAd". Its
// text "label" says "Loading..." in the player's language.
//
// Without that symbol in the art library the screen says so in the log and has no picture; it still counts as up
// until it is removed, so the ad manager's timing is the same with or without the art.
class AdLoadingScreen {
public:
    static constexpr const char* SYMBOL = "Loading";
    static constexpr const char* NAME = "loadingMessageAd";

    // Makes the screen, sized `width` × `height`, and puts it on top of the stage.
    AdLoadingScreen(rt::Stage& stage, double width, double height);
    ~AdLoadingScreen();
    AdLoadingScreen(const AdLoadingScreen&) = delete;
    AdLoadingScreen& operator=(const AdLoadingScreen&) = delete;

    // Whether the screen is up: its clip on the stage, or, without art, not removed yet.
    bool shown() const;
    // Scales the bar horizontally to `ratio`; std::runtime_error when the art lacks "progress_bar" or "bar".
    void setProgress(double ratio);
    // Hides each direct child that is a text field or a clip, so that only the background shows.
    void hideContent();
    // Sets the alpha to 1 and fades it linearly to 0 over `seconds`; then runs onDone (at once without art).
    void fadeOut(double seconds, std::function<void()> onDone);
    // Takes the screen off the stage (its fade, if any, stops).
    void remove();

    // The screen's clip, or null without art.
    const std::shared_ptr<rt::DisplayObjectContainer>& clip() const { return m_clip; }

private:
    rt::Stage* m_stage;
    std::shared_ptr<rt::DisplayObjectContainer> m_clip;
    bool m_removed = false;
};

} // namespace game
