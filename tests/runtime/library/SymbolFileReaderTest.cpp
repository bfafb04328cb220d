#include "runtime/library/SymbolFileReader.h"

#include "runtime/library/ArtFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace rt {
namespace {

// Twelve symbol files, each with a few symbols named after it; files 4 and 9 are malformed.
std::vector<std::string> writeFiles(const test::ArtFolder& folder) {
    std::vector<std::string> files;
    for (int i = 1; i <= 12; ++i) {
        std::string file = "symbols/f" + std::to_string(i) + ".json";
        std::string symbols;
        for (int s = 1; s <= 3; ++s)
            symbols += std::string(s > 1 ? "," : "") + R"({"name": "S)" + std::to_string(i) + "_" + std::to_string(s) +
                       R"(", "kind": "shape", "draw": []})";
        folder.write(file, i == 4 || i == 9 ? "{\"symbols\": [" : "{\"symbols\": [" + symbols + "]}");
        files.push_back(file);
    }
    return files;
}

TEST(SymbolFileReader, HandsFilesOverInOrderAndStopsAtTheFirstBadOne) {
    test::ArtFolder folder;
    const std::vector<std::string> files = writeFiles(folder);
    for (unsigned workers : {1u, 2u, 8u}) {
        SCOPED_TRACE(workers);
        SymbolFileReader reader(folder.dir(), files, workers);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_EQ(reader.nextFile(), files[i - 1]);
            auto symbols = reader.next();
            ASSERT_EQ(symbols.size(), 3u);
            EXPECT_EQ(symbols[0]->name, "S" + std::to_string(i) + "_1");
            EXPECT_EQ(symbols[2]->name, "S" + std::to_string(i) + "_3");
        }
        // The fourth fails, whatever the workers met after it; the reader then goes with files still being read.
        try {
            reader.next();
            ADD_FAILURE() << "a malformed file was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("symbols/f4.json"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace rt
