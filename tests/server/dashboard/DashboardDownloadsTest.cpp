/*
 * Downloads the CSV files of the fixed class over HTTP and checks headers, row counts and chosen
 * rows. SetUp adds a teacher and the class to a server and signs the client in, so a test starts
 * with a session. One student's nickname is a spreadsheet formula with quotes and a comma in it,
 * which tries the escaping in a whole download.
 */
#include "tests/server/dashboard/ClassData.h"
#include "tests/server/dashboard/DashboardClient.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using support::DashboardClient;
using support::DashboardServer;

// Splits at CR LF only, so a line feed alone inside a quoted cell does not break a row, and the
// final CR LF adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

class DashboardDownloadsTest : public testing::Test {
protected:
    void SetUp() override {
        dashboard.AddTeacher("ms.khan", "correct horse battery");
        classId = support::AddFixedClass(dashboard, "=HYPERLINK(\"http://evil\",\"x\")");
        ASSERT_EQ(client.SignIn("ms.khan", "correct horse battery")->status, 303);
    }

    std::string Path(const std::string& file) const {
        return "/dashboard/classes/" + std::to_string(classId) + "/" + file;
    }

    // Has to stand before client, whose initialiser asks it for the port; it is also destroyed
    // after client.
    DashboardServer dashboard;
    DashboardClient client{dashboard.Port()};
    server::RowId classId = 0;
};

TEST_F(DashboardDownloadsTest, TheRunFileHasOneRowPerRunWithEveryFieldAndNoFormulas) {
    auto answer = client.Get(Path("runs.csv"));
    ASSERT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_EQ(answer->get_header_value("Content-Disposition"),
              "attachment; filename=\"mindlab-SCI8-runs.csv\"");
    // The file comes in pieces with no length given beforehand; httplib joins them into body.
    EXPECT_EQ(answer->get_header_value("Transfer-Encoding"), "chunked");
    const auto lines = Lines(answer->body);
    ASSERT_EQ(lines.size(), 10u);  // the header and nine runs
    EXPECT_EQ(
        lines[0].rfind("run_id,portal_code,nickname,device_id,split_test,game_id,entry_time,received_at_utc,"
                       "experiment_name,experiment,treatment,test_type,trials,",
                       0),
        0u);
    int formulas = 0;
    for (const std::string& line : lines) {
        if (line.find("HYPERLINK") == std::string::npos) continue;
        ++formulas;
        // The apostrophe stops the formula, and the inner quotes are doubled because the cell is
        // quoted.
        EXPECT_NE(line.find(",\"'=HYPERLINK(\"\"http://evil\"\",\"\"x\"\")\","), std::string::npos) << line;
    }
    // One row for each of that student's three runs.
    EXPECT_EQ(formulas, 3);
    // The empty cell after ben is device_id.
    EXPECT_NE(answer->body.find(",ben,,B,G7,03/14/2026 08:"), std::string::npos);
    EXPECT_NE(answer->body.find(",Implicit association test,IAT,0,1,0,"), std::string::npos);
    EXPECT_NE(answer->body.find(",-0.3,"), std::string::npos);  // a negative D score stays a number
}

TEST_F(DashboardDownloadsTest, TrialFilesHaveOneRowPerTrialInAnswerOrder) {
    auto search = client.Get(Path("search-trials.csv"));
    ASSERT_EQ(search->status, 200);
    const auto searchLines = Lines(search->body);
    // A student has 12 trials: two right answers and a miss at each of 4 set sizes. Wrong answers
    // are left out of the means but not out of this file.
    ASSERT_EQ(searchLines.size(), 1u + 3 * 12);
    EXPECT_EQ(searchLines[0],
              "run_id,portal_code,nickname,split_test,entry_time,test_type,trial,response_time_ms,"
              "pattern,has_target,player_response,correct,set_size");
    // The first trial has 4 symbols and the target present: 420 + 20 * 4 = 500 ms.
    EXPECT_NE(searchLines[1].find(",Simple,1,500,Shapes,true,true,true,4"), std::string::npos)
        << searchLines[1];
    // The third trial is the miss: the target was there and the answer was no, so correct is
    // false.
    EXPECT_NE(searchLines[3].find(",Simple,3,5000,Shapes,true,false,false,4"), std::string::npos)
        << searchLines[3];

    auto stroop = client.Get(Path("stroop-trials.csv"));
    ASSERT_EQ(stroop->status, 200);
    const auto stroopLines = Lines(stroop->body);
    ASSERT_EQ(stroopLines.size(), 1u + 3 * 5);
    EXPECT_EQ(stroopLines[0],
              "run_id,portal_code,nickname,split_test,entry_time,treatment,run_test_type,trial,"
              "response_time_ms,is_word,upright,match,correct,test_type");
    // The fourth trial is upside down in the other colour and answered correctly, hence 0, 0, 1
    // and the type NotMatchUSD.
    EXPECT_NE(stroopLines[4].find(",match_color,MatchesRSU,4,1000,false,0,0,1,NotMatchUSD"),
              std::string::npos)
        << stroopLines[4];
}

TEST_F(DashboardDownloadsTest, AnUnknownClassIsNotFound) {
    EXPECT_EQ(client.Get("/dashboard/classes/999/runs.csv")->status, 404);
    EXPECT_EQ(client.Get("/dashboard/classes/999")->status, 404);
}

}  // namespace
