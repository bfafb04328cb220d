#pragma once

#include <string>

namespace game {

// The letter-case modes a localized text can be shown in (the texts are the mode names callers pass).
class LocCase {
public:
    // All upper case.
    static constexpr const char* CASE_UP = "caseUp";
    // All lower case.
    static constexpr const char* CASE_LOW = "caseLow";
    // Unchanged.
    static constexpr const char* CASE_NO = "caseNo";
    // The first letter of every word upper case, the other letters as they are.
    static constexpr const char* CASE_UP_FIRST_ALL = "caseUpFirstAll";
    // The first letter of the first word upper case, the other letters as they are.
    static constexpr const char* CASE_UP_FIRST = "caseUpFirst";

    // The UTF-8 text in that mode for readers of the language (a code such as "TR": Turkish upper case gives "İ");
    // an unknown mode leaves it unchanged.
    static std::string apply(const std::string& text, const std::string& mode, const std::string& language = "");

private:
    // Upper-cases the characters that follow a space and are not spaces themselves (only the first with onlyFirst).
    static std::string upperAfterSpaces(const std::string& text, bool onlyFirst, const std::string& language);
};

} // namespace game
