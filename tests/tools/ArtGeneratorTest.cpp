#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Runs a generator's --check and expects it to pass, showing what it printed otherwise.
void expectUpToDate(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
}

// The generated art is checked in; this fails when it differs from what tools/art/make-art makes now, so a
// hand edit of a generated file or a generator change without regenerating cannot land unnoticed.
TEST(ArtGenerator, CheckedInGeneratedArtIsUpToDate) {
    std::filesystem::path source(PIZZA_SOURCE_DIR);
    expectUpToDate("python3 '" + (source / "tools/art/make-art").string() + "' --check --assets '" +
                   (source / "assets").string() + "'");
}

// The desktop icon is drawn from the art library; a change of the finished pizza without a new icon fails here.
TEST(ArtGenerator, DesktopIconIsDrawnFromTheCurrentArt) {
    std::filesystem::path source(PIZZA_SOURCE_DIR);
    expectUpToDate("python3 '" + (source / "tools/icons/make-icon").string() + "' --check");
}

} // namespace
