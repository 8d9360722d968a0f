// The app against the class server, both as the real binaries: a fresh install joins a class the
// teacher created on the server, a flagged nickname is refused and a clean one saved, and a
// visual search run arrives, is stored with the values the app sent, and shows on the teacher's
// dashboard and in its CSV.
#include "server/auth/PasswordHasher.h"
#include "server/store/ClassStore.h"
#include "tests/server/dashboard/DashboardClient.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Both keys go into the server's config and the app's, so the two sides agree; the test later
// checks that neither appears in the server's log.
constexpr const char* API_KEY = "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E";
constexpr const char* FILTER_KEY = "e4c09b7a63f1d8025ab7c4e9061f3d8b";

// Builds the script the app plays. The class code is typed in lower case although the store holds
// ABC123, so joining must ignore case. The second nickname is a harmless town name with a rude
// word inside it, which a plain substring filter would refuse.
std::string OnboardingThenRun() {
    std::string steps =
        "frames 3\n"
        "tap //questionYes\n"
        "type //classCodeInput abc123\n"
        "tap //classPanel//submitButton\n"
        "seconds 3\n"
        "expect-active //classSuccess true\n"
        "tap //classSuccessContinue\n"
        "type //studentIdInput \"Sh1t head\"\n"
        "tap //playerPanel//submitButton\n"
        "seconds 3\n"
        "expect-active //playerFail true\n"
        "expect-no-pref Player_ID\n"
        "tap //playerFailRetry\n"
        "type //studentIdInput Scunthorpe\n"
        "tap //playerPanel//submitButton\n"
        "seconds 3\n"
        "expect-active //playerSuccess true\n"
        "tap //playerSuccessContinue\n"
        "seconds 2\n"
        "expect-scene Menu\n"
        "expect-pref Player_ID Scunthorpe\n"
        "tap //mainPanel/experiment0\nseconds 2\ntap //simpleDefault\nframes 2\ntap //beginButton\n";
    // Waits 4 to 9 frames before each of the 40 answers, in a repeating cycle, so the response
    // times differ. Trials 0, 3, 6 and so on answer "present", 14 in all; the check on the stored
    // trials repeats this rule.
    for (int trial = 0; trial < 40; ++trial) {
        steps += "frames " + std::to_string(4 + trial % 6) + "\n";
        steps += trial % 3 == 0 ? "tap //presentButton\n" : "tap //absentButton\n";
    }
    return steps + "frames 5\nexpect-active //resultPanel true\nseconds 5\n";
}

// The envelope texts the app logged as it posted them.
std::vector<std::string> LoggedEnvelopes(const std::string& log, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::string prefix = "[info] " + start;
        // A match at position 0 means the line starts with the prefix. Dropping the 7 characters
        // of "[info] " leaves the envelope as it was logged.
        if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(7));
    }
    return found;
}

// Where two long texts part, for a failure message that fits on a screen.
std::string FirstDifference(const std::string& stored, const std::string& sent) {
    std::size_t at = 0;
    while (at < stored.size() && at < sent.size() && stored[at] == sent[at]) ++at;
    // `at` never passes the end of either text, so both `substr` calls are valid even when one
    // text is the beginning of the other; the shorter one then shows as empty.
    return "stored " + std::to_string(stored.size()) + " bytes, sent " + std::to_string(sent.size()) +
           "; they part at " + std::to_string(at) + ": stored \"" + stored.substr(at, 60) + "\", sent \"" +
           sent.substr(at, 60) + "\"";
}

// The app's log cuts a long line after its first 4096 bytes and says how long it was.
void ExpectSameAsLogged(const std::string& stored, const std::string& logged) {
    // Matches the cut mark at the end of a line and captures the full length. A 9000-byte body,
    // say, is logged as its first 4096 bytes and "… (9000 bytes)": the stored text must then be
    // 9000 bytes long and begin with those 4096.
    static const std::regex cut("… \\((\\d+) bytes\\)$");
    std::smatch match;
    if (std::regex_search(logged, match, cut)) {
        const std::string shown = logged.substr(0, static_cast<std::size_t>(match.position(0)));
        EXPECT_EQ(stored.size(), std::stoul(match[1]));
        EXPECT_TRUE(stored.compare(0, shown.size(), shown) == 0) << FirstDifference(stored, shown);
    } else {
        // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps gtest from printing both long texts
        // in full.
        EXPECT_TRUE(stored == logged) << FirstDifference(stored, logged);
    }
}

