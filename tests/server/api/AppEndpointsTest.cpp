/*
 * Posts the app's request bodies to a running server and checks the status and text of the
 * answers, then reads the store to see what was kept. The fixture first creates an open class,
 * ABC123, and a closed one, SHUT1, and most tests send a table of cases against these two. The
 * bodies are linked by player, class and entry time: the two envelopes of one run, and an IAT
 * trial record, are sent separately and are expected to end up as one run. Later tests cover the
 * size limit, the request log, the answer headers and the dashboard forms.
 */
#include "tests/server/RunningServer.h"

#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonFormatter.h"
#include "wire/MyOldData.h"
#include "wire/PlayerData.h"
#include "wire/PushDataClean.h"
#include "wire/Test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using support::API_KEY;
using support::RunningServer;

// These answers are compared as whole strings, so the field order and spacing count as well as the
// values.
const std::string OK = R"({"success":true,"error":""})";
const std::string JOINED = R"({"success":true,"error":"","className":"Year 8"})";
const std::string WRONG_KEY = R"({"success":false,"error":"Missing or wrong API key."})";
const std::string TOO_LARGE = R"({"success":false,"error":"The body is over 1 MiB."})";
const std::string NO_CLASS = R"({"success":false,"error":"No class has this code."})";
const std::string CLOSED = R"({"success":false,"error":"This class is closed."})";

// The game-data envelope of a visual search run, as the app writes it.
const std::string CLEAN_BODY =
    R"({"table":"corvel_game_data","data":{"playerID":"sam","entryTime":"03/14/2025 09:26:53.589",)"
    R"("classCodeID":"ABC123&G7","splitTest":"A","deviceID":"d41f0c6a9e","gameData":{"experiment":"E1",)"
    R"("treatment":"0","testType":"Hard","responseTime":612.5,"pattern":"Shapes","hasTarget":true,)"
    R"("playerResponse":false,"numTargets":16}}})";

// The older envelope of the same run, built from the app's records: the trials as engine JSON
// inside the run record's text, inside the player's text, inside the envelope.
std::string OldBody(const std::string& classCodeID = "ABC123&G7", const std::string& player = "sam") {
    game::MyOldData run;
    run.testType = "Hard";
    run.experiment = "E1";
    run.treatment = "0";
    // The first trial holds the same values as the gameData of CLEAN_BODY; the second differs in
    // time, target and size, so a test can tell which one it reads. 612.5 and 433.25 are exact in
    // binary, so they pass through float and text without rounding.
    for (auto [time, target, answer, size] : {std::tuple{612.5f, true, false, 16}, std::tuple{433.25f, false, false, 4}}) {
        game::Test test;
        test.responseTime = time;
        test.pattern = game::PatternType::Shapes;
        test.hasTarget = target;
        test.playerResponse = answer;
        test.numTargets = size;
        // Each trial goes in as text, not as an object. Its quotes are therefore escaped again at
        // each outer level, and a reader has to parse once per level to get back to the numbers.
        run.trials.push_back(engine::serial::EngineJson::Write(test));
    }
    framework::PlayerData player_;
    player_.playerID = player;
    // One millisecond before the time in CLEAN_BODY (.588 against .589), so the two envelopes do
    // not agree exactly and the server has to pair them all the same.
    player_.entryTime = "03/14/2025 09:26:53.588";
    player_.classCodeID = classCodeID;
    player_.splitTest = "A";
    player_.gameData = engine::serial::EngineJson::Write(run);
    framework::PushData push;
    push.data = player_.ReturnJSON();
    return push.ReturnJSON();
}

// googletest builds a new fixture object for each test, so the server object and classId are not
// carried from one test to the next.
class AppEndpointsTest : public testing::Test {
protected:
    void SetUp() override {
        auto created = server.Store().CreateClass("ABC123", "Year 8", 1);
        // The fatal check has to come before created-> is used, since a failed result has no class
        // to read. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(created.Ok());
        classId = created->id;
        auto closed = server.Store().CreateClass("SHUT1", "Last year", 1);
        ASSERT_TRUE(closed.Ok());
        ASSERT_TRUE(server.Store().SetClassClosed(closed->id, true).Ok());
    }

