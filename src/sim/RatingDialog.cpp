/*
 * Draws a rating prompt in code and reports which of its three buttons was tapped. The constructor
 * only stores the stage size; build() then draws the dimming, the panel with its texts and the
 * buttons, and keeps the handler. The buttons share one listener, onButton, which tells them apart
 * by name and passes the matching choice to that handler.
 */
#include "sim/RatingDialog.h"

#include "sim/OverlayText.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace sim {

namespace {

// The game's palette (kitchen cream panels, dark brown outline and text, the three button colours).
constexpr uint32_t OUTLINE = 0x4A2C1D;
constexpr uint32_t PANEL = 0xFFF4E0;
constexpr uint32_t PANEL_INSET = 0xFBE3C4;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t GREEN = 0x4CC35A, GREEN_EDGE = 0x2F9A3E;
constexpr uint32_t ORANGE = 0xFF8A3D, ORANGE_EDGE = 0xD9621B;
constexpr uint32_t RED = 0xE85B5B, RED_EDGE = 0xB83A3A;

constexpr double OUTLINE_WIDTH = 4;
constexpr double CORNER = 40;
// The buttons' centres below the panel's centre, top to bottom.
constexpr double RATE_Y = -20, LATER_Y = 80, NEVER_Y = 180;

} // namespace

RatingDialog::RatingDialog(double stageWidth, double stageHeight)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight) {}

// Meant to be called once per dialog: each call adds another panel on top of the earlier one. The
// handler is stored before any button exists, so no tap can find it unset.
void RatingDialog::build(const Texts& texts, ChoiceHandler onChoice) {
    m_onChoice = std::move(onChoice);
    drawDim();
    auto panel = makePanel();
    // Boxes are measured from the panel's centre: x from -260 to 260 centres the text, and the
    // title ends at y -236 + 60 = -176, 10 above the message's box.
    auto title = OverlayText::make(texts.title, {.size = 40, .color = OUTLINE, .bold = true}, {-260, -236, 520, 60});
    title->setName(TITLE);
    panel->addChild(title);
    auto message =
        OverlayText::make(texts.message, {.size = 26, .color = OUTLINE, .wrap = true}, {-260, -166, 520, 84});
    message->setName(MESSAGE);
    panel->addChild(message);
    panel->addChild(makeButton(RATE_BUTTON, texts.rate, GREEN, GREEN_EDGE, RATE_Y));
    panel->addChild(makeButton(LATER_BUTTON, texts.later, ORANGE, ORANGE_EDGE, LATER_Y));
    panel->addChild(makeButton(NEVER_BUTTON, texts.never, RED, RED_EDGE, NEVER_Y));
    addChild(panel);
}

void RatingDialog::drawDim() {
    // Drawn on the dialog itself, not on a child, so it lies beneath the panel and leaves the
    // panel undimmed.
    rt::Graphics& g = graphics();
    g.beginFill(OUTLINE, 0.55);
    g.drawRect(0, 0, m_stageWidth, m_stageHeight);
    g.endFill();
}

std::shared_ptr<rt::Sprite> RatingDialog::makePanel() {
    auto panel = rt::make<rt::Sprite>();
    panel->setX(m_stageWidth / 2);
    panel->setY(m_stageHeight / 2);
    rt::Graphics& g = panel->graphics();
    // The panel's origin is its middle, which sits at the stage's middle, so shapes start at minus
    // half their size.
    const double left = -PANEL_WIDTH / 2, top = -PANEL_HEIGHT / 2;
    // A soft shadow, the outlined board, and the inset tile behind the buttons.
    g.beginFill(OUTLINE, 0.25);
    g.drawRoundRect(left + 8, top + 12, PANEL_WIDTH, PANEL_HEIGHT, CORNER * 2, CORNER * 2);
    g.endFill();
    g.lineStyle(5, OUTLINE);
    g.beginFill(PANEL);
    g.drawRoundRect(left, top, PANEL_WIDTH, PANEL_HEIGHT, CORNER * 2, CORNER * 2);
    g.endFill();
    // Turns the outline off; otherwise the inset tile would be outlined like the board.
    g.lineStyle(0, OUTLINE, 0);
    g.beginFill(PANEL_INSET);
    // Leaves 18 above the first button and 18 below the last. With a button height of 80 the tile
    // would run from -20 - 40 - 18 = -78 over 200 + 80 + 36 = 316 to 238, which is 180 + 40 + 18.
    // It follows RATE_Y and NEVER_Y if they move.
    g.drawRoundRect(left + 24, RATE_Y - BUTTON_HEIGHT / 2 - 18, PANEL_WIDTH - 48, NEVER_Y - RATE_Y + BUTTON_HEIGHT + 36,
                    56, 56);
    g.endFill();
    return panel;
}

std::shared_ptr<rt::Sprite> RatingDialog::makeButton(const std::string& name, const std::string& label, uint32_t face,
                                                     uint32_t edge, double centreY) {
    auto button = rt::make<rt::Sprite>();
    button->setName(name);
    button->setY(centreY);
    button->setButtonMode(true);
    button->setMouseChildren(false);
    rt::Graphics& g = button->graphics();
    const double left = -BUTTON_WIDTH / 2, top = -BUTTON_HEIGHT / 2, round = BUTTON_HEIGHT;
    // The darker edge shows under the face as the button's depth, with one soft highlight on top.
    g.lineStyle(OUTLINE_WIDTH, OUTLINE);
    g.beginFill(edge);
    g.drawRoundRect(left, top, BUTTON_WIDTH, BUTTON_HEIGHT, round, round);
    g.endFill();
    g.lineStyle(0, OUTLINE, 0);
    g.beginFill(face);
    // The face starts 3 below the top and is 12 shorter than the button, so 9 of the edge colour
    // is left at the bottom against 3 at the top.
    g.drawRoundRect(left + 4, top + 3, BUTTON_WIDTH - 8, BUTTON_HEIGHT - 12, round - 8, round - 8);
    g.endFill();
    // The highlight hugs the top edge, clear of the tall marks of scripts such as Thai and Devanagari.
    g.beginFill(WHITE, 0.3);
    g.drawRoundRect(left + 24, top + 6, BUTTON_WIDTH / 2, 6, 6, 6);
    g.endFill();
    // Being 6 shorter than the button, the label's box has its middle 3 above the button's, which
    // is exactly the middle of the face.
    button->addChild(OverlayText::make(label, {.size = 28, .color = WHITE, .bold = true},
                                       {left, top, BUTTON_WIDTH, BUTTON_HEIGHT - 6}));
    button->addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &RatingDialog::onButton));
    return button;
}

void RatingDialog::onButton(rt::Event& event) {
    // The current target is the button the listener was added to, and so the object that carries
    // the name.
    auto* button = event.currentTargetAs<rt::DisplayObject>();
    if (!button || !m_onChoice) return;
    const std::string& name = button->name();
    // Any name but the first two counts as Never, so a further button needs its own case here.
    Choice choice = name == RATE_BUTTON ? Choice::Rate : name == LATER_BUTTON ? Choice::Later : Choice::Never;
    // The dialog stays up and keeps the handler after a choice, so another tap calls it again.
    m_onChoice(choice);
}

} // namespace sim