// The order matters: the store is filled and closed, the server starts on it, the app plays its
// script to the end, the dashboard is read, the server stops, and only then is the store opened
// again.
TEST(AppAgainstServer, AFreshInstallJoinsAClassPicksANicknameAndItsRunIsStored) {
    support::TempDir folder;
    const fs::path serverData = folder.Path() / "server";
    server::RowId classId = 0;
    {
        // The inner block closes this store before the server process opens the same folder.
        auto store = server::OpenClassStore("", serverData);
        ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
        auto created = (*store)->CreateClass("ABC123", "Year 8 science", 1);
        ASSERT_TRUE(created.Ok());
        classId = created->id;
        ASSERT_TRUE((*store)->SaveTeacher("ms.khan", *server::PasswordHasher::Hash("correct horse battery"), false).Ok());
    }
    const fs::path serverConfig = folder.Path() / "server.toml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server reads it.
    std::ofstream(serverConfig) << "[server]\napi_key = \"" << API_KEY << "\"\nlanguage_filter_key = \"" << FILTER_KEY
                                << "\"\n";
    // Port 0 lets the system pick a free port, so test runs side by side don't collide. The real
    // address is known only once the server listens, which is why the app's config is written
    // after this.
    support::ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", serverData.string(), "--config",
                                   serverConfig.string()},
                                  (folder.Path() / "server.out").string());
    ASSERT_TRUE(server.Listening()) << server.Output();
    EXPECT_NE(server.Output().find("The teacher's dashboard is at " + server.Url("/")), std::string::npos);

    const fs::path appConfig = folder.Path() / "mindlab.toml";
    std::ofstream(appConfig) << "[game]\nid = \"G7\"\n[services]\n"
                             << "class_register_url = \"" << server.Url("/dev/class/register") << "\"\n"
                             << "game_data_host = \"" << server.Url() << "\"\n"
                             << "old_game_data_host = \"" << server.Url() << "\"\n"
                             << "language_filter_host = \"" << server.Url() << "\"\n"
                             << "api_key = \"" << API_KEY << "\"\nlanguage_filter_key = \"" << FILTER_KEY << "\"\n"
                             << "[device]\nid = \"device-e2e\"\nreachability = \"local\"\n";
    const fs::path script = folder.Path() / "run.script";
    std::ofstream(script) << OnboardingThenRun();
    // SDL's dummy drivers let the app run without a screen or sound device. The seed is fixed, so
    // the run doesn't start from a random one.
    const auto app = support::RunProcess(
        support::MindlabBinary(),
        {"--headless", "--script", script.string(), "--data-dir", (folder.Path() / "app").string(), "--seed", "7",
         "--config", appConfig.string(), "--screenshot-dir", (folder.Path() / "shots").string()},
        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(app.exitCode, 0) << app.out << app.err;

    // The teacher sees the student and the run on the dashboard, and its trials in the CSV.
    support::DashboardClient teacher(server.Port());
    ASSERT_EQ(teacher.SignIn("ms.khan", "correct horse battery")->status, 303);
    const std::string classPath = "/dashboard/classes/" + std::to_string(classId);
    auto page = teacher.Get(classPath);
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<strong class=\"nickname\">Scunthorpe</strong>"), std::string::npos);
    EXPECT_NE(page->body.find("1 student · 1 run"), std::string::npos);
    EXPECT_NE(page->body.find("id=\"search-simple-search-whole-class\""), std::string::npos);
    auto trialCsv = teacher.Get(classPath + "/search-trials.csv");
    ASSERT_EQ(trialCsv->status, 200);
    std::vector<std::string> csvRows;
    std::istringstream csvLines(trialCsv->body);
    for (std::string line; std::getline(csvLines, line);) csvRows.push_back(line);
    // One header row and 40 trials.
    ASSERT_EQ(csvRows.size(), 41u) << trialCsv->body;

    // Taken before the stop so that a failed stop can show it. The line about stopping appears
    // only in the output read afterwards.
    const std::string serverLog = server.Output();
    ASSERT_EQ(server.Stop(), 0) << serverLog;
    EXPECT_NE(server.Output().find("mindlab-server stopped"), std::string::npos);
    for (const char* secret : {API_KEY, FILTER_KEY, "Sh1t", "Scunthorpe"})
        EXPECT_EQ(serverLog.find(secret), std::string::npos) << secret << " in the server's log";

    // Both envelopes name the same table and differ in the first character of `data`: the old one
    // holds a quoted string, the clean one an object. The app logs to standard error, and each
    // must have been posted exactly once.
    const auto old = LoggedEnvelopes(app.err, "{\"table\":\"corvel_game_data\",\"data\":\"");
    const auto clean = LoggedEnvelopes(app.err, "{\"table\":\"corvel_game_data\",\"data\":{");
    ASSERT_EQ(old.size(), 1u) << app.err;
    ASSERT_EQ(clean.size(), 1u) << app.err;

    // Opened only now that the server has exited, so the test reads what was really left on disk.
    auto store = server::OpenClassStore("", serverData);
    ASSERT_TRUE(store.Ok());
    auto students = (*store)->Students(classId);
    ASSERT_TRUE(students.Ok());
    ASSERT_EQ(students->size(), 1u);
    EXPECT_EQ((*students)[0].deviceID, "device-e2e");
    EXPECT_EQ((*students)[0].nickname, "Scunthorpe");
    EXPECT_EQ((*students)[0].splitTest, "-");

    std::vector<server::RunRecord> runs;
    ASSERT_TRUE((*store)->ForEachRun(classId, server::RunBodies::Included, [&](const server::RunRecord& run) {
        runs.push_back(run);
        return true;
    }).Ok());
    ASSERT_EQ(runs.size(), 1u);
    const server::RunRecord& run = runs[0];
    ExpectSameAsLogged(run.oldBody, old[0]);
    ExpectSameAsLogged(run.cleanBody, clean[0]);
    EXPECT_EQ(run.kind, server::ExperimentKind::VisualSearch);
    EXPECT_EQ(run.experiment, "E1");
    EXPECT_EQ(run.testType, "Simple");
    EXPECT_EQ(run.playerID, "Scunthorpe");
    EXPECT_EQ(run.gameID, "G7");
    // A run without a student link reads as 0 here and doesn't pass for the student's own id.
    EXPECT_EQ(run.studentId.value_or(0), (*students)[0].id);
    EXPECT_EQ(run.trialCount, 40);

    std::vector<server::SearchTrialRecord> trials;
    ASSERT_TRUE((*store)->ForEachSearchTrial(classId, [&](const server::RunRecord&, const server::SearchTrialRecord& t) {
        trials.push_back(t);
        return true;
    }).Ok());
    ASSERT_EQ(trials.size(), 40u);
    // The game-data envelope's first-trial values are those of the first stored trial.
    EXPECT_FLOAT_EQ(static_cast<float>(run.responseTime.value_or(0)), static_cast<float>(trials[0].responseTime));
    EXPECT_EQ(run.numTargets.value_or(0), trials[0].numTargets);
    EXPECT_EQ(run.hasTarget.value_or(false), trials[0].hasTarget);
    EXPECT_EQ(run.pattern.value_or(""), trials[0].pattern);
    // The script answers "present" on every third trial.
    for (std::size_t i = 0; i < trials.size(); ++i) {
        EXPECT_EQ(trials[i].playerResponse, i % 3 == 0) << "trial " << i;
        EXPECT_GT(trials[i].responseTime, 0) << "trial " << i;
        // The CSV row of the trial: its number, time, answer and set size as the app sent them.
        const std::string row = csvRows[i + 1];
        // `{:d}` prints the booleans as 0 or 1; the fifth value is whether the answer was right.
        // Trial i = 3 is number 4 and answered "present": with a target its three flags are 1,1,1,
        // without one 0,1,0. The last flag is 0 for the first trial and for times above 10000. The
        // "\r" is still there because `getline` removes only the line feed, and it pins the match
        // to the row's end.
        EXPECT_NE(row.find(fmt::format(",Simple search,{},{},{:d},{:d},{:d},{},Letters and digits,{:d}\r", i + 1,
                                       trials[i].numTargets, trials[i].hasTarget, trials[i].playerResponse,
                                       trials[i].hasTarget == trials[i].playerResponse,
                                       static_cast<float>(trials[i].responseTime),
                                       i > 0 && trials[i].responseTime <= 10000)),
                  std::string::npos)
            << row;
    }
}

}  // namespace
