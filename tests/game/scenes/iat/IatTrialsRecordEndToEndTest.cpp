// The IAT trial record through the real mindlab binary: a whole test is run while the class
// server is down, so the run's two envelopes and its trial record wait in the outbox; the next
// start, with the server back (a real HTTP server on 127.0.0.1), sends each of them once. The
// record names the run exactly as its game-data envelope does, so the two pair, and its standard
// D is the one its own trials give, recomputed here.
#include "game/ui/ScoreText.h"
#include "tests/game/scenes/BinaryScript.h"
#include "tests/game/scenes/iat/WholeIatScript.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The standard D in this test's own terms: per pair of parts, the difference of the means of the
// trials of 10 s or less over the sample deviation of both parts' trials together.
double StandardD(const nlohmann::json& trials) {
    std::map<int, std::vector<double>> parts;
    for (const auto& trial : trials)
        if (trial["time"].get<double>() <= 10000) parts[trial["part"].get<int>()].push_back(trial["time"].get<double>());
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return sum / static_cast<double>(v.size());
    };
    const auto term = [&](int together, int apart) {
        std::vector<double> both = parts[together];
        both.insert(both.end(), parts[apart].begin(), parts[apart].end());
        const double m = mean(both);
        double squares = 0;
        for (double x : both) squares += (x - m) * (x - m);
        return (mean(parts[together]) - mean(parts[apart])) / std::sqrt(squares / static_cast<double>(both.size() - 1));
    };
    return (term(3, 6) + term(4, 7)) / 2;
}

std::size_t UploadsWaiting(const fs::path& data) {
    std::size_t count = 0;
    if (!fs::exists(data / "outbox")) return 0;
    for (const auto& entry : fs::directory_iterator(data / "outbox"))
        if (entry.path().extension() == ".upload") ++count;
    return count;
}

TEST(IatTrialsRecordEndToEnd, TheRecordWaitsWhileTheServerIsDownAndArrivesOncePairedWhenItIsBack) {
    support::TempDir folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    fixture::SeedJoinedStudent(data);

    framework::GameSettings down;
    const std::string nobody = "http://127.0.0.1:" + std::to_string(support::ClosedLocalPort());
    down.services.classRegisterUrl = nobody + "/dev/class/register";
    down.services.gameDataHost = nobody;
    down.services.oldGameDataHost = nobody;
    down.services.languageFilterHost = nobody;
    const std::string downConfig = fixture::WriteConfig(folder.Path(), down, "down.toml");
    const fixture::ScriptRun run = fixture::RunScript(folder.Path(), "iat", fixture::WholeIatScript(), data, downConfig);
    ASSERT_EQ(run.result.exitCode, 0) << run.Failure();
    ASSERT_EQ(UploadsWaiting(data), 3u) << "both envelopes and the trial record wait";

    fixture::Services services;
    const std::string backConfig = fixture::WriteConfig(folder.Path(), services);
    const fixture::ScriptRun next = fixture::RunScript(folder.Path(), "next", "seconds 3\nexpect-scene Menu\n", data, backConfig);
    ASSERT_EQ(next.result.exitCode, 0) << next.Failure();
    EXPECT_EQ(UploadsWaiting(data), 0u) << next.result.err;

    ASSERT_EQ(services.RequestsTo("/gameData/add").size(), 1u);
    const auto envelopes = services.RequestsTo("/game-data");
    const auto records = services.RequestsTo("/iat-trials");
    ASSERT_EQ(envelopes.size(), 1u);
    ASSERT_EQ(records.size(), 1u) << "the record arrives once";
    EXPECT_EQ(records[0].Header("x-api-key"), fixture::API_KEY);
    EXPECT_EQ(records[0].Header("Content-Type"), "application/json");

    // Paired: the record names the run as its game-data envelope does, to the millisecond.
    const nlohmann::json envelope = nlohmann::json::parse(envelopes[0].body)["data"];
    const nlohmann::json record = nlohmann::json::parse(records[0].body);
    for (const char* field : {"playerID", "entryTime", "classCodeID", "splitTest", "deviceID"})
        EXPECT_EQ(record[field], envelope[field]) << field;
    EXPECT_EQ(record["appScore"], game::FormatScore(envelope["gameData"]["dScore"].get<float>()));
    EXPECT_EQ(record["gender"], 2) << "a boy";
    EXPECT_EQ(envelope["gameData"]["testType"], "2");
    EXPECT_EQ(record["variant"], "science");

    // The 60 recorded trials, 15 of each recorded part, and the standard D they give.
    const nlohmann::json& trials = record["trials"];
    ASSERT_EQ(trials.size(), 60u);
    std::map<int, int> perPart;
    int errors = 0;
    for (const auto& trial : trials) {
        ++perPart[trial["part"].get<int>()];
        if (trial["error"].get<bool>()) ++errors;
        EXPECT_GT(trial["time"].get<double>(), 0);
        EXPECT_FALSE(trial["word"].get<std::string>().empty());
        EXPECT_TRUE(trial["side"] == "left" || trial["side"] == "right") << trial.dump();
        // Every press went left first, so a trial whose word belongs on the right began with an error.
        EXPECT_EQ(trial["error"].get<bool>(), trial["side"] == "right") << trial.dump();
    }
    EXPECT_EQ(perPart, (std::map<int, int>{{3, 15}, {4, 15}, {6, 15}, {7, 15}}));
    EXPECT_GT(errors, 0);
    ASSERT_TRUE(record["standardD"].is_number()) << record.dump();
    // The times travel with seven significant digits, as every float of the envelopes does.
    EXPECT_NEAR(record["standardD"].get<double>(), StandardD(trials), 1e-6);
}

}  // namespace
