#pragma once

#include "support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rt::test {

// A temporary assets folder that a test fills with library files; removed when the test ends.
class ArtFolder {
public:
    const std::filesystem::path& dir() const { return m_folder.path; }

    void write(const std::string& relative, const std::string& text) const {
        write(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        auto path = dir() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The common case: one symbol file with the given symbols (a JSON list body), indexed with a root.
    void writeLibrary(const std::string& symbolsJson, const std::string& root = "") const {
        write("library.json", "{\"root\": \"" + root +
                                  "\", \"symbols\": [\"symbols/main.json\"], "
                                  "\"sounds\": \"sounds\", \"bytes\": \"bytes\"}");
        write("symbols/main.json", "{\"symbols\": [" + symbolsJson + "]}");
    }

private:
    TempFolder m_folder{"pizza-art"};
};

} // namespace rt::test