    // A fatal failure here returns from this helper and not from the calling test, so a loop over
    // cases goes on with the next one. The first check guards the result-> reads below, and the
    // text in what names the case in the failure message.
    void ExpectAnswer(const httplib::Result& result, int status, const std::string& body, const std::string& what) {
        ASSERT_TRUE(result) << what << ": no answer";
        EXPECT_EQ(result->status, status) << what;
        EXPECT_EQ(result->body, body) << what;
    }

    RunningServer server;
    // The ID of the open class ABC123, set by SetUp. The store queries in the tests use it, so
    // they do not look at the closed class.
    server::RowId classId = 0;
};

// An unknown or closed class is answered with status 200 and success false here, while a key
// problem gives 401 and an unreadable body 400. A null key is the case without a key. The byte FF
// in the last case can never occur in UTF-8, so that body must fail as text before its JSON
// matters.
TEST_F(AppEndpointsTest, TheClassRegisterAnswersWithClassResponses) {
    struct Case {
        const char* what;
        std::string body;
        const char* key;
        int status;
        std::string answer;
    } cases[] = {
        // Beside the two fields the app reads, the class's name for the joined screen.
        {"an open class", R"({"playerID":"temp","gameID":"G7","classID":"ABC123"})", API_KEY, 200, JOINED},
        {"its code in other case", R"({"playerID":"sam","gameID":"G7","classID":"abc123"})", API_KEY, 200, JOINED},
        {"an unknown code", R"({"playerID":"temp","gameID":"G7","classID":"NOPE"})", API_KEY, 200,
         R"({"success":false,"error":"No class has this code. Check the code with your teacher."})"},
        {"a closed class", R"({"playerID":"temp","gameID":"G7","classID":"SHUT1"})", API_KEY, 200, CLOSED},
        {"no key", R"({"playerID":"temp","gameID":"G7","classID":"ABC123"})", nullptr, 401, WRONG_KEY},
        {"a wrong key", R"({"playerID":"temp","gameID":"G7","classID":"ABC123"})", "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1F",
         401, WRONG_KEY},
        {"a body that is not JSON", "classID=ABC123", API_KEY, 400,
         R"({"success":false,"error":"Not a class registration: The text is not valid JSON (at offset 0)."})"},
        {"no class code", R"({"playerID":"temp","gameID":"G7"})", API_KEY, 400,
         R"({"success":false,"error":"The registration has no class code."})"},
        {"a body that is not UTF-8", "{\"classID\":\"AB\xff\"}", API_KEY, 400,
         R"({"success":false,"error":"The body is not UTF-8 text."})"},
    };
    for (const Case& c : cases) ExpectAnswer(server.Post("/dev/class/register", c.body, c.key), c.status, c.answer, c.what);
}

// Unlike the class register, this path reports an unknown class with 404 and a closed one with
// 403. The joined notice is sent twice on purpose, to show that a repeat is answered like the
// first.
TEST_F(AppEndpointsTest, TheStudentStatusNoticeRecordsTheDeviceOfAJoinedStudent) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        std::string answer;
    } cases[] = {
        {"joined", R"({"status":"JOINED","classCode":"ABC123","gameID":"G7","deviceID":"d41f0c6a9e"})", 200, OK},
        {"joined again", R"({"status":"JOINED","classCode":"ABC123","gameID":"G7","deviceID":"d41f0c6a9e"})", 200, OK},
        {"an unknown class", R"({"status":"JOINED","classCode":"NOPE","gameID":"G7","deviceID":"d1"})", 404, NO_CLASS},
        {"a closed class", R"({"status":"JOINED","classCode":"SHUT1","gameID":"G7","deviceID":"d1"})", 403, CLOSED},
        {"another status", R"({"status":"LEFT","classCode":"ABC123","gameID":"G7","deviceID":"d1"})", 400,
         R"({"success":false,"error":"The only status is \"JOINED\"."})"},
        {"no device", R"({"status":"JOINED","classCode":"ABC123","gameID":"G7"})", 400,
         R"({"success":false,"error":"The notice needs a class code and a device ID."})"},
    };
    for (const Case& c : cases) ExpectAnswer(server.Post("/student-status", c.body), c.status, c.answer, c.what);
    auto students = server.Store().Students(classId);
    ASSERT_TRUE(students.Ok());
    // Two accepted notices from one device make one student, and the refused notices with device
    // d1 add none to this class.
    ASSERT_EQ(students->size(), 1u);
    EXPECT_EQ((*students)[0].deviceID, "d41f0c6a9e");
}

