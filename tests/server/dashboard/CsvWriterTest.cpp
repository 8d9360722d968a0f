/*
 * Checks the text CsvWriter produces for single cells, for typed rows and for a reader that goes
 * away. The writer collects cells in a buffer and passes it to a callback, whose false result ends
 * the output; the tests use such callbacks to gather the text or to count the calls.
 */
#include "server/dashboard/csv/CsvWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace server {
namespace {

TEST(CsvWriterTest, CellsAreQuotedWhenTheyHoldSeparatorsAndNeutralisedWhenTheyLookLikeFormulas) {
    struct Case {
        std::string text;
        std::string written;
    };
    // A guarded cell gets its apostrophe inside the quotes, and inner quotes are doubled. "-5" is
    // a whole number and stays bare, while "--5" and "-." are not numbers and are guarded.
    const std::vector<Case> cases = {
        {"sam", "sam"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=1+1", "\"'=1+1\""},
        {"+44 7700", "\"'+44 7700\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\t=cmd", "\"'\t=cmd\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"a=b", "a=b"},
        // After spaces a formula still runs; a lone "-" (no group) and plain numbers are data.
        {"  =1+1", "\"'  =1+1\""},
        {" \t=cmd", "\"' \t=cmd\""},
        {"\r=cmd", "\"'\r=cmd\""},
        {"-", "-"},
        {"-5", "-5"},
        {"+3.25", "+3.25"},
        {"-1e-3", "-1e-3"},
        {" -12", " -12"},
        {"-", "-"},
        {"--5", "\"'--5\""},
        {"-.", "\"'-.\""},
        {"   ", "   "},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvWriter::Cell(c.text), c.written) << c.text;
}

TEST(CsvWriterTest, NumbersStayNumbersBooleansAreOneAndZeroAndRowsEndInCrLf) {
    std::string out;
    CsvWriter csv([&](std::string_view text) {
        out += text;
        return true;
    });
    // Widened to double this float would read -0.30000001192..., so the expected -0.3 needs the
    // float's own shortest digits.
    csv.Number(-0.3f);
    csv.Number(812.35f);
    csv.Integer(-4);
    csv.Boolean(true);
    csv.Text("-x");
    csv.EndRow();
    csv.Boolean(false);
    // A value that is not a number leaves its cell empty, but the comma stays so that later
    // columns keep their place.
    csv.Number(std::numeric_limits<double>::quiet_NaN());
    csv.Text("end");
    csv.EndRow();
    ASSERT_TRUE(csv.Flush());
    EXPECT_EQ(out, "-0.3,812.35,-4,1,\"'-x\"\r\n0,,end\r\n");
}

TEST(CsvWriterTest, DrainsWheneverTheBufferFillsAndStopsOnceTheReaderIsGone) {
    std::vector<std::size_t> drained;
    int calls = 0;
    CsvWriter csv(
        [&](std::string_view text) {
            drained.push_back(text.size());
            return ++calls < 3;
        },
        100);
    // Each row is 42 characters with its line end, so 100 rows are far more than three drains need
    // and the loop ends through Ok().
    for (int row = 0; row < 100 && csv.Ok(); ++row) {
        csv.Text("0123456789012345678901234567890123456789");
        csv.EndRow();
    }
    EXPECT_FALSE(csv.Ok());
    ASSERT_EQ(drained.size(), 3u);
    for (std::size_t size : drained) EXPECT_LT(size, 200u);
    // After the refusal even Flush must not call the reader again, so the number of drains stays
    // at three.
    EXPECT_FALSE(csv.Flush());
    EXPECT_EQ(drained.size(), 3u);
}

}  // namespace
}  // namespace server
