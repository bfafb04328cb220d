#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The generated art is checked in; this fails when it differs from what tools/art/make-art makes now, so a
// hand edit of a generated file or a generator change without regenerating cannot land unnoticed.
TEST(ArtGenerator, CheckedInGeneratedArtIsUpToDate) {
    std::filesystem::path source(PIZZA_SOURCE_DIR);
    std::string command = "python3 '" + (source / "tools/art/make-art").string() + "' --check --assets '" +
                          (source / "assets").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
}

} // namespace