// Three posts describe one run: the older envelope, then the game-data envelope twice. The run
// must hold both bodies unchanged, and its fields are filled from whichever envelope has them.
TEST_F(AppEndpointsTest, BothEnvelopesOfARunAreStoredAsOneRunWithTheirBodies) {
    const std::string old = OldBody();
    ExpectAnswer(server.Post("/gameData/add", old), 200, OK, "older envelope");
    ExpectAnswer(server.Post("/game-data", CLEAN_BODY), 200, OK, "game-data envelope");
    ExpectAnswer(server.Post("/game-data", CLEAN_BODY), 200, OK, "the game-data envelope again");

    std::vector<server::RunRecord> runs;
    // The bodies are asked for because the checks below compare them with the posted text byte for
    // byte.
    ASSERT_TRUE(server.Store().ForEachRun(classId, server::RunBodies::Included, [&](const server::RunRecord& run) {
        runs.push_back(run);
        return true;
    }).Ok());
    ASSERT_EQ(runs.size(), 1u);
    const server::RunRecord& run = runs[0];
    EXPECT_EQ(run.cleanBody, CLEAN_BODY);
    EXPECT_EQ(run.oldBody, old);
    EXPECT_EQ(run.kind, server::ExperimentKind::VisualSearch);
    EXPECT_EQ(run.playerID, "sam");
    // OldBody sets no device ID, so this value has to come from the game-data envelope that
    // arrived second.
    EXPECT_EQ(run.deviceID, "d41f0c6a9e");
    EXPECT_EQ(run.gameID, "G7");
    EXPECT_EQ(run.splitTest, "A");
    EXPECT_EQ(run.testType, "Hard");
    // The time of the older envelope, which came first, stays; the .589 of the second one does not
    // replace it.
    EXPECT_EQ(run.entryTime, "03/14/2025 09:26:53.588");
    // The count comes from the older envelope, since the game-data envelope carries the values of
    // one trial and no list.
    EXPECT_EQ(run.trialCount, 2);
    // The fallback in each value_or differs from the expected value, so a field that was never
    // filled fails the check instead of passing by chance. That is why hasTarget falls back to
    // false and playerResponse to true.
    EXPECT_DOUBLE_EQ(run.responseTime.value_or(0), 612.5);
    EXPECT_EQ(run.numTargets.value_or(0), 16);
    EXPECT_EQ(run.hasTarget.value_or(false), true);
    EXPECT_EQ(run.playerResponse.value_or(true), false);

    std::vector<server::SearchTrialRecord> trials;
    ASSERT_TRUE(server.Store().ForEachSearchTrial(classId, [&](const server::RunRecord&, const server::SearchTrialRecord& t) {
        trials.push_back(t);
        return true;
    }).Ok());
    ASSERT_EQ(trials.size(), 2u);
    // The second trial is checked because its values appear only in the older envelope; this also
    // shows that the trials come back in the order sent.
    EXPECT_DOUBLE_EQ(trials[1].responseTime, 433.25);
    EXPECT_EQ(trials[1].pattern, "Shapes");
    EXPECT_EQ(trials[1].numTargets, 4);
    EXPECT_FALSE(trials[1].hasTarget);
}

