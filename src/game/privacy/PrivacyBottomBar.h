#pragma once

#include "localization/LocalizationQuil.h"
#include "privacy/IPrivacyBottomBar.h"

#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace rt {
class Event;
class IOErrorEvent;
class MovieClip;
class TextField;
class UrlLoader;
} // namespace rt

namespace game {

// The privacy bar along the bottom of the stage: the art McPrivacyBottomBar (children bg, txt, link, btnOk with its
// label in btnOk.txt.txt) with a notice whose last words link to the privacy panel, and an OK button that records
// the agreement so that the bar does not come back.
class PrivacyBottomBar : public rt::EventDispatcher, public IPrivacyBottomBar {
public:
    // Extra width allowed in the line counter.
    static constexpr int WIDTH_MARGIN = 0;
    static constexpr uint32_t LINK_COLOR = 0xFF9715;
    static constexpr const char* DEFAULT_MESSAGE =
        "Privacy Policy and Terms of Service. Click on Learn More to know your options.";
    static constexpr const char* DEFAULT_LINK_WORDS = "Learn More";
    static constexpr const char* DEFAULT_OK_LABEL = "Okay";
    // The text link's event address ("event:" + this).
    static constexpr const char* LINK_EVENT = "hndShowPrivacy";

    // The bar on the art library's McPrivacyBottomBar, or on the given art.
    PrivacyBottomBar();
    explicit PrivacyBottomBar(std::shared_ptr<rt::MovieClip> art);
    ~PrivacyBottomBar() override;

    // Shows the bar over the container's stage; empty texts keep the ones the bar has.
    void show(rt::DisplayObjectContainer& container, int height = 150, const std::string& message = "",
              const std::string& linkWords = "", const std::string& learnMoreLink = "",
              const std::string& okLabel = DEFAULT_OK_LABEL);
    void show(rt::DisplayObjectContainer& root, int height, const rt::Value& textMsg, const rt::Value& learnMoreMsg,
              const rt::Value& learnMoreLink, const rt::Value& okayButtonMsg) override;
    void hide() override;

    // The bar's height in its own units; setting it lays the bar out.
    int height() const { return m_height; }
    void setHeight(int height);
    // Fits the text into the field in bold, from the start size (-1: the field's) down, in at most maxLines lines;
    // with centre, the text is centred on half the field's height.
    void writeInArea(rt::TextField& field, const std::string& text, int maxLines = 1, int startSize = -1,
                     bool centre = true);

    rt::MovieClip& art() const { return *m_art; }
    const std::string& message() const { return m_message; }
    const std::string& linkWords() const { return m_linkWords; }

    std::string typeName() const override { return "PrivacyBottomBar"; }

private:
    void wire();
    void layoutText();
    void placeLink();
    void showPanel();
    void onLinkPress(rt::Event& event);
    void onOkPress(rt::Event& event);
    static std::shared_ptr<rt::MovieClip> drawnArt();

    std::shared_ptr<rt::MovieClip> m_art;
    rt::TextField* m_txt = nullptr;
    rt::MovieClip* m_link = nullptr;
    rt::MovieClip* m_btnOk = nullptr;
    int m_height = 200;
    int m_stageHeight = 0;
    std::string m_message = DEFAULT_MESSAGE;
    std::string m_linkWords = DEFAULT_LINK_WORDS;
    std::string m_learnMoreLink;
    LocalizationQuil m_fitter;
    std::shared_ptr<rt::UrlLoader> m_learnMore;
};

} // namespace game
