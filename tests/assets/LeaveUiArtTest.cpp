#include "LeaveUi.h"
#include "webgame/utils/Assets.h"

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/input/NativeApplication.h"
#include "runtime/library/Library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The leave screen on the game's own art, on the 1024 × 680 stage: what the player sees and touches.
class LeaveUiArt : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
        m_runtime.setSymbols(m_library.get());
        game::Assets::setLibrary(m_library.get());
        m_runtime.update([&] { m_screen = game::LeaveUi::create(m_runtime.stage(), nullptr); });
    }
    void TearDown() override { game::Assets::setLibrary(nullptr); }

    rt::Rectangle onStage(rt::DisplayObject& object) { return object.getBounds(&m_runtime.stage()); }

    rt::HeadlessRuntime m_runtime;
    std::unique_ptr<rt::Library> m_library;
    std::shared_ptr<game::LeaveUi> m_screen;
};

} // namespace

// Both panels are drawn for 800 × 480 (their outline and shadow may reach a few units past it), so that scaled they
// fill the screen's area.
TEST_F(LeaveUiArt, PanelsAreDrawnForTheReferenceSize) {
    for (rt::DisplayObjectContainer* panel : {&m_screen->resumeUi(), &m_screen->leaveUi()}) {
        rt::Rectangle drawn = panel->getBounds(panel);
        EXPECT_NEAR(drawn.left(), 0, 4) << panel->name();
        EXPECT_NEAR(drawn.top(), 0, 4) << panel->name();
        EXPECT_NEAR(drawn.right(), game::LeaveUi::REFERENCE_WIDTH, 12) << panel->name();
        EXPECT_NEAR(drawn.bottom(), game::LeaveUi::REFERENCE_HEIGHT, 16) << panel->name();
    }
}

// The prompt's buttons are big enough to touch, inside the panel, clear of the promotion banner's place, and they
// take the press themselves.
TEST_F(LeaveUiArt, PromptButtonsAreBigAndClearOfTheBanner) {
    m_runtime.keyDown(rt::Keyboard::MENU);
    game::BannerParams banner = m_screen->bannerParams();
    rt::Rectangle bannerBox{m_screen->x() + banner.x, m_screen->y() + banner.y, banner.width, banner.height};
    rt::Rectangle panel = onStage(m_screen->leaveUi());
    for (const char* name : {"leaveui_yes", "leaveui_no"}) {
        rt::DisplayObject* button = m_screen->leaveUi().getChildByName(name);
        ASSERT_NE(button, nullptr) << name;
        rt::Rectangle box = onStage(*button);
        EXPECT_GE(box.width, 64) << name;
        EXPECT_GE(box.height, 64) << name;
        EXPECT_TRUE(panel.contains(box.left(), box.top()) && panel.contains(box.right(), box.bottom())) << name;
        EXPECT_FALSE(box.intersects(bannerBox)) << name;
    }
    rt::Rectangle yes = onStage(*m_screen->leaveUi().getChildByName("leaveui_yes"));
    m_runtime.press(yes.x + yes.width / 2, yes.y + yes.height / 2);
    EXPECT_TRUE(m_runtime.app().exitRequested());
}

// A tap anywhere on the resume panel, even on its drawings, ends it.
TEST_F(LeaveUiArt, ResumePanelTakesATapAnywhere) {
    rt::Rectangle panel;
    for (rt::Point at : {rt::Point{0.1, 0.1}, rt::Point{0.5, 0.42}, rt::Point{0.12, 0.75}, rt::Point{0.9, 0.9}}) {
        m_runtime.deactivate();
        m_runtime.activate();
        ASSERT_TRUE(m_screen->resumeOn());
        panel = onStage(m_screen->resumeUi());
        m_runtime.click(panel.x + panel.width * at.x, panel.y + panel.height * at.y);
        EXPECT_FALSE(m_screen->resumeOn()) << at.x << ", " << at.y;
    }
}
