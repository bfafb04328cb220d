#pragma once

#include "localization/LocCase.h"
#include "localization/LocLanguage.h"
#include "localization/LocalizationDictionary.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/text/TextFormat.h"

namespace rt {
class TextField;
} // namespace rt

namespace game {

// A localization with languages to choose from and text fitting: it chooses a language by itself (the stored
// choice, else the device's language, else the first registered) and writes localized texts into the art's text
// fields, shrinking the font until a text fits its field's box in a given number of lines. Every field it writes
// is remembered (weakly, so a field that is gone drops out), so that a change of language rewrites them all, each
// centred again on the centre line remembered when it was first written.
class LocalizationQuil : public LocalizationDictionary {
public:
    // The case modes of locText (see LocCase).
    static constexpr const char* CASE_UP = LocCase::CASE_UP;
    static constexpr const char* CASE_LOW = LocCase::CASE_LOW;
    static constexpr const char* CASE_NO = LocCase::CASE_NO;
    static constexpr const char* CASE_UP_FIRST_ALL = LocCase::CASE_UP_FIRST_ALL;
    static constexpr const char* CASE_UP_FIRST = LocCase::CASE_UP_FIRST;
    // Added to measured widths by the line counter.
    static constexpr int WIDTH_MARGIN = 0;
    // The local store, and its property, that keep the `short` code of the last chosen language.
    static constexpr const char* STORE_NAME = "localization";
    static constexpr const char* STORE_PROPERTY = "loc";

    // The line count and alignment name are accepted for callers that pass them and have no effect.
    explicit LocalizationQuil(int lineCount = 3, const std::string& alignment = "menuAlignmentCenter");
    ~LocalizationQuil() override;

    // Registers a language from its language file asset's bytes, a label, its code and its own name.
    void addLanguage(const std::vector<uint8_t>& asset, const std::string& iconLabel, const std::string& shortCode,
                     const std::string& longName);
    // The registered languages, in registration order.
    const std::vector<LocLanguage>& languages() const { return m_arrLang; }
    // The current language, or null before one is chosen.
    const LocLanguage* langNow() const;

    // Chooses a language (stored code, else the device's language, else the first registered) and applies it.
    void loadCookiesOrUseOSlangOrSetDefault();
    // Makes the registered language at that index current: stores its code, reads its texts, rewrites every
    // remembered field and calls changeLangEvent.
    void changeLang(size_t index);

    // Writes the text of a key into a field in a case mode, fitted into at most maxLines lines and centred again on
    // the field's centre line. The first call for a field remembers its arguments; later calls (and rewrites after
    // a change of language) use the remembered ones.
    void locText(const std::shared_ptr<rt::TextField>& field, const std::string& key, int maxLines = 3,
                 bool remember = true, const std::string& caseMode = CASE_NO, bool recentre = true);
    // Writes a given text into a field in bold, shrinking the size from one below `size` + 1 (size -1: the field's
    // own) until it fits the field's box in maxLines lines, then applies the language's size change and centres the
    // field again. The first direct call for a field remembers its centre line, line limit, start size and recentre
    // flag; later calls use those.
    void writeInArea(const std::shared_ptr<rt::TextField>& field, const std::string& text, int maxLines = 1,
                     int size = -1, bool recentre = true, bool remember = true, bool fromLocText = false);
    // Breaks the field's text into lines no wider than the field (at the last space before a character that
    // overflows; inside a word, dropping that character and adding 1000 to force a smaller size) and returns the
    // number of lines. The field keeps the broken text in the format.
    int claclLen(rt::TextField& field, const rt::TextFormat& format);

    // Rewrites every field written by locText with its remembered values, then the fields of redrawAreas.
    void redrawTextFieldsText();
    // Fits the current text of every field written directly by writeInArea again, with its remembered values.
    void redrawAreas();
    // The font size change of the current language ("SV" -2, "FR" and "PL" -1, others 0).
    int sizeAdditive() const;
    // The code of the current language ("TR"), empty before one is chosen; case mappings follow its rules.
    std::string language() const;
    // Whether the current language is written from right to left. Fields the localization writes then take their
    // authored alignment mirrored (a left-aligned field is aligned right, and back when the language changes).
    bool rightToLeft() const;

    // The text of a key as it is shown: the dictionary's text in the case mode, by the current language's rules;
    // "!!!" + key + "!!!" when no dictionary has it.
    std::string shownText(const std::string& key, const std::string& caseMode = CASE_NO) const;
    // The text with its count placeholder "{n}" replaced by the number (a countdown's seconds).
    static std::string withCount(std::string text, int count);
    // Where a text's count goes.
    static constexpr const char* COUNT_PLACEHOLDER = "{n}";

    // Called after every change of language.
    std::function<void()> changeLangEvent;

private:
    struct TextParams {
        std::string key;
        int centre;
        int maxLines;
        std::string caseMode;
        int startSize;
        bool recentre;
    };
    struct AreaParams {
        std::string text;
        double centre;
        int maxLines;
        int startSize;
        bool recentre;
    };
    template <class Params> struct Remembered {
        std::weak_ptr<rt::TextField> field;
        std::optional<Params> params;
    };
    using TextEntry = Remembered<TextParams>;
    using AreaEntry = Remembered<AreaParams>;

    // The stored code, else the device's language code with its region ("pt-BR").
    std::string codeToChoose() const;
    void storeChoice(const std::string& code) const;
    // The fitting loop of writeInArea; returns the size it ended on (before the language's size change).
    int shrinkToFit(rt::TextField& field, const std::string& text, rt::TextFormat& format, int startSize, int maxLines,
                    int boxWidth, int boxHeight);
    // claclLen that stops breaking once the count exceeds `limit`; the count it then gives is above `limit` but
    // may be lower than the full count.
    int countLines(rt::TextField& field, const rt::TextFormat& format, int limit);
    int measuredWidth(const rt::TextField& field) const;
    // The measured width of one line of text alone in the field (which then holds it) in the format.
    int lineWidth(rt::TextField& field, const rt::TextFormat& format, const std::string& line) const;
    // The field's horizontal scale on screen divided by its vertical one.
    static double screenRatio(const rt::TextField& field);
    // The field's font size (of its text, else of its default format).
    static double fontSize(const rt::TextField& field);
    static void centreOn(rt::TextField& field, double centre);

    template <class Entry> static Entry* find(std::vector<Entry>& list, const std::shared_ptr<rt::TextField>& field);
    // Aligns the format as the field was authored, mirrored for a right-to-left language.
    void alignForReading(const std::shared_ptr<rt::TextField>& field, rt::TextFormat& format);

    std::vector<LocLanguage> m_arrLang;
    std::optional<size_t> m_langNow;
    std::map<std::string, int> m_langSizeAdditive;
    // Widths are measured 10 % wider for fields squeezed to 75 % or 80 % of their height's scale.
    double m_dSclX = 1;
    std::vector<TextEntry> m_redrawList;
    std::vector<AreaEntry> m_redrawListAreas;
    // The alignment of every field written, as it was before the first writing.
    std::vector<Remembered<rt::TextAlign>> m_authoredAlign;
};

} // namespace game
