/*
 * Checks LocCase::apply against a table of mode, text and expected result, with accented and
 * Cyrillic letters among the inputs.
 */
#include "localization/LocCase.h"

#include <gtest/gtest.h>

using game::LocCase;

namespace {

TEST(LocCase, AppliesEachModeToUnicodeText) {
    struct Case {
        const char* mode;
        const char* text;
        const char* shown;
    };
    // Both first-letter modes pass over leading spaces and keep their number, so "  öffnen jetzt"
    // gets its capital on the third character. A mode that is not known returns the text
    // unchanged.
    const Case cases[] = {
        {LocCase::CASE_UP, "больше игр", "БОЛЬШЕ ИГР"},
        {LocCase::CASE_UP, "!!!IDS_X!!!", "!!!IDS_X!!!"},
        {LocCase::CASE_LOW, "Mehr Spiele", "mehr spiele"},
        {LocCase::CASE_NO, "mEhr", "mEhr"},
        {LocCase::CASE_UP_FIRST_ALL, "más  juegos nUEVOS", "Más  Juegos NUEVOS"}, // other letters kept
        {LocCase::CASE_UP_FIRST_ALL, " élan vital", " Élan Vital"},
        {LocCase::CASE_UP_FIRST, "plus de jeux", "Plus de jeux"},
        {LocCase::CASE_UP_FIRST, "  öffnen jetzt", "  Öffnen jetzt"},
        {"somethingElse", "more games", "more games"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocCase::apply(c.text, c.mode), c.shown) << c.mode << " " << c.text;
}

} // namespace
