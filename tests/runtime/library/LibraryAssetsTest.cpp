#include "runtime/library/Library.h"

#include "runtime/core/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rt {
namespace {

std::filesystem::path assetsDir() { return std::filesystem::path(PIZZA_SOURCE_DIR) / "assets"; }

TEST(LibraryAssets, TheRealArtLoadsAndEverySymbolBuilds) {
    Runtime runtime;
    auto library = Library::load(assetsDir());
    runtime.setSymbols(library.get());
    for (const auto& name : library->symbolNames()) {
        SCOPED_TRACE(name);
        auto object = library->create(name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->typeName(), name);
    }
}

TEST(LibraryAssets, DemoRootPlaysItsIntroAndLoop) {
    Runtime runtime;
    auto library = Library::load(assetsDir());
    runtime.setSymbols(library.get());
    ASSERT_EQ(library->rootSymbol(), "DemoRoot");
    auto root = library->createAs<MovieClip>("DemoRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->currentLabel(), "intro");
    ASSERT_NE(root->getChildByName("pizza"), nullptr);
    EXPECT_LT(root->getChildByName("pizza")->y(), 0); // the pizza drops in from above the stage
    root->gotoAndStop("loop");
    for (const char* name : {"pizza", "title", "languages", "playButton", "sparkles", "kitchen"})
        EXPECT_NE(root->getChildByName(name), nullptr) << name;
    auto* pizza = dynamic_cast<DisplayObjectContainer*>(root->getChildByName("pizza"));
    ASSERT_NE(pizza, nullptr);
    EXPECT_NE(pizza->getChildByName("eyes"), nullptr);
    // The stage is 1024 wide: the pizza stands in the middle, fully on stage.
    Rectangle onStage = pizza->getBounds(root.get());
    EXPECT_NEAR(onStage.x + onStage.width / 2, 512, 8);
    EXPECT_GT(onStage.y, 0);
    EXPECT_LT(onStage.bottom(), 680);
}

} // namespace
} // namespace rt
