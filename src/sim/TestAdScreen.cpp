/*
 * Builds an ad overlay from drawn shapes and text: the dim goes on the screen itself, then the
 * card and its texts and last the close button are added as children. Positions are worked out
 * once from the stage size passed in, and afterwards only the body line changes. A click on the
 * button just calls the handler, so taking the screen down is left to whoever set it.
 */
#include "sim/TestAdScreen.h"

#include "sim/NativeOverlay.h"
#include "sim/OverlayText.h"

#include "localization/LocQUILLORA.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace sim {

namespace {
constexpr double kCardWidth = 560;
constexpr double kCardHeight = 300;
} // namespace

TestAdScreen::TestAdScreen(double stageWidth, double stageHeight, const std::string& body) : m_bodyText(body) {
    setName("testAdScreen");
    graphics().beginFill(0x101018, 0.88);
    graphics().drawRect(0, 0, stageWidth, stageHeight);
    graphics().endFill();
    drawCard(stageWidth, stageHeight);
    addCloseButton(stageWidth);
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &TestAdScreen::onEnterFrame));
}

void TestAdScreen::drawCard(double stageWidth, double stageHeight) {
    // Centres the card: on a stage of 800 by 600 it starts at 120, 150, and the blue title band
    // inside it at 144, 174.
    double left = (stageWidth - kCardWidth) / 2;
    double top = (stageHeight - kCardHeight) / 2;
    auto card = rt::make<rt::Sprite>();
    card->graphics().beginFill(0xFFFFFF);
    card->graphics().drawRoundRect(left, top, kCardWidth, kCardHeight, 36, 36);
    card->graphics().endFill();
    card->graphics().beginFill(0x3A7BD5);
    card->graphics().drawRoundRect(left + 24, top + 24, kCardWidth - 48, 110, 24, 24);
    card->graphics().endFill();
    card->setMouseEnabled(false);
    addChild(card);
    auto title =
        OverlayText::make(game::LocQUILLORA::INS().shownText(game::LocQUILLORA::IDS_TR_TEST_AD),
                          {.size = 48, .color = 0xFFFFFF, .bold = true}, {left + 24, top + 44, kCardWidth - 48, 70});
    title->setName("title");
    addChild(title);
    m_body = OverlayText::make(m_bodyText, {.size = 26, .color = 0x333344, .wrap = true},
                               {left + 24, top + 150, kCardWidth - 48, 120});
    m_body->setName("body");
    addChild(m_body);
}

// The disc has radius 36 around 36, 36, and the cross runs from 22 to 50 on both axes, well inside
// it. With the margin of 16 the button's centre lies 52 units from the top and right edges.
void TestAdScreen::addCloseButton(double stageWidth) {
    m_closeButton = rt::make<rt::Sprite>();
    m_closeButton->setName("closeButton");
    rt::Graphics& g = m_closeButton->graphics();
    g.beginFill(0xFFFFFF, 0.95);
    g.drawCircle(CLOSE_SIZE / 2, CLOSE_SIZE / 2, CLOSE_SIZE / 2);
    g.endFill();
    g.lineStyle(7, 0x222233);
    g.moveTo(22, 22);
    g.lineTo(CLOSE_SIZE - 22, CLOSE_SIZE - 22);
    g.moveTo(CLOSE_SIZE - 22, 22);
    g.lineTo(22, CLOSE_SIZE - 22);
    m_closeButton->setX(stageWidth - CLOSE_SIZE - 16);
    m_closeButton->setY(16);
    m_closeButton->setButtonMode(true);
    m_closeButton->addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &TestAdScreen::onCloseClick));
    addChild(m_closeButton);
}

void TestAdScreen::setBody(const std::string& body) {
    // The copy is updated along with the field so that body() gives the text on show.
    m_bodyText = body;
    OverlayText::rewrite(m_body, body);
}

void TestAdScreen::onCloseClick(rt::Event&) {
    if (m_onClose) m_onClose();
}

void TestAdScreen::onEnterFrame(rt::Event&) { NativeOverlay::keepOnTop(*this); }

} // namespace sim
