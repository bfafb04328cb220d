#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The language files are checked in; this fails when they differ from what tools/lang/make-lang-files makes now,
// so a hand edit (an editor that drops the byte-order mark or the CR of a line end) cannot land unnoticed.
TEST(LangFileGenerator, CheckedInLanguageFilesAreUpToDate) {
    std::filesystem::path source(PIZZA_SOURCE_DIR);
    std::string command = "python3 '" + (source / "tools/lang/make-lang-files").string() + "' --check --assets '" +
                          (source / "assets").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
}

} // namespace
