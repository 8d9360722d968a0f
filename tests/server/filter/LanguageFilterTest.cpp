/*
 * Checks that the language filter counts listed words in a text as whole words, whatever their
 * case and with digits or signs standing in for letters. Small lists made in the tests pin down
 * the matching rules, and the shipped file is then loaded to show that it parses and obeys them.
 */
#include "server/filter/LanguageFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageFilterTest, WholeWordsAreMatchedThroughCaseAndLetterSwaps) {
    const server::LanguageFilter filter({"shit", "crap", "ass"});
    struct Case {
        const char* text;
        int flagged;
    } cases[] = {
        {"sam", 0},
        {"Scunthorpe", 0},          // a clean word that holds a listed one
        {"classic", 0},             // "ass" inside a word
        {"shit", 1},
        {"SHIT", 1},
        {"5h1t", 1},                // 5/s, 1/i
        {"cr@p", 1},                // @/a
        {"a$$", 1},                 // $/s
        {"cr4p", 1},                // 4/a
        {"sh1t_head", 1},           // "_" ends a word
        {"crap crap", 2},
        {"shitty", 0},              // not listed itself
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(filter.FlaggedCount(c.text), c.flagged) << c.text;
}

TEST(LanguageFilterTest, WordsAddedBesideTheListCountTooAndAreNormalizedAlike) {
    const server::LanguageFilter filter({"shit"});
    // The look-alike may stand in the text or in the added word: both sides are brought to one
    // form before they are compared, so t0ad and Toad meet either way.
    EXPECT_EQ(filter.FlaggedCount("t0ad", {"Toad"}), 1);
    EXPECT_EQ(filter.FlaggedCount("toad", {"t0ad"}), 1);
    EXPECT_EQ(filter.FlaggedCount("toads", {"toad"}), 0);
}

TEST(LanguageFilterTest, TheShippedListLoadsAndFlagsItsWords) {
    auto filter = server::LanguageFilter::FromFile(server::LanguageFilter::ShippedListPath());
    ASSERT_TRUE(filter.Ok()) << filter.ErrorMessage();
    EXPECT_GT(filter->ShippedWords().size(), 20u);
    EXPECT_EQ(filter->ShippedWords().count("#"), 0u);  // comments are not words
    EXPECT_EQ(filter->FlaggedCount("fuck"), 1);
    // Place names that contain listed words inside longer ones, which must pass with the full list
    // too.
    EXPECT_EQ(filter->FlaggedCount("Scunthorpe Penistone Cockburnspath"), 0);
}

}  // namespace
