/*
 * Downloads a class's CSV and JSON Lines files over HTTP and checks their headers, rows and
 * escaping. The fixture starts a dashboard, adds a teacher and a class with known runs, and signs
 * a client in, so each test begins with a valid session. Exact rows are compared as text first;
 * then Python's csv module reads every CSV file from a temporary folder, as a check that does not
 * share the dashboard's own code.
 */
#include "tests/server/dashboard/ClassData.h"
#include "tests/server/dashboard/DashboardClient.h"

#include <gtest/gtest.h>

#include "server/dashboard/csv/CsvColumns.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using support::DashboardClient;
using support::DashboardServer;

// Splits at CR LF only, and a final line end adds no empty line: "a\r\nb\r\n" gives two lines.
// Quotes are not looked at, so the cells under test must not contain CR LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // When no line end is left, the length is huge and substr cuts it at the end of the text,
        // so an unfinished last line is kept.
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
        // The nickname is a formula with quotes and a comma in it, so one cell needs the guard,
        // the doubled quotes and the enclosing quotes all at once.
        classId = support::AddFixedClass(dashboard, "=HYPERLINK(\"http://evil\",\"x\")");
        // The client keeps the session cookie from this answer, and the tests' later requests
        // depend on it. The 303 is the redirect that follows a successful sign-in.
        ASSERT_EQ(client.SignIn("ms.khan", "correct horse battery")->status, 303);
    }

    std::string Path(const std::string& file) const {
        return "/dashboard/classes/" + std::to_string(classId) + "/" + file;
    }

    // The order matters: the client is built from the server's port, so the server must be
    // declared first.
    DashboardServer dashboard;
    DashboardClient client{dashboard.Port()};
    server::RowId classId = 0;
};

TEST_F(DashboardDownloadsTest, TheRunFileHasOneRowPerRunInPlainWordsAndNoFormulas) {
    auto answer = client.Get(Path("runs.csv"));
    ASSERT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_EQ(answer->get_header_value("Content-Disposition"),
              "attachment; filename=\"mindlab-SCI8-runs.csv\"");
    EXPECT_EQ(answer->get_header_value("Transfer-Encoding"), "chunked");
    const auto lines = Lines(answer->body);
    ASSERT_EQ(lines.size(), 10u);  // the header and nine runs
    std::string header;
    // Built from the same column list that CsvColumns offers, so this checks that the file follows
    // the list, not what the names are.
    for (const server::CsvColumn& column : server::CsvColumns::Runs().columns) {
        header += (header.empty() ? "" : ",") + std::string(column.name);
    }
    EXPECT_EQ(lines[0], header);
    int formulas = 0;
    for (const std::string& line : lines) {
        if (line.find("HYPERLINK") == std::string::npos) continue;
        ++formulas;
        // The commas on both sides show that the guarded text is one whole cell.
        EXPECT_NE(line.find(",\"'=HYPERLINK(\"\"http://evil\"\",\"\"x\"\")\","), std::string::npos) << line;
    }
    // The student with this nickname has three of the nine runs.
    EXPECT_EQ(formulas, 3);
    EXPECT_NE(answer->body.find(",ben,,Group B,G7,2026-03-14T08:"), std::string::npos) << answer->body;
    // The score of -0.3 is a number, so it has no quotes or apostrophe in spite of its minus sign.
    // Columns that do not apply to an experiment stay empty, as the five after the search run's 13
    // do.
    EXPECT_NE(answer->body.find(",Implicit association test,IAT,,,-0.3,1,,,0,1"), std::string::npos) << answer->body;
    EXPECT_NE(answer->body.find(",Visual search,Simple search,13,,,,,,1,0"), std::string::npos) << answer->body;
}

TEST_F(DashboardDownloadsTest, TrialFilesHaveOneRowPerTrialWithItsPositionInTheRun) {
    auto search = client.Get(Path("search-trials.csv"));
    ASSERT_EQ(search->status, 200);
    const auto searchLines = Lines(search->body);
    // The header and three runs of 13 trials, 40 lines in all.
    ASSERT_EQ(searchLines.size(), 1u + 3 * 13);
    EXPECT_EQ(searchLines[0],
              "run_id,portal_code,nickname,group,ended_at,run_kind,trial,set_size,target_present,"
              "answered_present,correct,response_ms,symbols,counted_in_pictures");
    // With the header at 0, the index equals the trial's number in the first run. Trial 1 was
    // answered rightly in 3000 ms, and its last cell, counted_in_pictures, is 0.
    EXPECT_NE(searchLines[1].find(",Simple search,1,4,1,1,1,3000,Shapes,0"), std::string::npos) << searchLines[1];
    // Trial 4 had a target but was answered as absent, so correct is 0; being wrong does not stop
    // it from being counted, and the last cell is 1.
    EXPECT_NE(searchLines[4].find(",Simple search,4,4,1,0,0,5000,Shapes,1"), std::string::npos) << searchLines[4];

    auto stroop = client.Get(Path("stroop-trials.csv"));
    ASSERT_EQ(stroop->status, 200);
    const auto stroopLines = Lines(stroop->body);
    ASSERT_EQ(stroopLines.size(), 1u + 3 * 6);
    EXPECT_EQ(stroopLines[0],
              "run_id,portal_code,nickname,group,ended_at,task,trial,word_names_ink,upright,correct,"
              "response_ms,counted_in_pictures");
    // Trial 5 shows a word in another ink, upside down, answered rightly in 1000 ms and counted.
    EXPECT_NE(stroopLines[5].find(",Name the ink,5,0,0,1,1000,1"), std::string::npos) << stroopLines[5];

    auto iat = client.Get(Path("iat-trials.csv"));
    ASSERT_EQ(iat->status, 200);
    EXPECT_EQ(Lines(iat->body).size(), 1u);  // the header: no trial record has come
}

