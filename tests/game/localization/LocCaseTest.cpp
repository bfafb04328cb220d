/*
 * Sends short texts in several languages through LocCase::apply, one table row at a time, and
 * compares the whole result, spaces included.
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
        // Left out where the result needs no language rule; "yeni" shows the difference, with YENİ
        // for TR and YENI for EN.
        const char* language = "";
    };
    // Leading and double spaces must survive, and the first-letter modes skip them to find the
    // letter to raise. A mode that is not known leaves the text as it is.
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
        // The language's own rules: a Turkish i keeps its dot in upper case, in every mode that upper-cases.
        {LocCase::CASE_UP, "yeni", "YENİ", "TR"},
        {LocCase::CASE_UP, "yeni", "YENI", "EN"},
        {LocCase::CASE_UP_FIRST, "istanbul ili", "İstanbul ili", "TR"},
        {LocCase::CASE_UP_FIRST_ALL, "istanbul ili", "İstanbul İli", "TR"},
        {LocCase::CASE_LOW, "KIRMIZI İP", "kırmızı ip", "TR"},
    };
    // A failed row does not stop the loop, so the message names its mode, text and language.
    for (const Case& c : cases)
        EXPECT_EQ(LocCase::apply(c.text, c.mode, c.language), c.shown) << c.mode << " " << c.text << " " << c.language;
}

} // namespace
