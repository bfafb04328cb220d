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
// linear fade). Delayed work does nothing once its owner has gone.
//
// Whatever order the ad's notices come in, neither screen outlives the ad: the cover stays only while an
// interstitial is up, and a cover left without its ad (its loading screen removed or replaced before its fade) is
// faded out on its own. A loading screen replaced meanwhile is left alone by the fades of the old one.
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
    // Takes the loading screen away at once and forgets it; a cover without its ad fades out after it.
    void removeLoading();
    // Fades the loading screen out after the fade delay and then closes it (closeMcLoading).
    void fadeOutLoadingThenClose();
    // Fades the black cover out after the fade delay and takes the loading screen away at once.
    void closeMcLoading();

    // The interstitial opened: puts a new black cover, the size of the stage now, on top of the stage (an earlier
    // one goes); the loading screen (when up) keeps only its background under it.
    void addCover();
    // The interstitial closed: the cover may go from now on.
    void adClosed();
    // Fades the black cover out after the fade delay and removes it (one fade per cover, however often asked).
    void fadeOutCover();
    // The black cover while it exists, else null.
    const std::shared_ptr<rt::Shape>& transitionRec() const { return m_transitionRec; }

private:
    static void log(const char* text);
    void later(double delayMs, std::function<void()> fn);
    void removeCover();
    // A cover whose ad is over and whose fade nobody has asked for is faded out.
    void fadeOrphanedCover();

    rt::Stage* m_stage;
    double m_width;
    double m_height;
    std::unique_ptr<AdLoadingScreen> m_loading;
    // Counts the loading screens made, so a fade knows whether its screen is still the current one.
    unsigned m_loadingSerial = 0;
    std::shared_ptr<rt::Shape> m_transitionRec;
    // The interstitial the cover belongs to is up (opened, not closed yet).
    bool m_adUp = false;
    // A fade of the current cover is under way.
    bool m_coverFading = false;
    // Expires with the overlays, so that delayed work queued by them knows not to run.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace game