// Each bad body is the valid envelope with one part changed, so the answer can be put down to that
// part. The searched text has to occur in CLEAN_BODY: a failed find gives npos, and replace then
// throws.
TEST_F(AppEndpointsTest, GameDataThatCannotBeStoredIsAnsweredAndNothingIsKept) {
    std::string unknownClass = CLEAN_BODY;
    unknownClass.replace(unknownClass.find("ABC123"), 6, "NOPE");
    std::string closedClass = CLEAN_BODY;
    closedClass.replace(closedClass.find("ABC123"), 6, "SHUT1");
    std::string noGame = CLEAN_BODY;
    // Leaves "ABC123" without the separator and the game.
    noGame.replace(noGame.find("&G7"), 3, "");
    std::string wrongType = CLEAN_BODY;
    // The quotes are part of the replacement, so the number 612.5 becomes the JSON string "fast"
    // and the body is still valid JSON.
    wrongType.replace(wrongType.find("612.5"), 5, "\"fast\"");
    struct Case {
        const char* what;
        const char* path;
        std::string body;
        const char* key;
        int status;
        std::string answer;
    } cases[] = {
        {"no key", "/game-data", CLEAN_BODY, nullptr, 401, WRONG_KEY},
        {"a wrong key, older", "/gameData/add", OldBody(), "x", 401, WRONG_KEY},
        {"an unknown class", "/game-data", unknownClass, API_KEY, 404, NO_CLASS},
        {"a closed class", "/game-data", closedClass, API_KEY, 403, CLOSED},
        {"an older envelope of an unknown class", "/gameData/add", OldBody("NOPE&G7"), API_KEY, 404, NO_CLASS},
        {"no game in classCodeID", "/game-data", noGame, API_KEY, 400,
         R"({"success":false,"error":"ClassCodeID must be the class code, \"&\" and the game."})"},
        {"a value of the wrong type", "/game-data", wrongType, API_KEY, 400,
         R"({"success":false,"error":"Not a game-data envelope: JSON value 'data.gameData.responseTime': expected a number, found string."})"},
        {"another table", "/game-data", R"({"table":"other","data":{}})", API_KEY, 400,
         R"({"success":false,"error":"The table must be \"corvel_game_data\"."})"},
        {"an older envelope whose data is no JSON", "/gameData/add", R"({"table":"corvel_game_data","data":"x"})",
         API_KEY, 400,
         R"({"success":false,"error":"Data is not the player's JSON text: The text is not valid JSON (at offset 0)."})"},
        {"the test push", "/game-data",
         R"({"table":"corvel_game_data","data":{"playerID":"sam","entryTime":"03/14/2025 09:26:53.589","classCodeID":"ABC123&TEST","splitTest":"-","deviceID":"d4","gameData":{"test":"test"}}})",
         API_KEY, 200, OK},
    };
    for (const Case& c : cases) ExpectAnswer(server.Post(c.path, c.body, c.key), c.status, c.answer, c.what);
    // The last case, the test push, was answered with 200, so the zero also shows that such a push
    // is accepted without being stored as a run.
    EXPECT_EQ(*server.Store().RunCount(classId), 0);
}

// The limit is tested on both sides: 1048577 bytes must give 413, and 1048576 bytes must get past
// the size check. The second body is all spaces and so no JSON, which is why a 400 proves that it
// was read.
TEST_F(AppEndpointsTest, ABodyOverOneMebibyteIsRefusedWith413OnEveryPost) {
    const std::string tooLong(1024 * 1024 + 1, ' ');
    const std::string justFits(1024 * 1024, ' ');
    for (const char* path : {"/dev/class/register", "/game-data", "/gameData/add", "/student-status"}) {
        ExpectAnswer(server.Post(path, tooLong), 413, TOO_LARGE, path);
        auto fits = server.Post(path, justFits);
        ASSERT_TRUE(fits);
        EXPECT_EQ(fits->status, 400) << path << ": a body of exactly 1 MiB is read";
    }
}

