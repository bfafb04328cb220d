#pragma once

#include "ILeaveUiBanner.h"
#include "publisher/BannerParams.h"

#include "runtime/display/Sprite.h"

#include <memory>
#include <string>

namespace rt {
class Event;
class KeyboardEvent;
class MovieClip;
class Stage;
} // namespace rt

namespace game {

class AdMobAsV3;
class GameMain;

// The panel the app puts over everything when it loses focus (the resume panel, which keeps the game's sound off
// until the player taps it) and when the player presses the device's back or menu key (the leave prompt, which asks
// whether to quit). Made once by the root with the stage and the root as its host; it lives for the whole app and
// listens to the keys, the app's focus and its own comings and goings on the stage by itself. While it is on the
// stage it shows a horizontal promotion banner of the publisher service inside itself and hides the ad banner.
//
// Its art is the symbol "LeaveUiSkin": the panels "resume_ui" (a tap anywhere resumes) and "leave_ui" (with the
// buttons "leaveui_yes" and "leaveui_no"), both drawn for 800 × 480 and scaled to the panel size in use. Their
// words ("txtTitle", "txtHint", each button state's "txt") come from the game's localization.
// Every log line starts with "[LEAVEUI] ".
class LeaveUi : public rt::Sprite {
public:
    // --- events sent on the screen (each type text as given) ---
    static constexpr const char* EVENT_RESUME_OPEN = "LEAVEUI_RESUME_OPEN";
    static constexpr const char* EVENT_LEAVE_OPEN = "LEAVEUI_LEAVE_OPEN";
    static constexpr const char* EVENT_RESUME_CLOSE = "LEAVEUI_RESUME_CLOSE";
    // Defined for listeners of the screen; closing the prompt with "leaveui_no" sends nothing.
    static constexpr const char* EVENT_LEAVE_CLOSE = "LEAVEUI_LEAVE_CLOSE";

    static constexpr const char* SKIN_SYMBOL = "LeaveUiSkin";
    static constexpr const char* LOG_PREFIX = "[LEAVEUI] ";
    // The size the panels are drawn for.
    static constexpr int REFERENCE_WIDTH = 800;
    static constexpr int REFERENCE_HEIGHT = 480;
    // The share of the stage's width the panels take when no size is given.
    static constexpr double STAGE_SHARE = 0.95;

    // Makes the screen for the stage with the root as host (null: no host), its panels width × height; with both 0
    // the width is 95 % of the stage's and the height follows at 800 : 480, and with one of them 0 it follows the
    // other. The screen starts invisible and off the stage. Throws when the art lacks the skin or its panels.
    static std::shared_ptr<LeaveUi> create(rt::Stage& stage, GameMain* host, int width = 0, int height = 0);
    // Use create(): the screen subscribes to the app and the stage only once it is a shared object.
    LeaveUi();
    ~LeaveUi() override;

    // The resume panel is showing (the root holds its game start and its sound while it is).
    bool resumeOn() const { return m_resumeOn; }
    // The app is in the background.
    bool backgroundMode() const { return m_backgroundMode; }

    // The host's ad manager, whose banner the screen hides while it is on the stage (none: no banner steps).
    void setAdMob(std::weak_ptr<AdMobAsV3> adMob) { m_adMob = std::move(adMob); }
    // The publisher service's promotion banner (by default a stand-in that shows nothing).
    void setBanner(std::shared_ptr<ILeaveUiBanner> banner);

    // The panel size in use and its ratio to the reference size.
    int uiWidth() const { return _uiWidth; }
    int uiHeight() const { return _uiHeight; }
    double widthRatio() const { return _widthRatio; }
    double heightRatio() const { return _heightRatio; }
    // Where the promotion banner goes inside the screen, for the panel size in use.
    BannerParams bannerParams() const;
    // The two panels of the art.
    rt::DisplayObjectContainer& resumeUi() const { return *m_resumeUi; }
    rt::DisplayObjectContainer& leaveUi() const { return *m_leaveUi; }

    std::string typeName() const override { return "LeaveUi"; }

private:
    void setUp(rt::Stage& stage, GameMain* host, int width, int height);
    void setSize(int width, int height);
    void findPanels();
    // Writes the panels' words in the player's language, once, as the screen first shows (the localization
    // rewrites them when the language changes after that).
    void writeTexts();
    void subscribe();

    void onAddedToStage(rt::Event& event);
    void onRemovedFromStage(rt::Event& event);
    void onDeactivate(rt::Event& event);
    void onActivate(rt::Event& event);
    void onExiting(rt::Event& event);
    void onKeyDown(rt::KeyboardEvent& event);

    void displayResumeUI();
    void onResumeTap(rt::Event& event);
    void displayLeaveUI();
    void onLeaveYes(rt::Event& event);
    void onLeaveNo(rt::Event& event);

    // Puts the screen on the stage above everything (moving it to the top when it is there already).
    void putOnTop();
    // The root while it exists, else null.
    GameMain* host() const;
    void takeOffStage();
    void showAdBanner(bool visible);
    void activateSound(bool on);
    void send(const char* type);
    static void log(const std::string& text);

    bool m_resumeOn = false;
    bool m_backgroundMode = false;
    bool m_textsWritten = false;
    int _uiWidth = 0;
    int _uiHeight = 0;
    double _widthRatio = 1;
    double _heightRatio = 1;
    int _stageWidth = 0;
    int _stageHeight = 0;

    rt::Stage* m_stage = nullptr;
    std::weak_ptr<rt::Object> m_host;
    GameMain* m_hostRoot = nullptr;
    std::weak_ptr<AdMobAsV3> m_adMob;
    std::shared_ptr<ILeaveUiBanner> m_banner;
    std::shared_ptr<rt::DisplayObject> m_skin;
    rt::DisplayObjectContainer* m_resumeUi = nullptr;
    rt::DisplayObjectContainer* m_leaveUi = nullptr;
};

} // namespace game
