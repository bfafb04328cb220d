#include "InstallLayout.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using pizza::InstallLayout;

namespace {

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
}

// A prefix laid out as the install rules lay it out (PREFIX/bin, PREFIX/share/...), and a source tree and a build
// tree beside it.
struct InstallLayoutTest : ::testing::Test {
    rt::test::TempFolder tmp;
    fs::path prefix = tmp.path / "opt/games", source = tmp.path / "src/assets",
             buildIcon = tmp.path / "build/icons/64x64/pizza-chef.png";
    InstallLayout installed{prefix / "bin", source, buildIcon};
};

TEST_F(InstallLayoutTest, InstalledArtBesideTheProgramWinsOverTheSourceTree) {
    touch(source / "library.json");
    EXPECT_EQ(installed.assets(), source); // nothing installed yet: the build tree's fallback
    touch(prefix / "share/pizza-chef/library.json");
    EXPECT_EQ(installed.assets(), prefix / "share/pizza-chef");
    EXPECT_EQ(installed.assetCandidates(), (std::vector<fs::path>{prefix / "share/pizza-chef", source}));
}

TEST_F(InstallLayoutTest, AFolderWithoutALibraryIsNoArt) {
    fs::create_directories(prefix / "share/pizza-chef");
    fs::create_directories(source);
    EXPECT_EQ(installed.assets(), std::nullopt);
    // A program whose own folder is unknown still finds the source tree's art.
    touch(source / "library.json");
    EXPECT_EQ(InstallLayout({}, source, buildIcon).assets(), source);
    EXPECT_EQ(InstallLayout({}, source, buildIcon).assetCandidates(), std::vector<fs::path>{source});
}

TEST_F(InstallLayoutTest, WindowIconFromTheIconThemeElseTheBuildTree) {
    EXPECT_EQ(installed.windowIcon(), std::nullopt);
    touch(buildIcon);
    EXPECT_EQ(installed.windowIcon(), buildIcon);
    touch(prefix / "share/icons/hicolor/64x64/apps/pizza-chef.png");
    EXPECT_EQ(installed.windowIcon(), prefix / "share/icons/hicolor/64x64/apps/pizza-chef.png");
}

// The program under test is the test binary itself; it lies in the build tree, so it finds the source tree's art.
TEST(InstallLayout, ThisProgramInItsBuildTreeFindsTheSourceTreesArt) {
    EXPECT_EQ(InstallLayout::ofThisProgram().assets(), fs::path(PIZZA_SOURCE_DIR) / "assets");
}

} // namespace
