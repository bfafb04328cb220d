#pragma once

#include "ads/IAdConsent.h"
#include "publisher/IAdvertisingConsent.h"

#include "runtime/display/MovieClip.h"

#include <memory>
#include <optional>
#include <string>

namespace rt {
class DisplayObjectContainer;
class Event;
} // namespace rt

namespace game {

class PrivacyBottomBar;
class PrivacyPanel;

// The gate between start-up and play, one per run. The root adds it in its first frame; it waits for the advertising
// identifier (AdId), then starts the consent engine (PrivacyPolicy) over its parent, and each time consent is
// settled it forces interest-based ads off when the player limits ad tracking, reports the consent values, sends
// CONSENT_ACQUIRE and sets isInit. The ad manager and the service client read the results through their seams.
class BootUp : public rt::MovieClip, public IAdConsent, public IAdvertisingConsent {
public:
    static constexpr const char* CONSENT_ACQUIRE = IAdConsent::CONSENT_ACQUIRE;
    // The stage size given to the consent engine.
    static constexpr int STAGE_WIDTH = 1024;
    static constexpr int STAGE_HEIGHT = 680;

    // Only init may make the instance; any other construction throws "Instantiate with init() first".
    BootUp();
    ~BootUp() override;

    // Makes the run's instance at the first call (and puts it in place as the service client's consent source).
    static BootUp& init();
    // The run's instance; throws "Call init method first" before init.
    static BootUp& instance();
    // The run's instance, or null before init.
    static BootUp* find();

    // Consent has been settled at least once in this run.
    bool isInit() const override { return m_isInit; }
    // True before consent is settled; afterwards exactly when int_iba is 1.
    bool isIBA() const override { return m_isIBA; }
    // int_coppa / int_coppa_eu are set and not 0.
    bool isCoppa() const override;
    bool isCoppaEU() const override;
    // str_content_rating, or "" when it is null or empty.
    std::string getContentRating() const override;
    rt::EventDispatcher& consentEvents() override { return *this; }
    // The advertising identifier as AdId gave it.
    std::optional<std::string> advertiserId() const override { return m_advertiserId; }
    // Adds a new settings button (BtnConfigMc) as a child of the clip.
    void addConfigBtn(rt::DisplayObjectContainer& clip);

    std::string typeName() const override { return "BootUp"; }

private:
    void onIdReceived(rt::Event& event);
    void onStartTick(rt::Event& event);
    void startConsent();
    void onFormsClosed();
    void onDescriptionArrived();
    rt::MovieClip* preloaderClip() const;
    static void dumpValues();

    bool m_isInit = false;
    bool m_isIBA = true;
    std::optional<std::string> m_advertiserId;
    bool m_bootStarted = true;
    std::shared_ptr<PrivacyPanel> m_panel;
    std::shared_ptr<PrivacyBottomBar> m_bar;
};

} // namespace game
