#include "publisher/construct/BannerLayout2.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "runtime/library/Library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The game's own layout-2 art has every part the banner looks up and the design box the placement assumes.
TEST(BannerArt, TheArtClipHasItsPartsInItsDesignBox) {
    // The library outlives the run, whose clips share parts of it.
    auto library = rt::Library::load(std::filesystem::path(PIZZA_SOURCE_DIR) / "assets");
    rt::HeadlessRuntime run;
    run.setSymbols(library.get());
    auto mc = library->createAs<rt::MovieClip>(game::BannerLayout2::SYMBOL);
    ASSERT_TRUE(mc);
    EXPECT_TRUE(dynamic_cast<rt::SimpleButton*>(mc->getChildByName("btnLeft")));
    EXPECT_TRUE(dynamic_cast<rt::SimpleButton*>(mc->getChildByName("btnRight")));
    EXPECT_TRUE(mc->getChildByNameAs<rt::TextField>("txt"));
    EXPECT_TRUE(mc->getChildByNameAs<rt::TextField>("txtMG"));
    EXPECT_TRUE(mc->getChildByNameAs<rt::MovieClip>("bee"));
    EXPECT_TRUE(mc->getChildByNameAs<rt::MovieClip>("fx"));
    auto* holder = mc->getChildByNameAs<rt::DisplayObjectContainer>("icoCont");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->getChildByNameAs<rt::MovieClip>("osv"));
    // Every frame of the animated parts stays inside 290 × 240 from the top centre.
    for (int frame = 0; frame < 40; ++frame) {
        rt::Rectangle box = mc->getBounds(mc.get());
        EXPECT_NEAR(box.x, -145, 1e-6) << frame;
        EXPECT_NEAR(box.y, 0, 1e-6) << frame;
        EXPECT_NEAR(box.width, 290, 1e-6) << frame;
        EXPECT_NEAR(box.height, 240, 1e-6) << frame;
        for (const char* part : {"bee", "fx"})
            mc->getChildByNameAs<rt::MovieClip>(part)->nextFrame();
    }
    EXPECT_TRUE(library->has("Quillora"));
}

} // namespace