TEST_F(AppEndpointsTest, TheRequestLogHasOneLinePerRequestWithoutKeysOrQueries) {
    server.Post("/game-data", CLEAN_BODY);
    server.Client().Get(("/services/rest/?method=webpurify.live.check&api_key=" + std::string(support::FILTER_KEY) +
                         "&text=secretnick")
                            .c_str());
    // The server writes a request's line after it has sent the answer, so the line can come a
    // moment after the client has read it.
    std::string log = server.LogText();
    // Waits at most 200 times 10 ms, about two seconds, for the second line. If it does not come,
    // the loop ends and the checks below fail with the log in their message.
    for (int i = 0; i < 200 && std::count(log.begin(), log.end(), '\n') < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        log = server.LogText();
    }
    // 27 bytes is the length of the OK answer, so the size in the line is that of the answer and
    // not of the posted body.
    EXPECT_NE(log.find(" POST /game-data 200 27B "), std::string::npos) << log;
    // The path is followed directly by a space and the status, which shows that the query was cut
    // off.
    EXPECT_NE(log.find(" GET /services/rest/ 200 "), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
    // The filter key and the nickname were sent in the query and the device ID in the posted body,
    // so the search covers several ways for a value to reach the log.
    for (const char* secret : {API_KEY, support::FILTER_KEY, "secretnick", "d41f0c6a9e"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace

namespace {

// An older envelope around a run record given as its JSON text.
std::string OldEnvelopeOf(const std::string& gameData, const std::string& player = "sam") {
    // Takes the run record as ready text, so a test can write trials of other experiments or
    // broken values. The entry time is fixed; the calls below pass a different player for each
    // run.
    framework::PlayerData data;
    data.playerID = player;
    data.entryTime = "03/14/2025 10:00:00.000";
    data.classCodeID = "ABC123&G7";
    data.splitTest = "B";
    data.gameData = gameData;
    framework::PushData push;
    push.data = data.ReturnJSON();
    return push.ReturnJSON();
}

// Five accepted posts make three runs here, one Stroop and two IAT, and a sixth is refused. The
// Stroop run has no game-data envelope, so its summary fields must come from its trials.
TEST_F(AppEndpointsTest, StroopAndImplicitAssociationRunsKeepTheirTrialsAndScores) {
    const std::string stroop =
        R"({"testType":"NotMatchRSU","experiment":"E2","treatment":"1","trials":[)"
        R"("{\"responseTime\":734.25,\"isWord\":false,\"wordOrder\":1,\"match\":0,\"correct\":1,\"testType\":3}",)"
        R"("{\"responseTime\":512.5,\"isWord\":false,\"wordOrder\":0,\"match\":1,\"correct\":0,\"testType\":0}"]})";
    ExpectAnswer(server.Post("/gameData/add", OldEnvelopeOf(stroop)), 200, OK, "Stroop run");
    // The D score text is written in the device's number format.
    const std::string iat = R"({"experiment":"E3","treatment":"0","trials":["{\"gender\":2,\"DScore\":\"-0,30\"}"]})";
    ExpectAnswer(server.Post("/gameData/add", OldEnvelopeOf(iat, "kim")), 200, OK, "IAT run");
    // Sent one millisecond after kim's older envelope (.001 against .000), for the same player and
    // class, so the two are paired.
    const std::string iatClean =
        R"({"table":"corvel_game_data","data":{"playerID":"kim","entryTime":"03/14/2025 10:00:00.001",)"
        R"("classCodeID":"ABC123&G7","splitTest":"B","deviceID":"dev-kim","gameData":{"experiment":"IAT",)"
        R"("treatment":"0","testType":"2","dScore":-0.3}}})";
    ExpectAnswer(server.Post("/game-data", iatClean), 200, OK, "IAT game-data envelope");

    std::vector<server::RunRecord> runs;
    ASSERT_TRUE(server.Store().ForEachRun(classId, server::RunBodies::Omitted, [&](const server::RunRecord& run) {
        runs.push_back(run);
        return true;
    }).Ok());
    // Three posts so far, but kim's two envelopes count as one run.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].kind, server::ExperimentKind::Stroop);
    EXPECT_EQ(runs[0].testType, "NotMatchRSU");
    EXPECT_EQ(runs[0].treatment, "1");
    // The run takes its response time and match from the first of its trials; the second has 512.5
    // and 1.
    EXPECT_DOUBLE_EQ(runs[0].responseTime.value_or(0), 734.25);
    EXPECT_EQ(runs[0].match.value_or(-1), 0);
    EXPECT_EQ(runs[1].kind, server::ExperimentKind::Iat);
    EXPECT_EQ(runs[1].experiment, "E3");  // the run record's identifier, not the envelope's "IAT"
    EXPECT_EQ(runs[1].testType, "2");     // the gender number, from the game-data envelope
    EXPECT_EQ(runs[1].gender.value_or(0), 2);
    // A tolerance is used because -0.3 has no exact binary form and may have passed through a
    // narrower type or text.
    EXPECT_NEAR(runs[1].dScore.value_or(0), -0.3, 1e-6);
    EXPECT_EQ(runs[1].deviceID, "dev-kim");

    std::vector<server::StroopTrialRecord> trials;
    ASSERT_TRUE(server.Store().ForEachStroopTrial(classId, [&](const server::RunRecord&, const server::StroopTrialRecord& t) {
        trials.push_back(t);
        return true;
    }).Ok());
    ASSERT_EQ(trials.size(), 2u);
    EXPECT_DOUBLE_EQ(trials[1].responseTime, 512.5);
    EXPECT_EQ(trials[1].wordOrder, 0);
    EXPECT_EQ(trials[1].match, 1);
    EXPECT_EQ(trials[1].correct, 0);
    EXPECT_EQ(trials[1].testType, 0);

    // A run that ended without a score sends "NaN" in the older envelope and null in the other.
    const std::string noScore = R"({"experiment":"E3","treatment":"0","trials":["{\"gender\":1,\"DScore\":\"NaN\"}"]})";
    ExpectAnswer(server.Post("/gameData/add", OldEnvelopeOf(noScore, "ash")), 200, OK, "IAT run without a score");
    std::string noScoreClean = iatClean;
    // The quotes in the search keep it to the player field, so the "kim" inside "dev-kim" is left
    // for the next replacement.
    noScoreClean.replace(noScoreClean.find("\"kim\""), 5, "\"ash\"");
    noScoreClean.replace(noScoreClean.find("dev-kim"), 7, "dev-ash");
    noScoreClean.replace(noScoreClean.find("-0.3"), 4, "null");
    ExpectAnswer(server.Post("/game-data", noScoreClean), 200, OK, "IAT game-data envelope without a score");
    auto scores = server.Store().IatScores(classId);
    ASSERT_TRUE(scores.Ok());
    // A run without a score still has its row; the missing score shows as an empty dScore and not
    // as zero.
    ASSERT_EQ(scores->size(), 2u);
    EXPECT_EQ((*scores)[0].nickname, "kim");
    EXPECT_TRUE((*scores)[0].dScore.has_value());
    EXPECT_EQ((*scores)[1].nickname, "ash");
    EXPECT_FALSE((*scores)[1].dScore.has_value());  // "No score": in no distribution

    // "NaN" is the accepted way to say that there is no score. Other text that is not a number is
    // refused with 400, and the answer quotes the value.
    const std::string badScore = R"({"experiment":"E3","treatment":"0","trials":["{\"gender\":2,\"DScore\":\"n/a\"}"]})";
    ExpectAnswer(server.Post("/gameData/add", OldEnvelopeOf(badScore, "lee")), 400,
                 R"({"success":false,"error":"The D score \"n/a\" is not a number."})", "unreadable D score");
}

}  // namespace

