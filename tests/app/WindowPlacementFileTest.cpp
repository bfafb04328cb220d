/*
 * Saves window placements to a file and loads them back, checking that a missing or malformed file
 * yields no placement and that a failed save returns false. The tests also write the file
 * directly, which pins down its text form: four whole numbers separated by whitespace.
 */
#include "WindowPlacementFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using pizza::WindowPlacementFile;
using Placement = rt::SdlWindow::Placement;

namespace {

TEST(WindowPlacementFile, KeepsThePlacementBetweenRuns) {
    rt::test::TempFolder tmp;
    WindowPlacementFile file = WindowPlacementFile::in(tmp.path / "app");
    EXPECT_EQ(file.load(), std::nullopt); // the first run: nothing kept yet
    ASSERT_TRUE(file.save({-40, 120, 800, 530}));
    EXPECT_EQ(file.load(), (Placement{-40, 120, 800, 530}));
    ASSERT_TRUE(file.save({10, 20, 1024, 680}));
    // A second object on the same folder must find the latest save, so the placement lives in the
    // file and not in the object.
    EXPECT_EQ(WindowPlacementFile::in(tmp.path / "app").load(), (Placement{10, 20, 1024, 680}));
}

TEST(WindowPlacementFile, MalformedFilesAreIgnored) {
    rt::test::TempFolder tmp;
    WindowPlacementFile file(tmp.path / "window-placement");
    // Positions may be negative, as -40 above shows, but a size must be above zero, and 99999 is
    // too large for either.
    const std::vector<std::string> malformed = {"",
                                                "10 20 800",
                                                "10 20 800 600 5",
                                                "a b c d",
                                                "10 20 0 600",
                                                "10 20 800 -1",
                                                "10 20 99999 600",
                                                "10 99999 800 600",
                                                "10.5 20 800 600",
                                                std::string(300, '1')};
    for (const std::string& text : malformed) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load reads it.
        std::ofstream(file.file(), std::ios::trunc) << text;
        EXPECT_EQ(file.load(), std::nullopt) << text;
    }
    std::ofstream(file.file(), std::ios::trunc) << "  5 6\n700 500 \n";
    EXPECT_EQ(file.load(), (Placement{5, 6, 700, 500}));
}

TEST(WindowPlacementFile, AnUnwritableFolderIsReported) {
    rt::test::TempFolder tmp;
    std::ofstream(tmp.path / "file") << "not a folder";
    EXPECT_FALSE(WindowPlacementFile::in(tmp.path / "file").save({0, 0, 100, 100}));
}

} // namespace
