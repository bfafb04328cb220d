/*
 * Keeps a pair of coloured bands on the stage behind a banner. A redraw takes the old pair off,
 * converts the banner's pixel sizes to stage units, builds two fresh shapes through band and adds
 * them again. The strip does not exist until the first redraw, so adding and removing both check
 * for null. The stage is held by plain pointer and must outlive this object.
 */
#include "ads/AdBannerBacking.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace game {

namespace {
// The parent check makes removal repeatable: a shape that is null or not directly on this stage is
// passed over.
void removeFrom(rt::Stage& stage, const std::shared_ptr<rt::Shape>& shape) {
    if (shape && shape->parent() == &stage) stage.removeChild(shape.get());
}
} // namespace

AdBannerBacking::AdBannerBacking(rt::Stage& stage, double stageWidth, double stageHeight)
    : m_stage(&stage), m_stageWidth(stageWidth), m_stageHeight(stageHeight), m_subBanner(rt::make<rt::Shape>()) {}

void AdBannerBacking::redraw(Edge edge, int bannerHeightPx, int screenHeightPx) {
    // Has to come before the members are reassigned, while they still point at the shapes on the
    // stage.
    removeFromStage();
    // Device pixels to stage units: the stage is stretched over the screen's full height.
    double scale = screenHeightPx > 0 ? m_stageHeight / screenHeightPx : 1.0;
    // With a stage height of 800 and a screen of 1600 pixels the scale is 0.5, so a 100 pixel
    // banner gives a band of (100 + 16) * 0.5 = 58 and a strip of 4. At the bottom edge the band
    // starts at 742 and the strip at 738.
    double subHeight = (bannerHeightPx + SUB_BANNER_SPACE) * scale;
    double stripHeight = STRIP_HEIGHT * scale;
    if (edge == Edge::Top) {
        m_subBanner = band(SUB_BANNER_COLOR, 0, subHeight);
        m_secondBanner = band(STRIP_COLOR, subHeight, stripHeight);
    } else {
        m_subBanner = band(SUB_BANNER_COLOR, m_stageHeight - subHeight, subHeight);
        m_secondBanner = band(STRIP_COLOR, m_stageHeight - subHeight - stripHeight, stripHeight);
    }
    addToStage();
}

std::shared_ptr<rt::Shape> AdBannerBacking::band(uint32_t color, double y, double height) const {
    auto shape = rt::make<rt::Shape>();
    shape->graphics().beginFill(color);
    shape->graphics().drawRect(0, 0, m_stageWidth, height);
    shape->graphics().endFill();
    shape->setY(y);
    return shape;
}

void AdBannerBacking::addToStage() {
    if (m_subBanner) m_stage->addChild(m_subBanner);
    if (m_secondBanner) m_stage->addChild(m_secondBanner);
}

void AdBannerBacking::removeFromStage() {
    removeFrom(*m_stage, m_subBanner);
    removeFrom(*m_stage, m_secondBanner);
}

} // namespace game
