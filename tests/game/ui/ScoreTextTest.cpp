/*
 * Pins how FormatScore writes a number with two decimals, where the float and double forms round
 * from different values.
 */
#include "game/ui/ScoreText.h"

#include <gtest/gtest.h>

using game::FormatScore;

namespace {

TEST(ScoreText, FloatsRoundTheirShortDecimalFormHalfAwayFromZero) {
    // 812.345f is stored as 812.344970703125 yet gives 812.35, and 12345678 keeps only seven
    // significant digits. Results that round to zero lose their minus sign.
    const std::pair<float, const char*> cases[] = {
        {0.125f, "0.13"},     {812.345f, "812.35"}, {-0.4f, "-0.40"},      {0.0f, "0.00"},
        {-0.0f, "0.00"},      {-0.004f, "0.00"},    {-0.005f, "-0.01"},    {2.675f, "2.68"},
        {999.995f, "1000.00"}, {1234567.0f, "1234567.00"}, {1.0e-7f, "0.00"}, {12345678.0f, "12345680.00"},
        {612.5f, "612.50"},   {-2.5e-3f, "0.00"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(FormatScore(value), expected) << value;
}

TEST(ScoreText, DoublesRoundTheirExactValue) {
    // 2.675 is stored as 2.67499999999999982236431605997495353221893310546875.
    EXPECT_EQ(FormatScore(2.675), "2.67");
    // 0.125 is exact in binary, a true tie, and goes up.
    EXPECT_EQ(FormatScore(0.125), "0.13");
    EXPECT_EQ(FormatScore(-0.001), "0.00");
    EXPECT_EQ(FormatScore(-1.005), "-1.00");
    EXPECT_EQ(FormatScore(99.995000000001), "100.00");
}

}  // namespace