TEST_F(DashboardDownloadsTest, TheRawDownloadHasBothEnvelopesOfEveryRunAsJsonLines) {
    auto raw = client.Get(Path("runs.jsonl"));
    ASSERT_EQ(raw->status, 200);
    EXPECT_EQ(raw->get_header_value("Content-Disposition"), "attachment; filename=\"mindlab-SCI8-runs.jsonl\"");
    std::vector<std::string> lines;
    std::istringstream text(raw->body);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 9u);
    for (const std::string& line : lines) {
        // Parsing with exceptions off returns a discarded value for a bad line, so the assertion
        // can print that line.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << line;
        EXPECT_TRUE(json.contains("run_id") && json.contains("older_envelope") && json.contains("game_data_envelope"));
    }
}

// Every download as Python's csv module reads it: times in ISO 8601 with an offset, no "'-"
// where a group is missing, numbers that parse as numbers, and the nickname that is a formula
// still guarded. The check is Python's own, so it sees what a spreadsheet script would see.
TEST_F(DashboardDownloadsTest, PythonsCsvModuleReadsEveryFileAsTheColumnsPageSays) {
    support::TempDir folder;
    // Goes through the full list of CSV files, so a file added to CsvColumns is downloaded and
    // checked here without a change to the loop.
    for (const server::CsvFile* file : server::CsvColumns::All()) {
        const std::string name = std::string(file->what) + ".csv";
        auto answer = client.Get(Path(name));
        ASSERT_EQ(answer->status, 200);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Python opens it. Binary mode keeps the line ends as they were sent.
        std::ofstream(folder.Path() / name, std::ios::binary) << answer->body;
    }
    // The script sorts columns by name into times, numbers, 0 or 1 flags and groups, and lets
    // empty cells pass. A failed assert ends it with a nonzero exit code and a traceback. The
    // final count makes sure that at least one guarded nickname was seen, so the check cannot pass
    // on files without one.
    const std::string check = R"py(
import csv, re, sys, glob
iso = re.compile(r'^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3})?[+-]\d\d:\d\d$')
numbers = {'run_id','trial','set_size','response_ms','trials_answered','iat_app_score','iat_standard_d','part','run_standard_d'}
flags = {'target_present','answered_present','correct','counted_in_pictures','word_names_ink','upright','iat_too_fast',
         'older_upload_received','game_data_upload_received','iat_app_score_usable','first_press_wrong','over_10_s','run_too_fast'}
guarded = 0
for path in sorted(glob.glob(sys.argv[1] + '/*.csv')):
    with open(path, newline='', encoding='utf-8') as f:
        for row in csv.DictReader(f):
            for column, value in row.items():
                assert value != "'-", (path, column)
                if value == '':
                    continue
                if column in ('ended_at', 'received_at'):
                    assert iso.match(value), (path, column, value)
                elif column in numbers:
                    float(value)
                elif column in flags:
                    assert value in ('0', '1'), (path, column, value)
                elif column == 'group':
                    assert value in ('Group A', 'Group B', 'No group'), value
                elif column == 'nickname' and 'HYPERLINK' in value:
                    assert value.startswith("'="), value
                    guarded += 1
assert guarded > 0
print('ok')
)py";
    std::ofstream(folder.Path() / "check.py") << check;
    // The folder becomes sys.argv[1], where the script looks for its CSV files.
    const auto result = support::RunProcess("/usr/bin/python3", {(folder.Path() / "check.py").string(), folder.Path().string()});
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    // Printed last, so this line shows that the script ran to its end.
    EXPECT_EQ(result.out, "ok\n");
}

TEST_F(DashboardDownloadsTest, AnUnknownClassIsNotFound) {
    // The client is signed in, so the 404 is about the class and not the session; the file and the
    // page must agree.
    EXPECT_EQ(client.Get("/dashboard/classes/999/runs.csv")->status, 404);
    EXPECT_EQ(client.Get("/dashboard/classes/999")->status, 404);
}

}  // namespace
