#pragma once

#include "localization/LocalizationQuil.h"

namespace game {

// The publisher service's localization: the texts of the more-games screen and the promotion banner in 27
// languages. One per run, made on first use: it registers the languages, chooses one and takes English as the
// reserve for keys a language lacks.
class LocQUILLORA : public LocalizationQuil {
public:
    // The keys of the service's texts.
    static constexpr const char* IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES"; // the title "more games"
    static constexpr const char* IDS_TR_INSTALL = "IDS_TR_INSTALL";       // the install label of a game's row
    static constexpr const char* IDS_TR_NEW = "IDS_TR_NEW";               // the badge of a featured game
    // Where the language files lie among the bytes assets ("lang/LocQUILLORA_EN.txt").
    static constexpr const char* LANG_FOLDER = "lang/";

    // The run's instance, made on first use.
    static LocQUILLORA& INS();
    static LocQUILLORA& instance() { return INS(); }

    // Registers the languages from the art library's language files, chooses one and sets the reserve. Use INS().
    LocQUILLORA();

private:
    // The bytes of a language file asset; empty, with a diagnostic, when the library lacks it.
    static std::vector<uint8_t> languageFile(const std::string& asset);
};

} // namespace game
