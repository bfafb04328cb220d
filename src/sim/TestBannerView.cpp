/*
 * Draws an ad strip with a label fitted into it and keeps it in front of the stage's other
 * content. The constructor only prepares the label and the listeners; the strip has no shape or
 * place until layout() runs. Each further layout() clears the drawing and starts again, so it can
 * be called whenever the size, screen or alignment changes.
 */
#include "sim/TestBannerView.h"

#include "sim/NativeOverlay.h"

#include "localization/LocQUILLORA.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextFormat.h"

#include <cmath>

namespace sim {

namespace {
// Device pixels per density-independent pixel at a screen density.
double densityScale(double dpi) { return dpi > 0 ? dpi / 160.0 : 1.0; }
} // namespace

TestBannerView::TestBannerView() : m_label(rt::make<rt::TextField>()) {
    setName("testBanner");
    setButtonMode(true);
    rt::TextFormat format;
    format.font = "_sans";
    format.bold = true;
    format.color = 0x1B1B2A;
    format.align = rt::TextAlign::Center;
    m_label->setDefaultTextFormat(format);
    m_label->setMouseEnabled(false);
    addChild(m_label);
    addEventListener(rt::MouseEvent::CLICK, rt::Listener::of(this, &TestBannerView::onClick));
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener::of(this, &TestBannerView::onEnterFrame));
}

// Both thresholds include their limit. A screen 1920 pixels high at 320 dpi has scale 2 and so 960
// independent pixels, which picks 90 and gives a banner of 180 device pixels. A density of 0 or
// less counts as scale 1.
rt::AdExtension::PixelSize TestBannerView::smartBannerSize(int screenWidthPx, int screenHeightPx, double dpi) {
    double scale = densityScale(dpi);
    double screenHeightDp = screenHeightPx / scale;
    int heightDp = screenHeightDp <= 400 ? 32 : screenHeightDp <= 720 ? 50 : 90;
    return {screenWidthPx, static_cast<int>(std::lround(heightDp * scale))};
}

void TestBannerView::layout(const rt::Stage& stage, rt::AdExtension::PixelSize size,
                            rt::AdExtension::HorizontalAlign horizontal, rt::AdExtension::VerticalAlign vertical) {
    // The stage is stretched over the whole screen in both directions.
    double sx = stage.fullScreenWidth() > 0 ? double(stage.stageWidth()) / stage.fullScreenWidth() : 1.0;
    // Each axis has its own factor: with 800 stage units over 1600 pixels, 320 pixels become 160
    // units. A screen that reports no size leaves the pixels as they are.
    double sy = stage.fullScreenHeight() > 0 ? double(stage.stageHeight()) / stage.fullScreenHeight() : 1.0;
    double width = size.width * sx;
    double height = size.height * sy;
    graphics().clear();
    graphics().beginFill(0xFFF6D5);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
    graphics().lineStyle(2, 0x3A7BD5);
    // Inset by half the line's thickness, so the border stays within the strip.
    graphics().drawRect(1, 1, width - 2, height - 2);

    m_label->setBoxWidth(width);
    m_label->setBoxHeight(height * 0.7);
    // The box takes 70% of the height, so 15% above it leaves 15% below.
    m_label->setY(height * 0.15);
    // Fitted afresh at every layout (remembering nothing), since the strip's size changes with the screen.
    game::LocQUILLORA& loc = game::LocQUILLORA::INS();
    // The number taken from the height is cut to a whole one and held at 8 or more: a strip 50
    // units high gives 22, one of 10 gives 8.
    loc.writeInArea(m_label, loc.shownText(game::LocQUILLORA::IDS_TR_TEST_AD), 1,
                    static_cast<int>(std::max(8.0, height * 0.45)), true, false);

    using H = rt::AdExtension::HorizontalAlign;
    using V = rt::AdExtension::VerticalAlign;
    double stageWidth = stage.stageWidth();
    double stageHeight = stage.stageHeight();
    setX(horizontal == H::Left ? 0 : horizontal == H::Right ? stageWidth - width : (stageWidth - width) / 2);
    setY(vertical == V::Top ? 0 : vertical == V::Bottom ? stageHeight - height : (stageHeight - height) / 2);
}

void TestBannerView::onClick(rt::Event&) {
    if (m_onClick) m_onClick();
}

void TestBannerView::onEnterFrame(rt::Event&) { NativeOverlay::keepOnTop(*this); }

} // namespace sim
