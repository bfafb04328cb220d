/*
 * Loads the project's real assets folder and builds each symbol it lists, so art that cannot be
 * built fails here under its own name. The library is handed to the runtime before anything is
 * created.
 */
#include "runtime/library/Library.h"

#include "runtime/run/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rt {
namespace {

// The build supplies the source folder, so the path does not depend on where the test is started.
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

TEST(LibraryAssets, TheRootIsTheGamesRootClip) {
    Runtime runtime;
    auto library = Library::load(assetsDir());
    runtime.setSymbols(library.get());
    EXPECT_EQ(library->rootSymbol(), "GameRoot");
    auto root = library->createAs<MovieClip>(library->rootSymbol());
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->getChildByName("bar_content"), nullptr); // frame 1 is the preloader
}

} // namespace
} // namespace rt
