#pragma once

#include <cstdint>
#include <memory>

namespace rt {
class Shape;
class Stage;
} // namespace rt

namespace game {

// The game's two shapes behind a received banner: the black sub-banner, a little taller than the banner, and the
// yellow strip along its inner edge. They are measured in device pixels and drawn in stage units, so that they
// match the native banner whatever the screen's stretch.
class AdBannerBacking {
public:
    // Device pixels added to the banner's height for the sub-banner.
    static constexpr int SUB_BANNER_SPACE = 16;
    // The strip's height in device pixels.
    static constexpr int STRIP_HEIGHT = 8;
    static constexpr uint32_t SUB_BANNER_COLOR = 0x000000;
    static constexpr uint32_t STRIP_COLOR = 0xF4DE28;

    enum class Edge { Top, Bottom };

    // The shapes go on that stage, which is `stageWidth` × `stageHeight` (read once by the manager).
    AdBannerBacking(rt::Stage& stage, double stageWidth, double stageHeight);

    // Replaces both shapes (the old ones leave the stage) by new ones for a banner `bannerHeightPx` device pixels
    // high at that edge of a screen `screenHeightPx` device pixels high, and puts them on top of the stage.
    void redraw(Edge edge, int bannerHeightPx, int screenHeightPx);
    // Puts the shapes that exist on top of the stage (before any banner: the empty sub-banner only).
    void addToStage();
    // Takes both shapes off the stage.
    void removeFromStage();

    // The sub-banner (an empty shape until a banner was received) and the strip (none until then).
    const std::shared_ptr<rt::Shape>& subBanner() const { return m_subBanner; }
    const std::shared_ptr<rt::Shape>& secondBanner() const { return m_secondBanner; }

private:
    std::shared_ptr<rt::Shape> band(uint32_t color, double y, double height) const;

    rt::Stage* m_stage;
    double m_stageWidth;
    double m_stageHeight;
    std::shared_ptr<rt::Shape> m_subBanner;
    std::shared_ptr<rt::Shape> m_secondBanner;
};

} // namespace game
