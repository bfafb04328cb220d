#pragma once

#include "sim/AdNetworkOptions.h"

#include "runtime/native/AdExtension.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

class TestAdScreen;
class TestBannerView;

// The desktop stand-in of the native ad extension: a network that answers loads after a delay, with or without
// an ad as its options say, and shows its ads as views of its own on top of the stage. A test interstitial covers
// the window until its close button is tapped or, counting the seconds down on its card, five seconds have passed;
// the rewarded video counts down and then grants its reward; the test banner sits at the aligned edge at a
// realistic size in device pixels. While a full-screen ad is up the app is in the background, as on a phone.
// Every notice arrives between ticks.
class AdNetwork : public rt::AdExtension {
public:
    // What the rewarded test video grants.
    static constexpr double REWARD_AMOUNT = 10;
    static constexpr const char* REWARD_TYPE = "coins";

    explicit AdNetwork(AdNetworkOptions options = {});
    ~AdNetwork() override;

    // Makes a network with these options and puts it in place as the current run's ad extension.
    static std::shared_ptr<AdNetwork> install(AdNetworkOptions options = {});

    bool isSupported() const override { return m_options.supported; }
    void initialize(const std::string& iosApplicationId) override;

    bool isInterstitialSupported() const override { return m_options.supported; }
    void createInterstitial(const std::string& unitId) override;
    void loadInterstitial(const rt::AdRequest& request) override;
    bool isInterstitialLoaded() const override { return m_interstitial.loaded; }
    void showInterstitial() override;

    bool isRewardedSupported() const override { return m_options.supported; }
    void createRewarded() override;
    void loadRewarded(const std::string& unitId, const rt::AdRequest& request) override;
    bool isRewardedLoaded() const override { return m_rewarded.loaded; }
    void showRewarded() override;

    void createBanner(const std::string& unitId, BannerSize size) override;
    void loadBanner(const rt::AdRequest& request) override;
    void setBannerAlignment(HorizontalAlign horizontal, VerticalAlign vertical) override;
    void showBanner() override;
    void hideBanner() override;
    void destroyBanner() override;
    PixelSize bannerSize() const override;

    // --- what a test or the runner looks at ---
    AdNetworkOptions& options() { return m_options; }
    // Every request received, in order, and the unit each ad kind was made for.
    const std::vector<rt::AdRequest>& requests() const { return m_requests; }
    const std::string& interstitialUnit() const { return m_interstitial.unitId; }
    const std::string& rewardedUnit() const { return m_rewarded.unitId; }
    const std::string& bannerUnit() const { return m_banner.unitId; }
    bool initialized() const { return m_initialized; }
    // The full-screen ad and the banner view while they are on the stage, else null.
    TestAdScreen* interstitialScreen() const;
    TestAdScreen* rewardedScreen() const;
    TestBannerView* bannerView() const;
    // Closes the full-screen ad as its close button would.
    void closeInterstitial();
    void closeRewarded();

    std::string typeName() const override { return "AdNetwork"; }

private:
    enum class Kind { Interstitial, Rewarded, Banner };
    struct Slot {
        bool created = false;
        bool loading = false;
        bool loaded = false;
        int loads = 0;
        unsigned pendingLoad = 0;
        std::string unitId;
    };

    Slot& slot(Kind kind);
    rt::EventDispatcher& events(Kind kind);
    void requireCreated(const Slot& slot, const char* what) const;
    void startLoad(Kind kind, const rt::AdRequest& request);
    bool nextLoadFills(Slot& slot) const;
    void answerLoad(Kind kind, bool fills);
    // Runs fn on this network between ticks (after `delayMs`), unless it has gone by then; gives the delay's id.
    unsigned later(double delayMs, std::function<void(AdNetwork&)> fn);
    void notify(Kind kind, const char* type);

    void openInterstitial();
    static std::string closingText(int seconds);
    // A countdown's text of the game's localization with the seconds in it.
    static std::string countdownText(const char* key, int seconds);
    void countDownToClose();
    void finishInterstitial();
    void openRewarded();
    void countDown();
    void finishRewarded();
    void placeBanner();
    void onBannerTapped();

    AdNetworkOptions m_options;
    bool m_initialized = false;
    std::vector<rt::AdRequest> m_requests;
    Slot m_interstitial;
    Slot m_rewarded;
    Slot m_banner;

    std::shared_ptr<TestAdScreen> m_interstitialScreen;
    unsigned m_autoClose = 0;
    unsigned m_closeCountdown = 0;
    int m_closeSecondsLeft = 0;
    std::shared_ptr<TestAdScreen> m_rewardedScreen;
    unsigned m_countdown = 0;
    int m_secondsLeft = 0;
    bool m_rewardGranted = false;

    std::shared_ptr<TestBannerView> m_bannerView;
    PixelSize m_bannerSize;
    HorizontalAlign m_bannerHorizontal = HorizontalAlign::Center;
    VerticalAlign m_bannerVertical = VerticalAlign::Bottom;
    bool m_bannerShown = false;
};

} // namespace sim