namespace {

TEST_F(AppEndpointsTest, ResponseTimesThatAreNoTimesAndControlCharactersAreRefusedAndNothingIsKept) {
    // Takes the body by value, so CLEAN_BODY stays unchanged and calls can be nested to alter two
    // parts. The text in from must occur in the body, or replace throws.
    const auto replaced = [](std::string body, const std::string& from, const std::string& to) {
        body.replace(body.find(from), from.size(), to);
        return body;
    };
    struct Case {
        const char* what;
        std::string body;
        const char* answer;
    } cases[] = {
        {"a negative time", replaced(CLEAN_BODY, "612.5", "-1"), "The response time must be a number of milliseconds from 0 to an hour."},
        {"a time of 1e30", replaced(CLEAN_BODY, "612.5", "1e30"), "The response time must be a number of milliseconds from 0 to an hour."},
        {"a time over an hour", replaced(CLEAN_BODY, "612.5", "3600000.5"), "The response time must be a number"},
        {"an infinite time", replaced(CLEAN_BODY, "612.5", "1e999"), ""},
        {"a NUL in the nickname", replaced(CLEAN_BODY, "\"sam\"", "\"s\\u0000am\""), "The field playerID holds a control character."},
        {"a line break in the group", replaced(CLEAN_BODY, "\"A\"", "\"A\\nB\""), "The field splitTest holds a control character."},
        {"an escape code in the device", replaced(CLEAN_BODY, "d41f0c6a9e", "d4\\u001b[2J"),
         "The field deviceID holds a control character."},
    };
    for (const Case& c : cases) {
        const auto answer = server.Post("/game-data", c.body);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, 400) << c.what << ": " << answer->body;
        EXPECT_NE(answer->body.find(c.answer), std::string::npos) << c.what << ": " << answer->body;
    }
    // A tab is text, and an hour exactly is still a time.
    EXPECT_EQ(server.Post("/game-data", replaced(replaced(CLEAN_BODY, "\"A\"", "\"A\\tB\""), "612.5", "3600000"))->status,
              200);
    // Only the post with the tab and the full hour was stored; the refused ones left no run.
    EXPECT_EQ(*server.Store().RunCount(classId), 1);
    const auto student = server.Post("/student-status",
                                     R"({"status":"JOINED","classCode":"ABC123","gameID":"G7","deviceID":"d\u0000"})");
    EXPECT_EQ(student->status, 400);
}

