#include "ads/AdLoadingScreen.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/library/Library.h"
#include "runtime/render/CairoRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The loading screen in front of an interstitial, on the game's own art and the 1024 × 680 stage, drawn by the
// real renderer.
class AdLoadingArt : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
        m_runtime.setSymbols(m_library.get());
        game::Assets::setLibrary(m_library.get());
        m_runtime.update([&] { m_screen = std::make_unique<game::AdLoadingScreen>(m_runtime.stage(), 1024, 680); });
        ASSERT_NE(m_screen->clip(), nullptr) << "the art has the symbol " << game::AdLoadingScreen::SYMBOL;
    }
    void TearDown() override { game::Assets::setLibrary(nullptr); }

    rt::DisplayObjectContainer& clip() { return *m_screen->clip(); }
    rt::DisplayObject& part(const char* name) {
        rt::DisplayObject* found = clip().getChildByName(name);
        if (!found) throw std::logic_error(std::string("no part ") + name);
        return *found;
    }
    rt::DisplayObject& bar() {
        return *dynamic_cast<rt::DisplayObjectContainer&>(part("progress_bar")).getChildByName("bar");
    }
    rt::Rectangle onStage(rt::DisplayObject& object) { return object.getBounds(&m_runtime.stage()); }
    // The colour (0xRRGGBB) the renderer draws at a stage point.
    uint32_t colourAt(double x, double y) {
        m_renderer.render(m_runtime.stage());
        return m_renderer.snapshot()->getPixel32(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF;
    }

    rt::HeadlessRuntime m_runtime;
    std::unique_ptr<rt::Library> m_library;
    std::unique_ptr<game::AdLoadingScreen> m_screen;
    rt::CairoRenderer m_renderer;
};

bool near(uint32_t colour, uint32_t expected, int tolerance = 10) {
    for (int shift : {0, 8, 16}) {
        int a = static_cast<int>((colour >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

} // namespace

// Drawn for the stage, so that sizing it to the stage does not stretch it; its text is big enough to read and
// its bar stays clear of the edges; the bar starts empty.
TEST_F(AdLoadingArt, FillsTheStageWithoutStretching) {
    EXPECT_DOUBLE_EQ(clip().scaleX(), 1);
    EXPECT_DOUBLE_EQ(clip().scaleY(), 1);
    rt::Rectangle drawn = onStage(clip());
    EXPECT_DOUBLE_EQ(drawn.left(), 0);
    EXPECT_DOUBLE_EQ(drawn.top(), 0);
    EXPECT_DOUBLE_EQ(drawn.width, 1024);
    EXPECT_DOUBLE_EQ(drawn.height, 680);
    EXPECT_EQ(clip().name(), game::AdLoadingScreen::NAME);

    auto* label = dynamic_cast<rt::TextField*>(&part("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->defaultTextFormat().size.value_or(0), 20);
    EXPECT_FALSE(label->text().empty());
    rt::Rectangle track = onStage(part("progress_bar"));
    EXPECT_GE(track.left(), 24);
    EXPECT_LE(track.right(), 1024 - 24);
    EXPECT_LE(track.bottom(), 680 - 24);
    EXPECT_FALSE(track.intersects(onStage(*label))) << "the bar does not run over the text";
    EXPECT_EQ(bar().scaleX(), 0);
}

// The bar grows to the right from the left end of its track and, full, stays inside it; the renderer shows the
// filled part in tomato red and the rest of the track empty.
TEST_F(AdLoadingArt, BarFillsItsTrackFromTheLeft) {
    m_screen->setProgress(1);
    rt::Rectangle full = onStage(bar());
    rt::Rectangle track = onStage(part("progress_bar"));
    EXPECT_GT(full.left(), track.left());
    EXPECT_LT(full.right(), track.right());
    EXPECT_GE(full.width, 400);

    m_screen->setProgress(0.5);
    rt::Rectangle half = onStage(bar());
    EXPECT_NEAR(half.left(), full.left(), 1e-9);
    EXPECT_NEAR(half.width, full.width / 2, 1e-9);
    double middle = half.top() + half.height / 2;
    uint32_t filled = colourAt(full.left() + full.width * 0.25, middle);
    uint32_t empty = colourAt(full.left() + full.width * 0.75, middle);
    EXPECT_TRUE(near(filled, 0xE8452C)) << std::hex << filled;
    EXPECT_FALSE(near(empty, 0xE8452C, 60)) << std::hex << empty;
}

// Under the interstitial's black cover only the background stays: the pizza, the text and the bar go.
TEST_F(AdLoadingArt, UnderTheCoverOnlyTheBackgroundStays) {
    rt::Rectangle pizza = onStage(part("pizza"));
    uint32_t before = colourAt(pizza.x + pizza.width / 2, pizza.y + pizza.height / 2);
    m_screen->hideContent();
    for (int i = 0; i < clip().numChildren(); ++i) {
        rt::DisplayObject* child = clip().getChildAt(i);
        EXPECT_EQ(child->visible(), child->name() == "background") << child->name();
    }
    uint32_t after = colourAt(pizza.x + pizza.width / 2, pizza.y + pizza.height / 2);
    EXPECT_NE(after, before);
    EXPECT_TRUE(near(after, 0xFBE3C4)) << std::hex << after;
}
