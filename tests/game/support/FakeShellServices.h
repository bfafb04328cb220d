#pragma once

#include "GameMain.h"
#include "ShellServices.h"

#include <string>
#include <vector>

namespace game::test {

// Shell services whose answers a test sets and whose calls it reads back: consent waits until the test settles
// it, ads are supported when asked, the leave screen's flags are the test's, and interstitials stay pending until
// the test sends an ad event.
class FakeShellServices : public ShellServices {
public:
    bool consentWaits = false;
    bool adsSupported = false;
    bool resume = false;
    bool background = false;

    int interstitials = 0;
    int moreGamesShown = 0;
    int initByEventCalls = 0;
    int ratingCounted = 0;
    std::vector<bool> bannerVisibility;

    // Completes consent as the gate does (the preloader clip to its progress frame).
    void settle(GameMain& root) { settleConsent(root); }
    // Sends one of the ad manager's or the service client's events.
    void sendEvent(const char* type) {
        rt::Event event(type);
        dispatchEvent(event);
    }

    std::shared_ptr<rt::DisplayObject> initConsentGate(GameMain& root) override {
        if (consentWaits) return nullptr;
        return ShellServices::initConsentGate(root);
    }
    bool isSupported() const override { return adsSupported; }
    void showInterstitialAd() override { ++interstitials; }
    void setVisibility(bool visible) override { bannerVisibility.push_back(visible); }
    void initByEvent() override { ++initByEventCalls; }
    void showMoreGamesApp(rt::DisplayObjectContainer& container) override { ++moreGamesShown; }
    bool hasRatingPrompt() const override { return m_ratingMade; }
    void createRatingPrompt(std::optional<std::string> applicationId) override { m_ratingMade = true; }
    void incrementEventCounter() override { ++ratingCounted; }
    bool resumeOn() const override { return resume; }
    bool backgroundMode() const override { return background; }

private:
    bool m_ratingMade = false;
};

} // namespace game::test