// The requests are picked to end in different ways (missing page, wrong method, refused key,
// stored run, HTML page), since headers set in one handler alone would be absent from the others.
TEST_F(AppEndpointsTest, EveryAnswerCarriesTheSecurityHeadersErrorsIncluded) {
    httplib::Client client = server.Client();
    // The list is built in a lambda because httplib::Result can be moved but not copied, which
    // rules out a braced initializer list.
    const std::vector<std::pair<std::string, httplib::Result>> answers = [&] {
        std::vector<std::pair<std::string, httplib::Result>> all;
        all.emplace_back("a page that is not there", client.Get("/nowhere"));
        all.emplace_back("a JSON path that is not there", client.Get("/game-data"));
        all.emplace_back("a wrong key", server.Post("/game-data", CLEAN_BODY, "x"));
        all.emplace_back("a stored run", server.Post("/game-data", CLEAN_BODY));
        all.emplace_back("the sign-in page", client.Get("/dashboard/sign-in"));
        return all;
    }();
    for (const auto& [what, answer] : answers) {
        ASSERT_TRUE(answer) << what;
        EXPECT_EQ(answer->get_header_value("X-Content-Type-Options"), "nosniff") << what;
        EXPECT_EQ(answer->get_header_value("X-Frame-Options"), "DENY") << what;
        // Looks for one directive, so the rest of the policy may differ between pages and answers.
        EXPECT_NE(answer->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos)
            << what;
        // get_header_value returns a single value, so a header that was added twice shows up only
        // in this count.
        EXPECT_EQ(answer->get_header_value_count("X-Frame-Options"), 1u) << what << ": once";
        EXPECT_FALSE(answer->has_header("Strict-Transport-Security")) << what << ": only over HTTPS";
    }
}

TEST_F(AppEndpointsTest, DashboardFormsWithTextThatIsNotUtf8AreRefused) {
    httplib::Client client = server.Client();
    // The form escape %FF decodes to a byte that UTF-8 never uses, so the text has to be checked
    // after decoding.
    const auto signIn = client.Post("/dashboard/sign-in", "csrf=x&name=ms%FF&password=abcdefgh",
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->status, 400);
    EXPECT_NE(signIn->body.find("not UTF-8"), std::string::npos);
    // %C0%AF is an overlong form of the slash, which UTF-8 forbids although each byte looks like
    // part of a sequence. No sign-in has succeeded on this client, and the form is still expected
    // to get 400.
    const auto create =
        client.Post("/dashboard/classes", "csrf=x&name=Year%C0%AF8&code=", "application/x-www-form-urlencoded");
    EXPECT_EQ(create->status, 400);
}

}  // namespace

namespace {

// The IAT trial record of kim's run, in the form the app posts it (trials shortened to three).
std::string IatRecord(const std::string& classCodeID = "ABC123&G7", const std::string& side = "left") {
    // The two arguments are spliced between raw strings whose ends hold the surrounding JSON
    // quotes, so they must be plain text without quotes or backslashes. The side applies to the
    // first trial; the other two are fixed.
    return R"({"record":"iat-trials","version":1,"playerID":"kim","entryTime":"03/14/2025 10:00:00.001",)"
           R"("classCodeID":")" + classCodeID +
           R"(","splitTest":"B","deviceID":"dev-kim","variant":"career","gender":2,"appScore":"-0.30",)"
           R"("standardD":-0.3871205,"slowTrials":0,"fastTrials":1,"tooFast":false,"trials":[)"
           R"({"part":3,"pattern":"MSciVsFArt","word":"Office","category":"career","side":")" + side +
           R"(","time":812.5,"error":false},)"
           R"({"part":6,"pattern":"FSciVsMArt","word":"Emma","category":"femaleNames","side":"left","time":1033.3,"error":true},)"
           R"({"part":7,"pattern":"MArtVsFSci","word":"Home","category":"family","side":"right","time":250,"error":false}]})";
}

