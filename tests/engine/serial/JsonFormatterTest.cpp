/*
 * Checks the exact text JsonFormatter::Format makes. It differs from EngineJson in writing
 * enumerations by name and floats with at most seven significant digits. SampleParcel builds a
 * filled-in record that some tests alter before formatting, while others start from default
 * records.
 */
#include "engine/serial/JsonFormatter.h"

#include "tests/engine/serial/SerialTestRecords.h"

#include <gtest/gtest.h>

#include <limits>

using engine::serial::JsonFormatter;
using namespace serialtest;

namespace {

// box keeps its default, which the expected texts show as "parcels". Each call builds a new
// parcel, so a test may change its copy freely.
Parcel SampleParcel() {
    Label label;
    label.who = "sam";
    label.when = "03/14/2025 09:26:53.589";
    label.where = "ABC123&G7";
    label.team = "A";
    label.device = "d41f0c6a9e";
    label.content = Sample{"E1", "0", "Hard", 612.5f, "Shapes", true, false, 16};
    Parcel push;
    push.label = label;
    return push;
}

}  // namespace

TEST(JsonFormatter, WritesABaseKindFieldWithTheFieldsOfTheKindItHolds) {
    EXPECT_EQ(JsonFormatter::Format(SampleParcel()),
              R"({"box":"parcels","label":{"who":"sam","when":"03/14/2025 09:26:53.589",)"
              R"("where":"ABC123&G7","team":"A","device":"d41f0c6a9e","content":{"group":"E1",)"
              R"("round":"0","kind":"Hard","seconds":612.5,"colour":"Shapes","lit":true,)"
              R"("pressed":false,"count":16}}})");

    Parcel scored = SampleParcel();
    // The text carries no tag for the kind that content holds; swapping the Sample for a Score
    // just changes which member names appear.
    scored.label->content = Score{"IAT", "1", "2", -0.7534219f};
    const std::string text = JsonFormatter::Format(scored);
    EXPECT_NE(text.find(R"("content":{"group":"IAT","round":"1","kind":"2","value":-0.7534219}})"),
              std::string::npos)
        << text;
}

TEST(JsonFormatter, WritesAbsentValuesAsNull) {
    Parcel push;
    EXPECT_EQ(JsonFormatter::Format(push), R"({"box":"parcels","label":null})");
    // In a label that is present but default, who and content hold nothing and become null, while
    // the plain strings become empty strings.
    push.label = Label{};
    EXPECT_EQ(JsonFormatter::Format(push), R"({"box":"parcels","label":{"who":null,"when":"","where":"",)"
                                           R"("team":"","device":"","content":null}})");
}

TEST(JsonFormatter, WritesEnumerationsByName) {
    EXPECT_EQ(JsonFormatter::Format(Day{734.25f, true, 1, 0, 1, Weather::Snowy}),
              R"({"seconds":734.25,"outdoor":true,"order":1,"same":0,"right":1,"kind":"Snowy"})");
    // 7 has no name in Colour, so its number is written, still as a string.
    EXPECT_EQ(JsonFormatter::Format(serialtest::Reading{1, static_cast<Colour>(7), false, false, 0}),
              R"({"seconds":1,"colour":"7","lit":false,"pressed":false,"count":0})");
}

TEST(JsonFormatter, FloatsUseTheGeneralFormWithSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // The exponent form starts at ten million and below 0.0001: 9999999 stays plain, 10000000
    // becomes 1E+07 and 0.00009999 becomes 9.999E-05. 12345678 has eight digits, so it is rounded
    // to 1.234568E+07. Negative zero loses its sign.
    const Case cases[] = {
        {0.7534219f, "0.7534219"}, {12.5f, "12.5"}, {0.0f, "0"}, {-0.0f, "0"},
        {0.00001f, "1E-05"}, {0.0001f, "0.0001"}, {0.00009999f, "9.999E-05"},
        {12345678.0f, "1.234568E+07"}, {10000000.0f, "1E+07"}, {9999999.0f, "9999999"},
        {612.5f, "612.5"}, {0.1f, "0.1"}, {-1.5e-7f, "-1.5E-07"}, {3.4e38f, "3.4E+38"},
        {1.0f / 3.0f, "0.3333333"}, {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        Score record;
        record.value = c.value;
        const std::string text = JsonFormatter::Format(record);
        // value is the last field, so only the number and the closing brace follow the last colon.
        EXPECT_EQ(text.substr(text.rfind(':') + 1), std::string(c.text) + "}") << c.text;
    }
}

TEST(JsonFormatter, EscapesStringsSoANameWithAQuoteStaysValid) {
    Parcel push = SampleParcel();
    push.label->who = "sam \"the\" \\ man\n";
    const std::string text = JsonFormatter::Format(push);
    EXPECT_NE(text.find(R"("who":"sam \"the\" \\ man\n")"), std::string::npos) << text;
}
