#pragma once

#include "localization/LocalizationQuil.h"

namespace game {

// The game's localization: the texts of the publisher service's screens (the more-games screen and the promotion
// banner) and of the game's own screens (the leave and resume screen, the ad loading screen, the rating prompt, the
// desktop stand-ins' ads and dialogs) in 27 languages. One per run, made on first use: it registers the languages,
// chooses one and takes English as the reserve for keys a language lacks.
class LocQUILLORA : public LocalizationQuil {
public:
    // The keys of the service's texts.
    static constexpr const char* IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES"; // the title "more games"
    static constexpr const char* IDS_TR_INSTALL = "IDS_TR_INSTALL";       // the install label of a game's row
    static constexpr const char* IDS_TR_NEW = "IDS_TR_NEW";               // the badge of a featured game
    // The keys of the game's own screens. The leave prompt: its question and its two buttons.
    static constexpr const char* IDS_TR_LEAVE_KITCHEN = "IDS_TR_LEAVE_KITCHEN";
    static constexpr const char* IDS_TR_YES = "IDS_TR_YES";
    static constexpr const char* IDS_TR_NO = "IDS_TR_NO";
    // The resume panel: its title and the hint to tap.
    static constexpr const char* IDS_TR_PAUSED = "IDS_TR_PAUSED";
    static constexpr const char* IDS_TR_TAP_TO_RESUME = "IDS_TR_TAP_TO_RESUME";
    // The ad loading screen.
    static constexpr const char* IDS_TR_LOADING = "IDS_TR_LOADING";
    // The desktop stand-in ads: the test ad's title, its closing countdown, the rewarded video's countdown and its
    // end (the countdowns hold COUNT_PLACEHOLDER). The rating prompt's keys are RateBoxExample's.
    static constexpr const char* IDS_TR_TEST_AD = "IDS_TR_TEST_AD";
    static constexpr const char* IDS_TR_AD_CLOSES_IN = "IDS_TR_AD_CLOSES_IN";
    static constexpr const char* IDS_TR_PRIZE_IN = "IDS_TR_PRIZE_IN";
    static constexpr const char* IDS_TR_PRIZE_WON = "IDS_TR_PRIZE_WON";
    // The title of the good-job panel that ends a cooking step (the pause panel's is IDS_TR_PAUSED).
    static constexpr const char* IDS_TR_GOOD_JOB = "IDS_TR_GOOD_JOB";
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
