#pragma once

#include "privacy/ConsentTable.h"
#include "privacy/IConsentController.h"
#include "privacy/PrivacyFiles.h"

#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class DisplayObjectContainer;
class Event;
class IOErrorEvent;
class MovieClip;
class UrlLoader;
} // namespace rt

namespace game {

class CtrlEU;
class IPopupElementFactory;
class IPrivacyBottomBar;
class IPrivacyPanel;
class PlatformPrivacy;

// The consent engine's entry point (docs/consent-popups.md), one per run (INS). At each start it places the popup
// runtime over the host and gives it a description: the stored one when consent was settled before, else the
// consent service's, or a built-in fallback when the service fails or stays silent for POPUP_REQUST_DELAY ticks.
// A description that within the same wait neither hands back to the game nor shows a popup the player can act on
// is a dead end: it is undone, and the start ends as if the service had failed.
// It reports the consent values to the service, runs the EU-zone check that shows the privacy bottom bar, and is
// the way to the privacy panel. The settings below are set by the host before init.
class PrivacyPolicy : public rt::EventDispatcher, public IConsentController {
public:
    // Frame ticks to wait for the service's description.
    static constexpr int POPUP_REQUST_DELAY = 150;
    // The folder of the engine's files in app storage.
    static constexpr const char* DIRECTORY = PrivacyFiles::DIRECTORY;
    // The bottom bar's height unless EUzone gives one.
    static constexpr int BAR_HEIGHT = 150;
    // Descriptions are small texts; a longer answer fails as too large and the fallback applies.
    static constexpr size_t kMaxDescriptionBytes = 65535;
    // The description applied when the service fails or stays silent: the defaults (int_coppa_eu included), leave
    // at once, consent button hidden.
    static constexpr const char* FALLBACK_DESCRIPTION =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
        "int_agree=null; int_coppa=0; int_coppa_eu=0; int_parental_check=0; goto=game;'";

    // The run's controller, made on first use.
    static PrivacyPolicy& INS();

    // Made by INS; makes the platform information for the description request.
    PrivacyPolicy();
    // Closes the requests still in flight.
    ~PrivacyPolicy() override;

    // --- settings ---
    // Extra scale of every popup.
    double popupSize = 1;
    // An EU-zone answer may show the bottom bar.
    bool show_EUbar = false;
    // Called when the popups hand control to the game.
    std::function<void()> allFormsClosedFun;
    double popupScale() const override { return popupSize; }
    // Runs allFormsClosedFun.
    void allFormsClosed() override;
    // Called when the service's description arrives, before it is parsed.
    std::function<void()> severStringLoaded;
    // The settings button: sticks to its corner, its scale, its margin.
    bool btnConfigMagnetCorner = false;
    double btnConfigSize = 1;
    int btnConfigBorder = 5;
    // Non-zero: the EU check shows the bar even after agreement and on a negative answer.
    int DEBUG = 0;
    // 1: the popup runtime starts without its stored table and description, so the popups are always shown.
    int DEBUG_POPUP_ALWAYS_ASK_AGE = 0;

    // The factory the popup runtime builds elements with (before the first init; the game's factory by default).
    void setElementFactory(std::shared_ptr<IPopupElementFactory> factory) { m_factory = std::move(factory); }
    // The privacy panel and the bottom bar; without them, their requests do nothing.
    void setPanel(std::shared_ptr<IPrivacyPanel> panel) { m_panel = std::move(panel); }
    void setBottomBar(std::shared_ptr<IPrivacyBottomBar> bar) { m_bar = std::move(bar); }

    // --- operations ---
    // Starts the consent engine over the root, for a stage of that size.
    void init(rt::DisplayObjectContainer& root, int stageWidth, int stageHeight);
    // The consent value table; null and nothing while there is no popup runtime.
    rt::Value getGlobalValue(const std::string& key) const;
    void setGlobalValue(const std::string& key, const rt::Value& value);
    // Reports the table to the consent service; with check only when int_callback is 1.
    void makeCallbackToServer(bool check = true) override;
    // The settings menu's privacy and consent buttons; null while there is no popup runtime.
    rt::MovieClip* btnMainPrivacy() const;
    rt::MovieClip* btnMainConsent() const;
    // The privacy panel: show over the container's stage, hide, stop its dragging, stop its downloads.
    void show(rt::DisplayObjectContainer& container) override;
    void hide();
    void disposeScrolling();
    void disposeLoading();
    // Asks the consent service whether the player is in the EU zone, then may show the bottom bar on the root.
    void EUzone(rt::DisplayObjectContainer& root, int barHeight = 0);
    // Sets show_EUbar to false and takes the bottom bar off the display.
    void hideBar();
    // Records that the player agreed to the bottom bar ("1" in "agree.ptx").
    void saveAgree();

    // --- run state ---
    // The popup runtime; null before the first init.
    const std::shared_ptr<CtrlEU>& ctrl() const { return m_ctrl; }
    // The description applied in this start; none before one is.
    const std::optional<std::string>& appliedDescription() const { return m_applied; }
    int barHeight() const { return m_barHeight; }
    // Whether the description request, the EU check or reports wait for their answers.
    bool descriptionPending() const { return m_descriptionLoader != nullptr; }
    bool euCheckPending() const;
    size_t reportsInFlight() const { return m_reports.size(); }
    // The clip the EU check began on and the frame it showed then (the panel's downloads stop once it moves).
    std::shared_ptr<rt::MovieClip> euHostClip() const { return m_euHost.lock(); }
    int euHostFrame() const { return m_euHostFrame; }

private:
    void loadPopupSettings();
    void requestDescription();
    void onDescriptionLoaded(rt::Event& event);
    void onDescriptionError(rt::IOErrorEvent& event);
    void onWaitTick(rt::Event& event);
    void endWait();
    void dropDescriptionRequest();
    void loadDefaultGlobVar();
    bool startSettled() const;
    void leaveDeadEnd();
    void applyDescription(const std::string& description);
    void onEUzoneLoaded(rt::Event& event);
    void onEUzoneError(rt::IOErrorEvent& event);
    void forgetReport(const rt::UrlLoader* loader);
    static std::string requestText(const std::string& url, const std::string& failure);

    std::shared_ptr<IPopupElementFactory> m_factory;
    std::shared_ptr<IPrivacyPanel> m_panel;
    std::shared_ptr<IPrivacyBottomBar> m_bar;
    std::unique_ptr<PlatformPrivacy> m_platform;
    std::shared_ptr<CtrlEU> m_ctrl;
    std::weak_ptr<rt::DisplayObjectContainer> m_root;
    int m_barHeight = BAR_HEIGHT;
    std::optional<std::string> m_applied;
    std::shared_ptr<rt::UrlLoader> m_descriptionLoader;
    std::string m_descriptionUrl;
    int m_waitTicks = 0;
    // What this start began with: whether consent was settled, the table before the service's description, and
    // the count of hand-backs to the game.
    bool m_settledAtStart = false;
    std::optional<ConsentTable> m_tableBefore;
    uint64_t m_leavesAtStart = 0;
    std::weak_ptr<rt::DisplayObjectContainer> m_euRoot;
    std::weak_ptr<rt::MovieClip> m_euHost;
    int m_euHostFrame = 0;
    std::shared_ptr<rt::UrlLoader> m_euLoader;
    std::string m_euUrl;
    // Reports in flight, kept alive until their answer.
    std::vector<std::shared_ptr<rt::UrlLoader>> m_reports;
};

} // namespace game
