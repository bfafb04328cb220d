#pragma once

#include <string>
#include <string_view>

namespace rt {

// Upper and lower case of UTF-8 text by Unicode's rules and the rules of a language: Turkish and Azerbaijani keep
// the dot of their i apart ("i" upper-cases to "İ", "I" lower-cases to "ı"); every other language follows Unicode's
// default mappings (Cyrillic, Greek, "ß" to "SS"). The language is a code such as "tr", "TR" or "tr-TR"; empty means
// no language in particular. The mapping never depends on the process's locale settings.
//
// Not for identifiers, tags or file names: those are compared in ASCII, where a Turkish rule would be wrong.
class TextCase {
public:
    // The text in upper case for readers of that language.
    static std::string upper(std::string_view text, std::string_view language);
    // The text in lower case for readers of that language.
    static std::string lower(std::string_view text, std::string_view language);
    // One code point in upper case (title-case letters map to their upper case); the languages as above.
    static char32_t upper(char32_t codePoint, std::string_view language);

private:
    // Whether the language writes a dotted and a dotless i as two letters.
    static bool dotsTheI(std::string_view language);
};

} // namespace rt
