#pragma once

#include <functional>
#include <memory>

namespace rt {
class Shape;
class Stage;
} // namespace rt

namespace game {

class AdLoadingScreen;

// The game's own screens around an interstitial: the loading screen in front of it, the black cover that the
// interstitial opens over, and their fade-outs once it is over (a wait of FADE_DELAY_MS, then FADE_SECONDS of
// linear fade). Delayed work does nothing once its owner has gone, and a loading screen replaced meanwhile is
// left alone by the fades of the old one.
class AdOverlays {
public:
    static constexpr int FADE_DELAY_MS = 900;
    static constexpr double FADE_SECONDS = 0.1;

    // The overlays go on that stage; the loading screen is `width` × `height`.
    AdOverlays(rt::Stage& stage, double width, double height);
    ~AdOverlays();
    AdOverlays(const AdOverlays&) = delete;
    AdOverlays& operator=(const AdOverlays&) = delete;

    // Puts a new loading screen on top of the stage (an earlier one goes).
    void openLoading();
    // The loading screen while it exists, else null.
    AdLoadingScreen* loading() const { return m_loading.get(); }
    // Whether the loading screen exists and is up.
    bool loadingShown() const;
    // Takes the loading screen away at once and forgets it.
    void removeLoading();
    // Fades the loading screen out after the fade delay and then closes it (closeMcLoading).
    void fadeOutLoadingThenClose();
    // Fades the black cover out after the fade delay and takes the loading screen away at once.
    void closeMcLoading();

    // Puts a new black cover, the size of the stage now, on top of the stage; the loading screen (when up) keeps
    // only its background under it.
    void addCover();
    // Fades the black cover out after the fade delay and removes it.
    void fadeOutCover();
    // The black cover while it exists, else null.
    const std::shared_ptr<rt::Shape>& transitionRec() const { return m_transitionRec; }

private:
    static void log(const char* text);
    void later(double delayMs, std::function<void()> fn);

    rt::Stage* m_stage;
    double m_width;
    double m_height;
    std::unique_ptr<AdLoadingScreen> m_loading;
    std::shared_ptr<rt::Shape> m_transitionRec;
    // Expires with the overlays, so that delayed work queued by them knows not to run.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace game
