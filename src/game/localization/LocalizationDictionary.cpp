#include "localization/LocalizationDictionary.h"

#include "localization/LocLanguage.h"

#include "runtime/core/Trace.h"

namespace game {

namespace {

// Lines are measured in characters (code points), not bytes, so that a short line in any script reads alike.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        if (!isContinuationByte(c)) ++count;
    return count;
}

// The text without its last character (normally the CR of the line end).
std::string_view withoutLastCharacter(std::string_view text) {
    if (text.empty()) return text;
    size_t end = text.size() - 1;
    while (end > 0 && isContinuationByte(text[end]))
        --end;
    return text.substr(0, end);
}

std::string withLineBreaks(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\\') c = '\n';
    return out;
}

} // namespace

LocalizationDictionary::LocalizationDictionary() = default;
LocalizationDictionary::~LocalizationDictionary() = default;

void LocalizationDictionary::parseAndFillDic(std::string_view text) {
    m_dic.clear();
    int number = 1;
    for (size_t start = 0; start <= text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        parseLine(text.substr(start, end - start), number);
        start = end + 1;
    }
}

void LocalizationDictionary::parseLine(std::string_view line, int number) {
    if (characterCount(line) <= 4 || line.front() == '/' || line.front() == ' ') return;
    size_t sign = line.find('=');
    if (sign == std::string_view::npos) {
        rt::trace(std::string(errMsg) + "sign '=' not exist in line:" + std::to_string(number));
        return;
    }
    std::string_view rest = line.substr(sign + 1);
    // The dropped last character is the line's; when "=" ends the line there is no value left to shorten.
    std::string_view value = rest.empty() ? rest : withoutLastCharacter(rest);
    m_dic[std::string(line.substr(0, sign))] = withLineBreaks(value);
}

std::optional<std::string> LocalizationDictionary::getTxt(const std::string& key) const {
    auto it = m_dic.find(key);
    if (it != m_dic.end() && !it->second.empty()) return it->second;
    rt::trace(std::string(errMsg) + "::getTxt text is absent: " + key);
    if (m_reserveDictionary) return m_reserveDictionary->getTxt(key);
    if (it != m_dic.end()) return it->second;
    return std::nullopt;
}

void LocalizationDictionary::setReserveDictionary(const std::vector<uint8_t>& asset) {
    if (!m_reserveDictionary) m_reserveDictionary = std::make_unique<LocalizationDictionary>();
    m_reserveDictionary->parseAndFillDic(LocLanguage::textOfFile(asset));
}

} // namespace game
