#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The consent engine's own files, in the folder "privacyPolicyKestrova" of the app storage directory, each one
// length-prefixed text ("agree.ptx", "privacypolicy.ptx").
class PrivacyFiles {
public:
    static constexpr const char* DIRECTORY = "privacyPolicyKestrova";
    static constexpr const char* AGREE_FILE = "agree.ptx";
    static constexpr const char* POLICY_FILE = "privacypolicy.ptx";

    // The file's path in the folder.
    static std::filesystem::path pathOf(const std::string& file);
    // The text of the file: empty when it is missing, none when it cannot be read.
    static std::optional<std::string> read(const std::string& file);
    // Replaces the file with the text (making the folder); false when that failed.
    static bool write(const std::string& file, const std::string& text);
};

} // namespace game
