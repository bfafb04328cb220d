#pragma once

#include "runtime/display/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Event;
class TextField;
} // namespace rt

namespace sim {

// A full-window test ad of the desktop stand-in network: a dark overlay over the whole stage, a card that says
// "Test ad" (in the player's language) with a line of its own, and a close button in the top right corner. Like a
// native ad it stays above everything the game puts on the stage while it is up.
class TestAdScreen : public rt::Sprite {
public:
    // The close button's side, at least a finger's width on a phone.
    static constexpr double CLOSE_SIZE = 72;

    TestAdScreen(double stageWidth, double stageHeight, const std::string& body);

    // Replaces the card's line (the rewarded video's countdown).
    void setBody(const std::string& body);
    const std::string& body() const { return m_bodyText; }
    // Called when the player taps the close button.
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    // The close button, whose centre a player (or a test) taps.
    rt::Sprite& closeButton() const { return *m_closeButton; }

    std::string typeName() const override { return "TestAdScreen"; }

private:
    void drawCard(double stageWidth, double stageHeight);
    void addCloseButton(double stageWidth);
    void onCloseClick(rt::Event& event);
    void onEnterFrame(rt::Event& event);

    std::shared_ptr<rt::TextField> m_body;
    std::string m_bodyText;
    std::shared_ptr<rt::Sprite> m_closeButton;
    std::function<void()> m_onClose;
};

} // namespace sim
