#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One language the localization knows: the text of its language file and the names it is chosen and shown by.
// `short` and `long` are C++ keywords, so those two fields carry a trailing underscore.
struct LocLanguage {
    // The whole text of the language file, byte-order mark removed.
    std::string strFile;
    // A short label of the language and region ("en_us", "es_mx").
    std::string iconLabel;
    // The two-letter upper-case code the language is chosen and stored by ("EN", "PT").
    std::string short_;
    // The language's name in itself ("deutsch").
    std::string long_;

    // Whether the language is written from right to left: its own name starts, at its first letter, in a script
    // written that way (Arabic, Hebrew and their neighbours).
    bool rightToLeft() const;

    // The text of a language file asset: its bytes as UTF-8, a leading byte-order mark (EF BB BF) skipped.
    static std::string textOfFile(const std::vector<uint8_t>& bytes);
};

} // namespace game
