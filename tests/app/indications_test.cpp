/*
 * Checks two lookups that build on each other: from an indication's text to its target text, and
 * from a target text to numeric INR bounds. Both compare the whole text exactly. A miss gives an
 * empty target in the first and falls back to 2 to 3 in the second. The literals are UTF-8, hence
 * QString::fromUtf8 before each lookup.
 */
#include "indications.h"

#include <gtest/gtest.h>

namespace {

TEST(Indications, EachIndicationShowsItsTargetText)
{
    const std::pair<const char*, const char*> expected[] = {
        {"Prévention de la thrombose veineuse", "INR entre 2 et 3"},
        {"Prévention des embolies systémiques", "INR entre 2 et 3"},
        {"Traitement d'une thrombose veineuse", "INR entre 2 et 3"},
        {"Traitement d'une embolie pulmonaire", "INR entre 2 et 3"},
        {"Prothèse valvulaire tissulaire", "INR entre 2 et 3"},
        {"Prothèse valvulaire mécanique", "INR entre 2,5 et 3,5 voire 4"},
        {"Embolies systémiques récidivantes", "INR entre 2,5 et 3,5"},
        {"Fibrillation auriculaire", "INR entre 2 et 3"},
        {"Cardiopathie valvulaire", "INR entre 2 et 3"},
        {"Infarctus du myocarde", "INR entre 2 et 3"},
    };
    // Sizes must match before the loop indexes both tables by the same position, so the order of
    // the entries is checked as well.
    ASSERT_EQ(Indications().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(Indications()[i].name, expected[i].first);
        EXPECT_EQ(TargetTextOf(QString::fromUtf8(expected[i].first)),
                  QString::fromUtf8(expected[i].second));
    }
}

TEST(Indications, ATextThatIsNoIndicationExactlyHasNoTarget)
{
    // Near misses: wrong case, missing accents, a trailing space, nothing at all, and the
    // beginning of a real name.
    for (const char* text : {"prothèse valvulaire mécanique", "Prothese valvulaire mecanique",
                             "Prothèse valvulaire mécanique ", "", "Fibrillation"})
        EXPECT_TRUE(TargetTextOf(QString::fromUtf8(text)).isEmpty()) << text;
}

TEST(TargetRange, OnlyTheTwoHigherTextsGiveTheHigherRange)
{
    // The bounds are not read out of the text: "INR entre 3 et 4,5" still gives 2 to 3, as do a
    // trailing space or a lower-case "inr".
    const std::tuple<const char*, double, double> cases[] = {
        {"INR entre 2,5 et 3,5", 2.5, 3.5},  {"INR entre 2,5 et 3,5 voire 4", 2.5, 3.5},
        {"INR entre 2 et 3", 2.0, 3.0},      {"", 2.0, 3.0},
        {"INR entre 2,5 et 3,5 ", 2.0, 3.0}, {"inr entre 2,5 et 3,5", 2.0, 3.0},
        {"INR entre 3 et 4,5", 2.0, 3.0},
    };
    for (const auto& [text, lower, upper] : cases) {
        const TargetRange range = TargetRangeOf(QString::fromUtf8(text));
        EXPECT_EQ(range.lower, lower) << text;
        EXPECT_EQ(range.upper, upper) << text;
    }
}

} // namespace
