#pragma once

#include "AdMobAsV3.h"
#include "ads/AdLoadingScreen.h"
#include "ads/IAdConsent.h"
#include "game/localization/LocFixture.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/Stage.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/io/Directories.h"
#include "runtime/library/ArtFolder.h"
#include "runtime/library/Library.h"
#include "runtime/native/DeviceInfo.h"
#include "runtime/run/Runtime.h"
#include "sim/AdNetwork.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

// The consent gate as the ad manager sees it, with answers a test sets.
class FakeConsent : public rt::EventDispatcher, public IAdConsent {
public:
    bool init = true;
    bool iba = true;
    bool coppa = false;
    bool coppaEU = false;
    std::string rating;

    bool isInit() const override { return init; }
    bool isIBA() const override { return iba; }
    bool isCoppa() const override { return coppa; }
    bool isCoppaEU() const override { return coppaEU; }
    std::string getContentRating() const override { return rating; }
    rt::EventDispatcher& consentEvents() override { return *this; }

    // Completes consent as the gate does.
    void acquire() {
        init = true;
        dispatchEvent(rt::Event(CONSENT_ACQUIRE));
    }
};

// The loading screen's art: a full-stage background, the clip "progress_bar" with its "bar", and a text field.
inline const char* kLoadingArt = R"(
  {"name": "LoadingBackground", "kind": "shape", "draw": [{"fill": "#FFE9A8", "rect": [0, 0, 1024, 680]}]},
  {"name": "LoadingBar", "kind": "shape", "draw": [{"fill": "#E8452C", "rect": [0, 0, 400, 24]}]},
  {"name": "LoadingProgress", "kind": "clip", "frames": 1,
   "layers": [{"name": "bar", "keys": [{"frame": 1, "symbol": "LoadingBar", "name": "bar"}]}]},
  {"name": "LoadingLabel", "kind": "text", "box": [0, 0, 300, 40], "format": {"size": 24}, "text": "Loading"},
  {"name": "Loading", "kind": "clip", "frames": 1, "layers": [
    {"name": "bg", "keys": [{"frame": 1, "symbol": "LoadingBackground", "name": "background"}]},
    {"name": "progress", "keys": [{"frame": 1, "symbol": "LoadingProgress", "name": "progress_bar", "x": 312, "y": 420}]},
    {"name": "label", "keys": [{"frame": 1, "symbol": "LoadingLabel", "name": "label", "x": 362, "y": 340}]}
  ]}
)";

// Which art the run's library has.
struct AdArt {
    bool loading = true;
};

// A headless run (1024 × 680 at 30 frames a second) with the stand-in ad network, a consent gate, the loading
// screen's art and a recorder of the ad manager's events.
class AdStage {
public:
    explicit AdStage(sim::AdNetworkOptions options = {}, AdArt art = {}) {
        folder.writeLibrary(art.loading ? kLoadingArt : R"({"name": "Other", "kind": "shape", "draw": []})");
        // The words of the loading screen and the test ads come from the game's language files.
        test::copyLanguageFiles(folder.dir());
        library = rt::Library::load(folder.dir());
        runtime = std::make_unique<rt::HeadlessRuntime>();
        // The localization keeps its choice in a store of the run's own, in English.
        runtime->singleton<rt::Directories>().setRoot(folder.dir() / "storage");
        runtime->setSymbols(library.get());
        Assets::setLibrary(library.get());
        network = sim::AdNetwork::install(options);
        consent = rt::make<FakeConsent>();
    }

    // The game's settings: both platforms' banner and interstitial units, no rewarded unit.
    AdSettings settings() const {
        AdSettings s;
        s.bannerIdAndroid = "android-banner";
        s.interstitialIdAndroid = "android-interstitial";
        s.bannerIdIOS = "ios-banner";
        s.interstitialIdIOS = "ios-interstitial";
        s.consent = consent;
        return s;
    }

    // Makes the manager and records its events as "TYPE@ms".
    std::shared_ptr<AdMobAsV3> make(AdSettings s) {
        manager = rt::make<AdMobAsV3>(runtime->stage(), std::move(s));
        for (const char* type : {AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD, AdMobAsV3::SCREEN_DISMISSED,
                                 AdMobAsV3::LEAVE_APPLICATION, AdMobAsV3::TIMER_ENDED, AdMobAsV3::SCREEN_PRESENTED,
                                 AdMobAsV3::REWARDED_OPENED, AdMobAsV3::REWARDED_STARTED, AdMobAsV3::REWARDED_REWARDED,
                                 AdMobAsV3::REWARDED_CLOSED})
            manager->addEventListener(type, [this](rt::Event& e) {
                events.push_back(e.type() + "@" + std::to_string(static_cast<int>(runtime->getTimer())));
            });
        return manager;
    }
    std::shared_ptr<AdMobAsV3> make() { return make(settings()); }

    // The recorded event types without times, leaving out DESTROY_BANNER (every show removes the banner).
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            std::string type = e.substr(0, e.find('@'));
            if (type != AdMobAsV3::DESTROY_BANNER) out.push_back(type);
        }
        return out;
    }
    // The position of the first log line that contains the text, or -1.
    int logIndex(const std::string& text) const {
        const auto& lines = runtime->log().lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    bool logged(const std::string& text) const { return runtime->log().contains("[AdMob] " + text); }

    // The app goes to the background and returns; returns the time of the return.
    double reactivate() {
        runtime->deactivate();
        runtime->advanceTime(100);
        runtime->activate();
        return runtime->getTimer();
    }
    // The loading screen's clip on the stage, or null.
    rt::DisplayObjectContainer* loadingClip() const {
        return runtime->stage().getChildByNameAs<rt::DisplayObjectContainer>(AdLoadingScreen::NAME);
    }
    double barScale() const {
        auto* progress = loadingClip()->getChildByNameAs<rt::DisplayObjectContainer>("progress_bar");
        return progress->getChildByName("bar")->scaleX();
    }

    // The library outlives the run, whose clips keep shared parts of it until the end.
    rt::test::ArtFolder folder;
    std::unique_ptr<rt::Library> library;
    std::unique_ptr<rt::HeadlessRuntime> runtime;
    std::shared_ptr<sim::AdNetwork> network;
    std::shared_ptr<FakeConsent> consent;
    std::shared_ptr<AdMobAsV3> manager;
    std::vector<std::string> events;
};

} // namespace game::test
