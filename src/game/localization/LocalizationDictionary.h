#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The texts of one language, parsed from a language file into a map from key to text, with an optional reserve
// dictionary (English) that answers for keys the language lacks.
//
// A language file is UTF-8 whose lines end in CR LF. A text line is a key, "=", and the value up to the line's end
// ("IDS_TR_NEW=New"); a "\" in a value stands for a line break. Lines of 4 characters or fewer (CR included) and
// lines starting with "/" (comments) or a space are skipped. Every kept line loses its last character, the CR,
// which is why every file ends with a comment line that keeps the last text line terminated.
class LocalizationDictionary {
public:
    // The prefix of every diagnostic the localization writes.
    static constexpr const char* errMsg = "[!!!LOCALISATION ERROR!!!] ";

    LocalizationDictionary();
    virtual ~LocalizationDictionary();
    LocalizationDictionary(const LocalizationDictionary&) = delete;
    LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

    // The text of a key; a key missing (or empty) here is reported and asked of the reserve dictionary. None when
    // no dictionary has it; without a reserve, an empty entry gives the empty text.
    std::optional<std::string> getTxt(const std::string& key) const;
    // Fills the reserve dictionary (made on first use) from a language file asset's bytes.
    void setReserveDictionary(const std::vector<uint8_t>& asset);

protected:
    // Replaces every entry with the texts of a language file's text (byte-order mark already removed).
    void parseAndFillDic(std::string_view text);

private:
    // Enters the text line numbered `number` (from 1), or reports it when it has no "=".
    void parseLine(std::string_view line, int number);

    std::map<std::string, std::string> m_dic;
    std::unique_ptr<LocalizationDictionary> m_reserveDictionary;
};

} // namespace game
