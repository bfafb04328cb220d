/*
 * Registers a fixed table of languages with the localization as the object is built. The
 * constructor reads and adds each row's file, then has the language chosen, and last sets the
 * reserve dictionary from the table's first row. An absent file is traced and yields empty bytes,
 * so the remaining languages are still registered.
 */
#include "localization/LocQUILLORA.h"

#include "webgame/utils/Assets.h"

#include "runtime/core/Trace.h"
#include "runtime/run/Runtime.h"

namespace game {

namespace {

struct LanguageRow {
    // The file name without folder and extension; languageFile adds both.
    const char* asset;
    const char* iconLabel;
    const char* shortCode;
    const char* longName;
};

// In registration order, which the choice depends on: a code registered twice ("EN", "AR") chooses its later row.
constexpr LanguageRow kLanguages[] = {
    {"LocQUILLORA_EN", "en_us", "EN", "english"},   {"LocQUILLORA_UK", "en_uk", "EN", "english"},
    {"LocQUILLORA_RU", "ru", "RU", "русский"},      {"LocQUILLORA_FR", "fr", "FR", "français"},
    {"LocQUILLORA_AR", "es_ar", "AR", "español"},   {"LocQUILLORA_MX", "es_mx", "MX", "español"},
    {"LocQUILLORA_BR", "br", "BR", "português"},    {"LocQUILLORA_PT", "pt", "PT", "português"},
    {"LocQUILLORA_NL", "nl", "NL", "nederlands"},   {"LocQUILLORA_ZH", "zh", "ZH", "中文"},
    {"LocQUILLORA_DE", "de", "DE", "deutsch"},      {"LocQUILLORA_ES", "es", "ES", "español"},
    {"LocQUILLORA_IT", "it", "IT", "italiano"},     {"LocQUILLORA_JA", "ja", "JA", "日本語"},
    {"LocQUILLORA_PL", "pl", "PL", "język polski"}, {"LocQUILLORA_SV", "sv", "SV", "svenska"},
    {"LocQUILLORA_TR", "tr", "TR", "türkçe"},       {"LocQUILLORA_KO", "ko", "KO", "한국어"},
    {"LocQUILLORA_ARA", "ar", "AR", "العربية"},     {"LocQUILLORA_MS", "ms", "MS", "bahasa Melayu"},
    {"LocQUILLORA_TH", "th", "TH", "ไทย"},          {"LocQUILLORA_DA", "da", "DA", "dansk"},
    {"LocQUILLORA_FI", "fi", "FI", "suomi"},        {"LocQUILLORA_HU", "hu", "HU", "magyar"},
    {"LocQUILLORA_NB", "nb", "NB", "norsk bokmål"}, {"LocQUILLORA_HI", "hi", "HI", "हिन्दी, हिंदी"},
    {"LocQUILLORA_CS", "cs", "CS", "čeština"},
};

} // namespace

// The instance belongs to the current runtime, so one must exist before this is called.
LocQUILLORA& LocQUILLORA::INS() { return rt::Runtime::current()->singleton<LocQUILLORA>(); }

LocQUILLORA::LocQUILLORA() {
    for (const LanguageRow& row : kLanguages)
        addLanguage(languageFile(row.asset), row.iconLabel, row.shortCode, row.longName);
    // Comes after the loop because the choice is made among the languages already added.
    loadCookiesOrUseOSlangOrSetDefault();
    // Row 0 is "LocQUILLORA_EN"; putting another row first would change the reserve language.
    setReserveDictionary(languageFile(kLanguages[0].asset));
}

std::vector<uint8_t> LocQUILLORA::languageFile(const std::string& asset) {
    std::string name = std::string(LANG_FOLDER) + asset + ".txt";
    // The caller gets a copy, so the asset's own bytes stay untouched.
    if (const std::vector<uint8_t>* bytes = Assets::bytes(name)) return *bytes;
    rt::trace(std::string(errMsg) + "language file is absent: " + name);
    return {};
}

} // namespace game