// Refused records come first, then the good one twice, then the envelope of its run. The final
// checks therefore show that the refused posts left nothing in this class and that the order of
// record and run does not matter.
TEST_F(AppEndpointsTest, TheIatTrialRecordIsStoredOnceAndPairsWithItsRun) {
    const std::string noClass = R"({"success":false,"error":"No class has this code."})";
    struct Case {
        std::string body;
        std::string key;
        int status;
        std::string what;
    };
    const std::vector<Case> cases = {
        {IatRecord("NOPE1&G7"), API_KEY, 422, "a class the server does not know: never 404"},
        {IatRecord("SHUT1&G7"), API_KEY, 403, "a closed class"},
        {IatRecord(), "wrong", 401, "a wrong key"},
        {IatRecord("ABC123&G7", "up"), API_KEY, 400, "a side that is neither left nor right"},
        {R"({"record":"something else","version":1})", API_KEY, 400, "another record"},
        {"[1,2", API_KEY, 400, "no JSON"},
    };
    for (const Case& c : cases) {
        const auto answer = server.Post("/iat-trials", c.body, c.key.c_str());
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what << ": " << answer->body;
        // Just the 422 answer is compared in full; the other cases check the status and print the
        // body when it is wrong.
        if (c.status == 422) {
            EXPECT_EQ(answer->body, noClass);
        }
    }
    // The record may come first: it is kept, sent again by the outbox, and stored once.
    ExpectAnswer(server.Post("/iat-trials", IatRecord()), 200, OK, "the record");
    ExpectAnswer(server.Post("/iat-trials", IatRecord()), 200, OK, "the record again");
    const std::string iatClean =
        R"({"table":"corvel_game_data","data":{"playerID":"kim","entryTime":"03/14/2025 10:00:00.001",)"
        R"("classCodeID":"ABC123&G7","splitTest":"B","deviceID":"dev-kim","gameData":{"experiment":"IAT",)"
        R"("treatment":"0","testType":"2","dScore":-0.3}}})";
    // Player, class, device and entry time are the same as in IatRecord, and this is what lets the
    // two be joined.
    ExpectAnswer(server.Post("/game-data", iatClean), 200, OK, "the run's game-data envelope");

    auto scores = server.Store().IatScores(classId);
    ASSERT_TRUE(scores.Ok()) << scores.ErrorMessage();
    // Two copies of the record and one envelope come out as one row.
    ASSERT_EQ(scores->size(), 1u);
    EXPECT_TRUE((*scores)[0].hasTrialRecord);
    EXPECT_EQ((*scores)[0].variant, "career");
    // The record's own standardD is kept to seven decimals, apart from the rounded -0.3 that the
    // envelope sends as dScore.
    EXPECT_NEAR((*scores)[0].standardD.value_or(0), -0.3871205, 1e-9);
    // All three trials count as answered, including "Emma", which was answered wrongly.
    EXPECT_EQ((*scores)[0].trialsAnswered, 3);
    std::vector<std::pair<std::string, bool>> trials;
    // The run ID ties each trial's record to the row found above, so a record stored without its
    // run would fail here.
    ASSERT_TRUE(server.Store().ForEachIatTrial(classId, [&](const server::IatRecordRow& record, const server::IatTrialRecord& trial) {
        EXPECT_EQ(record.runId, (*scores)[0].runId);
        trials.emplace_back(trial.category, trial.error);
        return true;
    }).Ok());
    // Compares order as well as content. The extra parentheses around the vector keep the macro
    // from splitting it at its commas.
    EXPECT_EQ(trials, (std::vector<std::pair<std::string, bool>>{{"career", false}, {"femaleNames", true}, {"family", false}}));
}

}  // namespace
