// The class pictures' sums kept as runs arrive against the sums worked out from every trial, as
// the class page did before they were kept: the same rows, and the same pictures on the page, for
// a class whose runs arrive in both orders, change student or kind of run when their second
// envelope comes, are deleted in part, and for a store made before the sums were kept.
#include "server/dashboard/charts/ClassPicture.h"
#include "server/dashboard/pages/ClassPictures.h"
#include "server/store/postgres/PostgresDatabase.h"
#include "server/store/sqlite/SqliteDatabase.h"
#include "tests/server/store/StoreBackends.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using namespace server;
using support::Backend;

constexpr const char* GUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* OTHER_GUID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// One run's two envelopes, as the endpoints hand them to the store.
struct RunPosts {
    IncomingEnvelope old;
    IncomingEnvelope clean;
};

RunPosts MakeRun(RowId classId, int number, const std::string& player, const std::string& device,
                 ExperimentKind kind, const std::string& oldTestType, const std::string& cleanTestType,
                 const std::string& cleanPlayer = "") {
    RunPosts posts;
    RunRecord run;
    run.classId = classId;
    run.playerID = player;
    run.splitTest = number % 3 == 0 ? "B" : "A";
    run.gameID = "G7";
    run.entryTime = fmt::format("03/{:02}/2026 10:{:02}:00.000", 1 + number / 60, number % 60);
    run.receivedAt = 1'766'000'000 + number;
    run.kind = kind;
    run.experiment = kind == ExperimentKind::Stroop ? "E2" : "E1";
    run.treatment = "0";
    posts.old.kind = EnvelopeKind::Old;
    posts.old.run = run;
    posts.old.run.testType = oldTestType;
    posts.old.body = fmt::format("old {} {}", classId, number);
    posts.old.bodyHash = fmt::format("old-{}-{}", classId, number);
    for (int t = 0; t < 12; ++t) {
        // Now and then a stray over ten seconds; the first trial is always there.
        const double time = (t == 5 && number % 2 ? 12'000.5 : 350.25 + (number * 37 + t * 91) % 700);
        if (kind == ExperimentKind::VisualSearch) {
            posts.old.searchTrials.push_back({0, t, time, "Shapes", t % 2 == 0, (t + number) % 3 != 0, 4 << (t % 3)});
        } else {
            posts.old.stroopTrials.push_back({0, t, time, number % 2 == 1, t % 2, (t / 2) % 2, t % 5 != 0, t % 4});
        }
    }
    posts.old.run.trialCount = 12;
    posts.clean.kind = EnvelopeKind::Clean;
    posts.clean.run = run;
    posts.clean.run.playerID = cleanPlayer.empty() ? player : cleanPlayer;
    posts.clean.run.testType = cleanTestType;
    posts.clean.run.deviceID = device;
    posts.clean.run.responseTime = kind == ExperimentKind::VisualSearch ? posts.old.searchTrials[0].responseTime
                                                                        : posts.old.stroopTrials[0].responseTime;
    posts.clean.body = fmt::format("clean {} {}", classId, number);
    posts.clean.bodyHash = fmt::format("clean-{}-{}", classId, number);
    return posts;
}

// The sums as the page worked them out before they were kept: every trial of the class, with its
// run's group, kind and student, summed per key in the key's order.
struct FromTrials {
    std::vector<SearchCellRow> search;
    std::vector<StroopCellRow> stroop;
};

void Add(TimeSums& sums, double time) {
    ++sums.n;
    sums.sum += time;
    sums.sumOfSquares += time * time;
}

bool Typical(std::int32_t index, double time) { return index != 0 && time <= STRAY_TRIAL_MS; }

FromTrials SumEveryTrial(ClassStore& store, RowId classId) {
    std::map<RowId, std::string> nicknames;
    const auto students = store.Students(classId);
    EXPECT_TRUE(students.Ok());
    if (students) {
        for (const StudentRecord& student : *students) nicknames[student.id] = student.nickname;
    }
    const auto nickname = [&](const RunRecord& run) {
        const auto found = run.studentId ? nicknames.find(*run.studentId) : nicknames.end();
        return found == nicknames.end() ? run.playerID : found->second;
    };
    using SearchKey = std::tuple<std::string, std::string, std::optional<RowId>, std::string, int, int, int, int>;
    std::map<SearchKey, TimeSums> search;
    EXPECT_TRUE(store.ForEachSearchTrial(classId, [&](const RunRecord& run, const SearchTrialRecord& trial) {
        if (run.kind != ExperimentKind::VisualSearch) return true;
        Add(search[{run.splitTest, run.testType, run.studentId, nickname(run), trial.numTargets, trial.hasTarget,
                    trial.hasTarget == trial.playerResponse, Typical(trial.index, trial.responseTime)}],
            trial.responseTime);
        return true;
    }).Ok());
    using StroopKey = std::tuple<std::string, std::optional<RowId>, std::string, int, int, int, int>;
    std::map<StroopKey, TimeSums> stroop;
    EXPECT_TRUE(store.ForEachStroopTrial(classId, [&](const RunRecord& run, const StroopTrialRecord& trial) {
        if (run.kind != ExperimentKind::Stroop) return true;
        Add(stroop[{run.splitTest, run.studentId, nickname(run), trial.isWord * 2 + trial.match,
                    trial.wordOrder == 1, trial.correct == 1, Typical(trial.index, trial.responseTime)}],
            trial.responseTime);
        return true;
    }).Ok());
    FromTrials sums;
    for (const auto& [k, times] : search) {
        sums.search.push_back({std::get<0>(k), std::get<1>(k), {std::get<2>(k), std::get<3>(k)}, std::get<4>(k),
                               std::get<5>(k) != 0, std::get<6>(k) != 0, std::get<7>(k) != 0, times});
    }
    for (const auto& [k, times] : stroop) {
        sums.stroop.push_back({std::get<0>(k), std::get<3>(k) / 2 != 0, {std::get<1>(k), std::get<2>(k)},
                               std::get<3>(k) % 2 != 0, std::get<4>(k) != 0, std::get<5>(k) != 0, std::get<6>(k) != 0,
                               times});
    }
    return sums;
}

void ExpectSameTimes(const TimeSums& kept, const TimeSums& summed, std::size_t row) {
    EXPECT_EQ(kept.n, summed.n) << "row " << row;
    EXPECT_NEAR(kept.sum, summed.sum, 1e-9 * std::max(1.0, summed.sum)) << "row " << row;
    EXPECT_NEAR(kept.sumOfSquares, summed.sumOfSquares, 1e-9 * std::max(1.0, summed.sumOfSquares)) << "row " << row;
}

// The same rows in the same order, and the same pictures on the page with and without the
// trials the pictures leave out by default.
void ExpectAsFromEveryTrial(ClassStore& store, RowId classId) {
    const FromTrials expected = SumEveryTrial(store, classId);
    const auto search = store.SearchCells(classId);
    const auto stroop = store.StroopCells(classId);
    ASSERT_TRUE(search.Ok()) << search.ErrorMessage();
    ASSERT_TRUE(stroop.Ok()) << stroop.ErrorMessage();
    ASSERT_EQ(search->size(), expected.search.size());
    for (std::size_t i = 0; i < search->size(); ++i) {
        const SearchCellRow& a = (*search)[i];
        const SearchCellRow& b = expected.search[i];
        EXPECT_EQ(std::tie(a.group, a.runKind, a.student.studentId, a.student.nickname, a.setSize, a.targetPresent,
                           a.correct, a.typical),
                  std::tie(b.group, b.runKind, b.student.studentId, b.student.nickname, b.setSize, b.targetPresent,
                           b.correct, b.typical))
            << "search row " << i;
        ExpectSameTimes(a.times, b.times, i);
    }
    ASSERT_EQ(stroop->size(), expected.stroop.size());
    for (std::size_t i = 0; i < stroop->size(); ++i) {
        const StroopCellRow& a = (*stroop)[i];
        const StroopCellRow& b = expected.stroop[i];
        EXPECT_EQ(std::tie(a.group, a.readTheWord, a.student.studentId, a.student.nickname, a.wordMatchesInk,
                           a.upright, a.correct, a.typical),
                  std::tie(b.group, b.readTheWord, b.student.studentId, b.student.nickname, b.wordMatchesInk,
                           b.upright, b.correct, b.typical))
            << "Stroop row " << i;
        ExpectSameTimes(a.times, b.times, i);
    }
    for (TrialSelection selection : {TrialSelection::Typical, TrialSelection::Every}) {
        ClassPicture kept(selection), summed(selection);
        kept.AddSearch(*search);
        kept.AddStroop(*stroop);
        summed.AddSearch(expected.search);
        summed.AddStroop(expected.stroop);
        EXPECT_EQ(ClassPictures::Search(kept), ClassPictures::Search(summed));
        EXPECT_EQ(ClassPictures::Stroop(kept), ClassPictures::Stroop(summed));
    }
}

class TrialSumsTest : public support::StoreOnBackend {
protected:
    void Post(const IncomingEnvelope& envelope) {
        auto stored = store->StoreEnvelope(envelope);
        ASSERT_TRUE(stored.Ok()) << stored.ErrorMessage();
    }

    // Two classes: runs whose older envelope comes first (the student is only known once the
    // game-data envelope names the device) or second, a kind of run only the game-data envelope
    // names, players without a nickname, a run that never gets its second envelope, trials that
    // name their device, both experiments and both Stroop tasks.
    void FillClasses() {
        for (const char* code : {"SUMS1", "SUMS2"}) classes.push_back(store->CreateClass(code, code, 1)->id);
        int number = 0;
        for (RowId classId : classes) {
            ASSERT_TRUE(store->NoteStudent(classId, "device-kim", 1).Ok());
            for (int round = 0; round < 4; ++round) {
                for (auto kind : {ExperimentKind::VisualSearch, ExperimentKind::Stroop}) {
                    const std::string simple = kind == ExperimentKind::VisualSearch ? "Simple" : "";
                    auto kim = MakeRun(classId, number++, "kim", "device-kim", kind, simple, simple);
                    Post(kim.old);
                    Post(kim.clean);
                    auto sam = MakeRun(classId, number++, "sam", "device-sam", kind, "", round % 2 ? "Hard" : "Simple");
                    Post(sam.clean);
                    Post(sam.old);
                    // An older envelope with no kind of run: the game-data envelope brings it.
                    auto ali = MakeRun(classId, number++, "ali", "device-ali", kind, "", "Hard");
                    Post(ali.old);
                    Post(ali.clean);
                    auto guid = MakeRun(classId, number++, GUID, "device-guid", kind, simple, simple, OTHER_GUID);
                    Post(guid.old);
                    Post(guid.clean);
                    // Trials with the device named at once, under a nickname and under a GUID.
                    for (const char* player : {"lee", GUID}) {
                        auto named = MakeRun(classId, number++, player, "", kind, simple, simple);
                        named.old.run.deviceID = std::string("device-") + player;
                        Post(named.old);
                    }
                }
            }
            Post(MakeRun(classId, number++, "lone", "", ExperimentKind::VisualSearch, "Simple", "Simple").old);
        }
    }

    std::vector<RowId> classes;
};

TEST_P(TrialSumsTest, TheKeptSumsAreTheSumsOfEveryTrialAsRunsArriveAndAreDeleted) {
    FillClasses();
    for (RowId classId : classes) ExpectAsFromEveryTrial(*store, classId);

    RowId sam = 0;
    const auto students = store->Students(classes[0]);
    ASSERT_TRUE(students.Ok());
    for (const auto& student : *students) {
        if (student.nickname == "sam") sam = student.id;
    }
    ASSERT_NE(sam, 0);
    ASSERT_TRUE(store->DeleteStudent(classes[0], sam).Ok());
    ASSERT_TRUE(store->DeleteRunsReceivedBefore(1'766'000'000 + 10).Ok());
    for (RowId classId : classes) ExpectAsFromEveryTrial(*store, classId);
    EXPECT_FALSE(store->SearchCells(classes[0])->empty());

    ASSERT_TRUE(store->DeleteClass(classes[1]).Ok());
    EXPECT_TRUE(store->SearchCells(classes[1])->empty());
    EXPECT_TRUE(store->StroopCells(classes[1])->empty());
    ExpectAsFromEveryTrial(*store, classes[0]);
}

// A store from before the sums: its tables without them, as the server of then left it.
TEST_P(TrialSumsTest, AStoreMadeBeforeTheSumsGetsThemOnceFromItsTrials) {
    FillClasses();
    store.reset();
    {
        std::unique_ptr<SqlDatabase> database;
        if (GetParam() == Backend::Sqlite) {
            auto opened = SqliteDatabase::Open(folder.Path() / SQLITE_FILE_NAME);
            ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
            database = std::move(*opened);
        } else {
            auto opened = PostgresDatabase::Open(url);
            ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
            database = std::move(*opened);
        }
        ASSERT_TRUE(database->Write([](SqlSession& session) -> Status {
            if (Status dropped = session.Execute("DROP TABLE search_sums"); !dropped) return dropped;
            return session.Execute("DROP TABLE stroop_sums");
        }).Ok());
    }
    Reopen();
    for (RowId classId : classes) ExpectAsFromEveryTrial(*store, classId);
    EXPECT_FALSE(store->SearchCells(classes[0])->empty());
    EXPECT_FALSE(store->StroopCells(classes[1])->empty());

    // Built once: a store that has them keeps what it has on the next start.
    Post(MakeRun(classes[0], 500, "kim", "", ExperimentKind::VisualSearch, "Simple", "Simple").old);
    Reopen();
    ExpectAsFromEveryTrial(*store, classes[0]);
}

INSTANTIATE_TEST_SUITE_P(Backends, TrialSumsTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         support::BackendName);

}  // namespace
