#pragma once

#include "privacy/IPrivacyPanel.h"

#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class Event;
class IOErrorEvent;
class MouseEvent;
class MovieClip;
class TextField;
class UrlLoader;
} // namespace rt

namespace game {

// The privacy policy panel: the art McPolicy (children txt, btnScroll, btnClose, drawn around its centre) with the
// privacy text of the consent service. From its making on it shows the stored copy, downloads the text again and,
// while it still shows the "please connect" message, retries every CALL_TRY_EVERY_SEC ticks, CALL_TRY_MAX times.
// On display the text scrolls by dragging; btnClose hides the panel.
class PrivacyPanel : public rt::EventDispatcher, public IPrivacyPanel {
public:
    static constexpr int CALL_TRY_EVERY_SEC = 240;
    static constexpr int CALL_TRY_MAX = 5;
    // Fewest characters that count as a privacy text.
    static constexpr size_t MIN_TEXT_LEN = 3000;
    static constexpr const char* TXT_PLEASE_CONNECT = "Please connect to Internet to read our Privacy Rules";
    static constexpr const char* LINK_COLOR = "#FF9715";
    // Appended to the consent service's base address.
    static constexpr const char* TEXT_FILE = "privacy.mobile.html";

    // The panel on the art library's McPolicy (or a plain one drawn in code where the library lacks it).
    static std::shared_ptr<PrivacyPanel> make();
    // The panel on that art, which must have a text field "txt"; starts the privacy text.
    static std::shared_ptr<PrivacyPanel> make(std::shared_ptr<rt::MovieClip> art);

    // Use make(): the text starts once the panel is owned.
    explicit PrivacyPanel(std::shared_ptr<rt::MovieClip> art);
    ~PrivacyPanel() override;

    void show(rt::DisplayObjectContainer& container) override;
    void hide() override;
    void disposeScrolling() override;
    void disposeLoading() override;

    // The address of the privacy text.
    static std::string textUrl();
    // The art on display, and its text field.
    rt::MovieClip& art() const { return *m_art; }
    rt::TextField& field() const { return *m_txt; }
    // Downloads repeated so far, and whether one is in flight.
    int retries() const { return m_retries; }
    bool loading() const { return m_loader != nullptr; }
    // The field's scroll range (top and bottom positions of its y).
    double topPosition() const { return m_top; }
    double bottomPosition() const { return m_bottom; }

    std::string typeName() const override { return "PrivacyPanel"; }

private:
    void maskText();
    void start();
    void showText(const std::string& text, bool cleanUp);
    void showMessage();
    void placeThumb();
    void download();
    void onLoaded(rt::Event& event);
    void onLoadError(rt::IOErrorEvent& event);
    void onLoadTick(rt::Event& event);
    void onPress(rt::MouseEvent& event);
    void onRelease(rt::MouseEvent& event);
    void onDragTick(rt::Event& event);
    bool pressedClose(const rt::MouseEvent& event) const;
    static std::shared_ptr<rt::MovieClip> drawnArt();

    std::shared_ptr<rt::MovieClip> m_art;
    rt::TextField* m_txt = nullptr;
    rt::DisplayObject* m_thumb = nullptr;
    rt::DisplayObject* m_close = nullptr;
    double m_top = 0;
    double m_bottom = 0;
    bool m_shownText = false;
    int m_countdown = CALL_TRY_EVERY_SEC;
    int m_retries = 0;
    bool m_loadTicking = false;
    std::shared_ptr<rt::UrlLoader> m_loader;
    bool m_scrolling = false;
    bool m_dragging = false;
    double m_lastY = 0;
};

} // namespace game
