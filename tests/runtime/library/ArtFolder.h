#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace rt::test {

// A temporary assets folder that a test fills with library files; removed when the test ends.
class ArtFolder {
public:
    ArtFolder() {
        std::random_device seed;
        m_dir = std::filesystem::temp_directory_path() / ("pizza-art-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(m_dir);
    }
    ~ArtFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    ArtFolder(const ArtFolder&) = delete;
    ArtFolder& operator=(const ArtFolder&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }

    void write(const std::string& relative, const std::string& text) const {
        write(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        auto path = m_dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The common case: one symbol file with the given symbols (a JSON list body), indexed with a root.
    void writeLibrary(const std::string& symbolsJson, const std::string& root = "") const {
        write("library.json", "{\"root\": \"" + root + "\", \"symbols\": [\"symbols/main.json\"], "
                              "\"sounds\": \"sounds\", \"bytes\": \"bytes\"}");
        write("symbols/main.json", "{\"symbols\": [" + symbolsJson + "]}");
    }

private:
    std::filesystem::path m_dir;
};

} // namespace rt::test
