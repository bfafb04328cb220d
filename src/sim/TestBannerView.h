#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/native/AdExtension.h"

#include <functional>
#include <memory>

namespace rt {
class Event;
class Stage;
class TextField;
} // namespace rt

namespace sim {

// The test banner of the desktop stand-in network: a strip that says "Test ad" in the player's language, drawn at
// its size in device pixels (converted to stage units by the screen's stretch) at the aligned edge. Like a native
// banner view it stays above everything the game puts on the stage while it is shown.
class TestBannerView : public rt::Sprite {
public:
    TestBannerView();

    // The smart banner's size on a screen: its full width, 32, 50 or 90 density-independent pixels high as the
    // screen's height in such pixels is at most 400, at most 720, or more.
    static rt::AdExtension::PixelSize smartBannerSize(int screenWidthPx, int screenHeightPx, double dpi);

    // Draws the banner at `size` device pixels and places it on the stage's screen by the alignment.
    void layout(const rt::Stage& stage, rt::AdExtension::PixelSize size, rt::AdExtension::HorizontalAlign horizontal,
                rt::AdExtension::VerticalAlign vertical);
    // Called when the player taps the banner.
    void setOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }

    std::string typeName() const override { return "TestBannerView"; }

private:
    void onClick(rt::Event& event);
    void onEnterFrame(rt::Event& event);

    std::shared_ptr<rt::TextField> m_label;
    std::function<void()> m_onClick;
};

} // namespace sim
