/*
 * Runs one set of checks on the class store against SQLite and PostgreSQL, so that both backends
 * keep the same rules. The fixture builds envelopes by hand: a run is sent as a game-data envelope
 * (Clean) and an older one (Old), and the store has to join the two into one run, whichever
 * arrives first. Tests feed such envelopes to StoreEnvelope, then read back runs, students, trials
 * and summed cells. Further tests cover classes, association test records, teachers, sessions,
 * filter words, reopening, parallel writers and walks that stop early.
 */
#include "tests/server/store/StoreBackends.h"

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace {

using server::EnvelopeKind;
using server::ExperimentKind;
using server::IncomingEnvelope;
using server::RowId;
using server::RunRecord;
using server::SearchTrialRecord;
using server::StroopTrialRecord;
using support::Backend;

// One fixed clock reading for the tests, so stored times can be compared exactly and later moments
// are written as offsets such as NOW + 60.
constexpr std::int64_t NOW = 1'766'000'000;

class ClassStoreTest : public support::StoreOnBackend {
protected:
    // Creates a class named after its code, "Class AB12" by default. The listing test relies on
    // that name for its order. On failure it records a test failure and returns 0.
    RowId NewClass(const std::string& code = "AB12") {
        auto created = store->CreateClass(code, "Class " + code, NOW);
        // This has to be EXPECT: the ASSERT macros return without a value, which a function
        // returning RowId cannot do.
        EXPECT_TRUE(created.Ok()) << created.ErrorMessage();
        return created.Ok() ? created->id : 0;
    }

    // Fills in what the two kinds of envelope have in common. The callers add the answer fields
    // and, where there is one, the device.
    static IncomingEnvelope Envelope(EnvelopeKind kind, RowId classId, const std::string& player,
                                     const std::string& entryTime, const std::string& body) {
        IncomingEnvelope envelope;
        envelope.kind = kind;
        envelope.body = body;
        // The hash follows from the body alone, so a repeated body repeats its hash too. Test data
        // that must count as different envelopes therefore needs different body texts.
        envelope.bodyHash = std::to_string(std::hash<std::string>{}(body));
        RunRecord& run = envelope.run;
        run.classId = classId;
        run.playerID = player;
        run.splitTest = "A";
        run.gameID = "G7";
        run.entryTime = entryTime;
        run.receivedAt = NOW;
        run.kind = ExperimentKind::VisualSearch;
        run.experiment = "E1";
        run.treatment = "0";
        run.testType = "Simple";
        return envelope;
    }

    // The game-data envelope of a visual search run whose first trial took `firstTime`.
    static IncomingEnvelope CleanSearch(RowId classId, const std::string& player, const std::string& entryTime,
                                        double firstTime, const std::string& device = "device-1") {
        // The body is made of player, entry time and first trial time, so a change in one of these
        // gives another body. Class and device are not part of it: envelopes that differ only
        // there have the same body and hash.
        IncomingEnvelope envelope = Envelope(EnvelopeKind::Clean, classId, player, entryTime,
                                             "clean " + player + entryTime + std::to_string(firstTime));
        envelope.run.deviceID = device;
        envelope.run.responseTime = firstTime;
        envelope.run.pattern = "Shapes";
        envelope.run.hasTarget = true;
        envelope.run.playerResponse = true;
        envelope.run.numTargets = 4;
        return envelope;
    }

    // The older envelope of the same run: its trials, the first with `firstTime`.
    static IncomingEnvelope OldSearch(RowId classId, const std::string& player, const std::string& entryTime,
                                      double firstTime) {
        IncomingEnvelope envelope =
            Envelope(EnvelopeKind::Old, classId, player, entryTime, "old " + player + entryTime + std::to_string(firstTime));
        // The two flags are whether a target was shown and whether the player said so; a trial is
        // correct when they agree. The second trial (false, false) is a correct "no target", the
        // fourth (true, false) a missed target.
        const std::vector<SearchTrialRecord> trials = {
            {0, 0, firstTime, "Shapes", true, true, 4},
            {0, 1, 700, "Shapes", false, false, 4},
            {0, 2, 900, "Shapes", true, true, 16},
            {0, 3, 2000, "Shapes", true, false, 16},  // wrong: counts in no mean
        };
        envelope.searchTrials = trials;
        envelope.run.trialCount = static_cast<std::int32_t>(trials.size());
        // The run's own answer fields repeat its first trial, as in CleanSearch, so both envelopes
        // describe the same first answer. No deviceID is set here: a run can learn its device only
        // from the game-data envelope.
        envelope.run.responseTime = firstTime;
        envelope.run.pattern = "Shapes";
        envelope.run.hasTarget = true;
        envelope.run.playerResponse = true;
        envelope.run.numTargets = 4;
        return envelope;
    }

    // Collects copies of the runs of a class. If the walk fails, a test failure is recorded and
    // the runs read so far are returned.
    std::vector<RunRecord> Runs(RowId classId, server::RunBodies bodies = server::RunBodies::Included) {
        std::vector<RunRecord> runs;
        auto status = store->ForEachRun(classId, bodies, [&](const RunRecord& run) {
            runs.push_back(run);
            // Returning true asks for the next run; false would end the walk.
            return true;
        });
        EXPECT_TRUE(status.Ok()) << status.ErrorMessage();
        return runs;
    }
};

TEST_P(ClassStoreTest, ClassesKeepTheirCodeNameAndStateAndAreFoundByCodeWithoutRegardToCase) {
    const RowId id = NewClass("Ab12");
    NewClass("ZZ99");
    // A code that differs from an existing one only in case counts as taken, even under another
    // class name.
    EXPECT_FALSE(store->CreateClass("aB12", "Other", NOW).Ok());

    auto found = store->FindClassByCode("AB12");
    ASSERT_TRUE(found.Ok() && *found);
    EXPECT_EQ((*found)->id, id);
    // The lookup ignores case, but the class keeps the spelling it was created with.
    EXPECT_EQ((*found)->code, "Ab12");
    EXPECT_FALSE((*found)->closed);

    ASSERT_TRUE(store->RenameClass(id, "Year 9 science").Ok());
    ASSERT_TRUE(store->SetClassClosed(id, true).Ok());
    // Renaming an ID that no class has is reported as a failure, not passed over as a change to
    // zero rows.
    EXPECT_FALSE(store->RenameClass(9999, "nobody").Ok());
    auto again = store->FindClass(id);
    ASSERT_TRUE(again.Ok() && *again);
    EXPECT_EQ((*again)->name, "Year 9 science");
    EXPECT_TRUE((*again)->closed);
    EXPECT_EQ((*again)->createdAt, NOW);

    auto all = store->Classes();
    ASSERT_TRUE(all.Ok());
    // Two classes, not three: the refused "aB12" left no row behind.
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0].code, "ZZ99");  // "Class ZZ99" before "Year 9 science"
    // A code that no class has gives an empty optional inside the result, which is how a caller
    // tells "not found" from a class.
    EXPECT_FALSE(store->FindClassByCode("nope")->has_value());
}

TEST_P(ClassStoreTest, TheTwoEnvelopesOfARunBecomeOneRunInEitherOrder) {
    const RowId classId = NewClass();
    for (bool cleanFirst : {true, false}) {
        SCOPED_TRACE(cleanFirst ? "game-data envelope first" : "older envelope first");
        // Both rounds use the same class and player, so their times lie more than an hour apart.
        // Otherwise an envelope of the second round might be matched with the run of the first.
        const std::string time = cleanFirst ? "03/14/2026 09:26:53.589" : "03/14/2026 10:40:00.000";
        const IncomingEnvelope clean = CleanSearch(classId, "sam", time, 612.5);
        // The older envelope is built a moment before the game-data one.
        const IncomingEnvelope old = OldSearch(classId, "sam", time.substr(0, 20) + "587", 612.5);
        auto first = store->StoreEnvelope(cleanFirst ? clean : old);
        auto second = store->StoreEnvelope(cleanFirst ? old : clean);
        ASSERT_TRUE(first.Ok() && second.Ok()) << first.ErrorMessage() << second.ErrorMessage();
        // Only the envelope that arrives second can report a pairing; the first one opens the run,
        // and both answer with that run's ID.
        EXPECT_FALSE(first->paired);
        // The entry times need not be equal. The older envelope keeps the first 20 characters and
        // ends in 587, so the first round pairs 53.589 with 53.587 and the second 00.000 with
        // 00.587.
        EXPECT_TRUE(second->paired);
        EXPECT_EQ(first->runId, second->runId);

        auto run = store->FindRun(first->runId, server::RunBodies::Included);
        ASSERT_TRUE(run.Ok() && *run);
        EXPECT_EQ((*run)->oldBody, old.body);
        EXPECT_EQ((*run)->cleanBody, clean.body);
        EXPECT_TRUE((*run)->hasOldBody && (*run)->hasCleanBody);
        // The merged run holds what just one side knew: the device comes from the game-data
        // envelope, the trial count from the older one. Neither may be wiped by the other,
        // whichever arrived last.
        EXPECT_EQ((*run)->deviceID, "device-1");
        EXPECT_EQ((*run)->trialCount, 4);
        EXPECT_DOUBLE_EQ((*run)->responseTime.value_or(0), 612.5);
        EXPECT_EQ((*run)->numTargets.value_or(0), 4);
        EXPECT_EQ((*run)->pattern.value_or(""), "Shapes");
        ASSERT_TRUE((*run)->studentId);
    }
    // Four envelopes were stored, but they make two runs.
    EXPECT_EQ(*store->RunCount(classId), 2);

    auto students = store->Students(classId);
    ASSERT_TRUE(students.Ok());
    // The older envelopes name no device, and one of them arrived before its partner, yet no
    // second "sam" comes of it.
    ASSERT_EQ(students->size(), 1u);
    EXPECT_EQ((*students)[0].nickname, "sam");
    EXPECT_EQ((*students)[0].deviceID, "device-1");
    EXPECT_EQ((*students)[0].splitTest, "A");
}

TEST_P(ClassStoreTest, ABodyPostedTwiceIsStoredOnce) {
    const RowId classId = NewClass();
    const IncomingEnvelope old = OldSearch(classId, "sam", "03/14/2026 09:26:53.589", 612.5);
    auto first = store->StoreEnvelope(old);
    // The same envelope again, as when a client repeats a post. This is a success marked as
    // duplicate, not an error.
    auto again = store->StoreEnvelope(old);
    ASSERT_TRUE(first.Ok() && again.Ok());
    EXPECT_FALSE(first->duplicate);
    EXPECT_TRUE(again->duplicate);
    // A repeat is answered with the ID of the run that already exists, so the sender gets the same
    // answer as the first time.
    EXPECT_EQ(again->runId, first->runId);
    EXPECT_EQ(*store->RunCount(classId), 1);
    // Counting trials as well as runs shows that the repeat did not add its trials to the existing
    // run: 4 are expected, where a second insert would give 8.
    std::size_t trials = 0;
    ASSERT_TRUE(store->ForEachSearchTrial(classId, [&](const RunRecord&, const SearchTrialRecord&) {
        ++trials;
        return true;
    }).Ok());
    EXPECT_EQ(trials, 4u);
}

TEST_P(ClassStoreTest, EnvelopesOfDifferentRunsStayApart) {
    const RowId classId = NewClass();
    const RowId otherClass = NewClass("CD34");
    const std::string time = "03/14/2026 09:26:53.589";
    ASSERT_TRUE(store->StoreEnvelope(CleanSearch(classId, "sam", time, 612.5)).Ok());
    // Each case differs in one respect from the game-data envelope stored above, so a wrong
    // pairing points at the one condition that was not checked. The last case names the same
    // second, but in a form that is not matched with the first.
    struct Case {
        const char* what;
        IncomingEnvelope old;
    } cases[] = {
        {"another player", OldSearch(classId, "alex", time, 612.5)},
        {"a minute later", OldSearch(classId, "sam", "03/14/2026 09:27:53.589", 612.5)},
        {"another first trial", OldSearch(classId, "sam", time, 480.25)},
        {"another class", OldSearch(otherClass, "sam", time, 612.5)},
        {"an entry time of another form", OldSearch(classId, "sam", "2026-03-14 09:26:53", 612.5)},
    };
    for (const Case& c : cases) {
        auto stored = store->StoreEnvelope(c.old);
        ASSERT_TRUE(stored.Ok()) << stored.ErrorMessage();
        EXPECT_FALSE(stored->paired) << c.what;
    }
    // One game-data run and the four older envelopes of this class make five. The envelope of the
    // other class is not counted here.
    EXPECT_EQ(*store->RunCount(classId), 5);
}

TEST_P(ClassStoreTest, RunsOfAPlayerWithoutNicknamePairByTimeThoughEachEnvelopeHasItsOwnGuid) {
    const RowId classId = NewClass();
    const std::string time = "03/14/2026 09:26:53.589";
    // The two halves carry different player IDs, which kept "sam" and "alex" apart in the test
    // above. Two GUIDs do not count as two players, so here the close entry times and the equal
    // first trial decide.
    auto clean = store->StoreEnvelope(CleanSearch(classId, "0f8fad5b-d9cb-469f-a165-70867728950e", time, 612.5));
    auto old = store->StoreEnvelope(OldSearch(classId, "7c9e6679-7425-40de-944b-e07fc1f90ae7", time, 612.5));
    ASSERT_TRUE(clean.Ok() && old.Ok());
    EXPECT_TRUE(old->paired);
    auto students = store->Students(classId);
    ASSERT_EQ(students->size(), 1u);
    EXPECT_EQ((*students)[0].nickname, "");  // a GUID is no nickname
}

TEST_P(ClassStoreTest, AnOlderEnvelopeAloneBelongsToTheStudentLastSeenWithItsNickname) {
    const RowId classId = NewClass();
    // The device joins before it sends anything, so a row for it exists when kim's first run
    // arrives.
    ASSERT_TRUE(store->NoteStudent(classId, "device-9", NOW).Ok());
    auto clean =
        store->StoreEnvelope(CleanSearch(classId, "kim", "03/14/2026 08:00:00.000", 500, "device-9"));
    ASSERT_TRUE(clean.Ok());
    auto kim = store->FindRun(clean->runId, server::RunBodies::Omitted);
    ASSERT_TRUE(kim.Ok() && *kim && (*kim)->studentId);
    // This envelope comes an hour after kim's other run, so it cannot pair with it, and it carries
    // no device. The nickname is what leads to the student.
    auto old = store->StoreEnvelope(OldSearch(classId, "kim", "03/14/2026 09:00:00.000", 612.5));
    ASSERT_TRUE(old.Ok());
    auto run = store->FindRun(old->runId, server::RunBodies::Omitted);
    ASSERT_TRUE(run.Ok() && *run);
    EXPECT_EQ((*run)->studentId, (*kim)->studentId);
    EXPECT_TRUE((*run)->oldBody.empty());  // bodies omitted
    EXPECT_DOUBLE_EQ((*run)->responseTime.value_or(0), 612.5);  // from its first trial
}

// A shared laptop keeps its device ID when a student deletes their data; the next student who
// joins on it is another student, and runs sent without a nickname stay the device's own.
TEST_P(ClassStoreTest, EachNicknameOnASharedDeviceIsAStudentWithItsOwnRuns) {
    const RowId classId = NewClass();
    const std::string laptop = "laptop-3";
    // The ID of this row is kept, because the run without a nickname at the end must land in it.
    auto joined = store->NoteStudent(classId, laptop, NOW);
    ASSERT_TRUE(joined.Ok());
    const std::string priyaTime = "03/14/2026 09:00:00.000";
    auto priya = store->StoreEnvelope(CleanSearch(classId, "Priya", priyaTime, 500, laptop));
    auto priyaOld = store->StoreEnvelope(OldSearch(classId, "Priya", priyaTime, 500));
    ASSERT_TRUE(store->NoteStudent(classId, laptop, NOW + 60).Ok());  // Sam joins after "Delete my data"
    // The device is the same as Priya's, so a lookup by device alone would hand Sam's runs to her.
    auto sam = store->StoreEnvelope(CleanSearch(classId, "Sam", "03/14/2026 10:00:00.000", 600, laptop));
    auto sam2 = store->StoreEnvelope(CleanSearch(classId, "Sam", "03/14/2026 10:05:00.000", 650, laptop));
    ASSERT_TRUE(priya.Ok() && priyaOld.Ok() && sam.Ok() && sam2.Ok());
    EXPECT_TRUE(priyaOld->paired);

    // The join notices leave no empty student beside the two nicknames.
    auto students = store->Students(classId);
    ASSERT_TRUE(students.Ok()) << students.ErrorMessage();
    // Two students are listed although the laptop announced itself twice: a row that has neither
    // nickname nor runs does not show up.
    ASSERT_EQ(students->size(), 2u);
    EXPECT_EQ((*students)[0].nickname, "Priya");
    EXPECT_EQ((*students)[1].nickname, "Sam");
    for (const auto& student : *students) EXPECT_EQ(student.deviceID, laptop);
    // Groups run IDs by student. A run without a student would go under key 0 and so be absent
    // from the lists compared below.
    std::map<RowId, std::vector<RowId>> runsOf;
    for (const RunRecord& run : Runs(classId, server::RunBodies::Omitted))
        runsOf[run.studentId.value_or(0)].push_back(run.id);
    // Priya sent two envelopes, but they paired, so she has one run. Sam's two game-data envelopes
    // are two runs.
    EXPECT_EQ(runsOf[(*students)[0].id], std::vector<RowId>{priya->runId});
    EXPECT_EQ(runsOf[(*students)[1].id], (std::vector<RowId>{sam->runId, sam2->runId}));

    // A run sent without a nickname carries a random GUID: it belongs to the device's row without one.
    auto anonymous = store->StoreEnvelope(
        CleanSearch(classId, "0f8fad5b-d9cb-469f-a165-70867728950e", "03/14/2026 11:00:00.000", 700, laptop));
    ASSERT_TRUE(anonymous.Ok());
    auto run = store->FindRun(anonymous->runId, server::RunBodies::Omitted);
    ASSERT_TRUE(run.Ok() && *run);
    // The row from the first join notice, not listed a moment ago, takes the run. Neither nickname
    // on the laptop may receive it.
    EXPECT_EQ((*run)->studentId.value_or(0), joined->id);
    students = store->Students(classId);
    ASSERT_TRUE(students.Ok());
    // Now that it has a run, the row without a nickname is listed too, and its empty nickname
    // sorts before "Priya".
    ASSERT_EQ(students->size(), 3u);
    EXPECT_EQ((*students)[0].id, joined->id);
    EXPECT_EQ((*students)[0].nickname, "");
}

TEST_P(ClassStoreTest, SearchCellsSumEachStudentsTrialsByKindCellAndAnswer) {
    const RowId classId = NewClass();
    IncomingEnvelope a = OldSearch(classId, "sam", "03/14/2026 09:00:00.000", 600);
    IncomingEnvelope b = OldSearch(classId, "kim", "03/14/2026 09:00:00.000", 800);
    // Group and test type are set on the run, not on its trials. They come back as the group and
    // runKind of each of its cells.
    b.run.splitTest = "B";
    b.run.testType = "Hard";
    b.searchTrials[2].responseTime = 12000;  // a stray
    ASSERT_TRUE(store->StoreEnvelope(a).Ok());
    ASSERT_TRUE(store->StoreEnvelope(b).Ok());
    auto cells = store->SearchCells(classId);
    ASSERT_TRUE(cells.Ok()) << cells.ErrorMessage();
    using Key = std::tuple<std::string, std::string, std::string, int, bool, bool, bool>;
    // The map makes the comparison independent of the order in which the store returns its cells.
    std::map<Key, std::tuple<std::int64_t, double, double>> found;
    for (const auto& cell : *cells) {
        found[{cell.group, cell.runKind, cell.student.nickname, cell.setSize, cell.targetPresent, cell.correct,
               cell.typical}] = {cell.times.n, cell.times.sum, cell.times.sumOfSquares};
    }
    // Each value is the count, the sum and the sum of squares of the times, such as 1, 700 and 700
    // * 700 = 490000. A cell is not typical if it holds the first trial of a run, even at an
    // ordinary 600 ms, or a time over 10 s. A wrong answer stays typical and is kept apart by its
    // own flag instead.
    const std::map<Key, std::tuple<std::int64_t, double, double>> expected = {
        {{"A", "Simple", "sam", 4, true, true, false}, {1, 600, 360000}},     // the run's first trial
        {{"A", "Simple", "sam", 4, false, true, true}, {1, 700, 490000}},
        {{"A", "Simple", "sam", 16, true, true, true}, {1, 900, 810000}},
        {{"A", "Simple", "sam", 16, true, false, true}, {1, 2000, 4000000}},  // wrong
        {{"B", "Hard", "kim", 4, true, true, false}, {1, 800, 640000}},
        {{"B", "Hard", "kim", 4, false, true, true}, {1, 700, 490000}},
        {{"B", "Hard", "kim", 16, true, true, false}, {1, 12000, 144000000}},  // over 10 s
        {{"B", "Hard", "kim", 16, true, false, true}, {1, 2000, 4000000}},
    };
    EXPECT_EQ(found, expected);
}

TEST_P(ClassStoreTest, StroopCellsSplitTheTasksAndMarkTheFirstTrial) {
    const RowId classId = NewClass();
    // Starts from a visual search envelope and turns it into a Stroop one. The first time of 0 is
    // a filler that is replaced below.
    IncomingEnvelope old = OldSearch(classId, "sam", "03/14/2026 09:00:00.000", 0);
    // Without this the Stroop run would still carry the four search trials of the helper.
    old.searchTrials.clear();
    old.run.kind = ExperimentKind::Stroop;
    old.run.experiment = "E2";
    old.run.testType = "NotMatchRSU";
    old.run.responseTime = 734.25;
    // After the time and a false flag come 1 for upright, 1 for a word that matches its ink, 1 for
    // a correct answer, and the test type. The first trial (1, 0, 1) is thus upright, not matching
    // and correct.
    old.stroopTrials = {
        {0, 0, 734.25, false, 1, 0, 1, 3},
        {0, 1, 500, false, 1, 1, 1, 3},
        {0, 2, 650, false, 1, 1, 1, 3},
        {0, 3, 3000, false, 0, 0, 0, 3},  // wrong
        {0, 4, 900, false, 0, 0, 1, 3},
    };
    ASSERT_TRUE(store->StoreEnvelope(old).Ok());
    auto cells = store->StroopCells(classId);
    ASSERT_TRUE(cells.Ok()) << cells.ErrorMessage();
    std::vector<std::tuple<bool, bool, bool, bool, bool, std::int64_t, double>> rows;
    for (const auto& cell : *cells) {
        EXPECT_EQ(cell.group, "A");
        EXPECT_EQ(cell.student.nickname, "sam");
        rows.emplace_back(cell.readTheWord, cell.wordMatchesInk, cell.upright, cell.correct, cell.typical, cell.times.n,
                          cell.times.sum);
    }
    // Sorting frees the check from the store's order. False sorts before true, which is the order
    // of the expected rows.
    std::sort(rows.begin(), rows.end());
    // The second and third trials agree in every flag and share a cell: n is 2 and the sum 500 +
    // 650 = 1150. The first trial is the one that is not typical, so its 734.25 stands alone.
    const std::vector<std::tuple<bool, bool, bool, bool, bool, std::int64_t, double>> expected = {
        {false, false, false, false, true, 1, 3000}, {false, false, false, true, true, 1, 900},
        {false, false, true, true, false, 1, 734.25}, {false, true, true, true, true, 2, 1150},
    };
    EXPECT_EQ(rows, expected);

    std::vector<StroopTrialRecord> trials;
    ASSERT_TRUE(store->ForEachStroopTrial(classId, [&](const RunRecord& run, const StroopTrialRecord& trial) {
        EXPECT_EQ(run.testType, "NotMatchRSU");
        trials.push_back(trial);
        return true;
    }).Ok());
    ASSERT_EQ(trials.size(), 5u);
    // The wrong trial is checked field by field: it must come back in its place in the run with
    // its time, its answer and its test type.
    EXPECT_EQ(trials[3].index, 3);
    EXPECT_DOUBLE_EQ(trials[3].responseTime, 3000);
    EXPECT_EQ(trials[3].correct, 0);
    EXPECT_EQ(trials[3].testType, 3);
}

// The game-data envelope of an implicit association test run.
IncomingEnvelope CleanIat(RowId classId, const std::string& player, const std::string& entryTime, double score) {
    IncomingEnvelope clean;
    clean.kind = EnvelopeKind::Clean;
    clean.body = "iat " + player + entryTime;
    clean.bodyHash = std::to_string(std::hash<std::string>{}(clean.body));
    RunRecord& run = clean.run;
    run.classId = classId;
    run.playerID = player;
    run.deviceID = "device-" + player;
    run.gameID = "G7";
    run.entryTime = entryTime;
    run.receivedAt = NOW;
    run.kind = ExperimentKind::Iat;
    run.experiment = "IAT";
    run.testType = "1";
    run.splitTest = "B";
    run.dScore = score;
    return clean;
}

// The trial record for a run made by CleanIat with the same class, player and entry time. As
// there, the body leaves out the score, here standardD.
server::IncomingIatRecord IatRecord(RowId classId, const std::string& player, const std::string& entryTime,
                                    double standardD) {
    server::IncomingIatRecord record;
    record.classId = classId;
    record.body = "record " + player + entryTime;
    record.bodyHash = std::to_string(std::hash<std::string>{}(record.body));
    record.receivedAt = NOW;
    record.playerID = player;
    record.entryTime = entryTime;
    record.deviceID = "device-" + player;
    record.splitTest = "B";
    record.gameID = "G7";
    record.variant = "career";
    record.gender = 1;
    record.appScore = "0.42";
    record.standardD = standardD;
    record.tooFast = true;
    for (int i = 0; i < 3; ++i) {
        // Three trials with times 800, 801 and 802, of which the middle one is marked as an error.
        // The walk at the end of the test looks for exactly that one.
        record.trials.push_back({i, 3, "MSciVsFArt", "Physics", "science", "left", 800.0 + i, i == 1});
    }
    return record;
}

TEST_P(ClassStoreTest, AnIatTrialRecordPairsWithItsRunInEitherOrderAndIsStoredOnce) {
    const RowId classId = NewClass();
    // sam's record comes first; kim's after the run. Both runs have a neighbour a minute later.
    auto early = store->StoreIatRecord(IatRecord(classId, "sam", "03/14/2026 09:01:00.000", 0.55));
    ASSERT_TRUE(early.Ok()) << early.ErrorMessage();
    // No run exists yet, so the record is kept without a run ID and has to wait for its run.
    EXPECT_FALSE(early->runId);
    // Stores three runs: sam at 09:01 and 09:02, kim at 09:05. The waiting record is for 09:01 and
    // must not be taken by the run one minute later.
    for (auto [player, minute] : {std::pair{"sam", "01"}, std::pair{"sam", "02"}, std::pair{"kim", "05"}}) {
        ASSERT_TRUE(store->StoreEnvelope(CleanIat(classId, player, std::string("03/14/2026 09:") + minute + ":00.000", 0.42)).Ok());
    }
    auto late = store->StoreIatRecord(IatRecord(classId, "kim", "03/14/2026 09:05:00.000", -0.25));
    ASSERT_TRUE(late.Ok()) << late.ErrorMessage();
    // Here the run is already stored, so the record finds it at once and the answer names it.
    ASSERT_TRUE(late->runId);
    auto again = store->StoreIatRecord(IatRecord(classId, "kim", "03/14/2026 09:05:00.000", -0.25));
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(again->duplicate);
    // The repeat is answered with the record that is already there, so a client may post it again
    // without a second copy arising.
    EXPECT_EQ(again->recordId, late->recordId);

    auto scores = store->IatScores(classId);
    ASSERT_TRUE(scores.Ok()) << scores.ErrorMessage();
    // There is one score per run, including the one without a trial record.
    ASSERT_EQ(scores->size(), 3u);
    std::map<std::string, std::vector<std::optional<double>>> standard;
    for (const auto& score : *scores) {
        standard[score.nickname].push_back(score.standardD);
        EXPECT_EQ(score.group, "B");
        // The 09:02 run of sam has no record, so these fields are checked only where one is
        // attached.
        if (score.hasTrialRecord) {
            EXPECT_EQ(score.variant, "career");
            EXPECT_TRUE(score.tooFast);
            EXPECT_EQ(score.trialsAnswered, 3);
        }
    }
    // The first value belongs to the 09:01 run and comes from the record that arrived before it.
    // The second run has no standard score, which is an empty optional and not 0.
    EXPECT_EQ(standard["sam"], (std::vector<std::optional<double>>{0.55, std::nullopt}));
    EXPECT_EQ(standard["kim"], (std::vector<std::optional<double>>{-0.25}));
    // One student's: by their row, and by a nickname no row holds.
    std::optional<RowId> kim;
    for (const auto& score : *scores) {
        if (score.nickname == "kim") kim = score.studentId;
    }
    ASSERT_TRUE(kim);
    // An owner is given by row ID or by nickname. Kim's run belongs to a row, so the nickname
    // alone finds nothing, and an owner with neither gets no scores instead of everyone's.
    for (const auto& [owner, expected] : std::vector<std::pair<server::RunOwner, std::size_t>>{
             {{kim, std::nullopt}, 1}, {{std::nullopt, "kim"}, 0}, {{std::nullopt, std::nullopt}, 0}}) {
        auto own = store->IatScoresOf(classId, owner);
        ASSERT_TRUE(own.Ok()) << own.ErrorMessage();
        ASSERT_EQ(own->size(), expected);
        for (const auto& score : *own) EXPECT_EQ(score.standardD, -0.25);
    }

    std::vector<std::tuple<std::string, std::int32_t, double, bool>> trials;
    ASSERT_TRUE(store->ForEachIatTrial(classId, [&](const server::IatRecordRow& record, const server::IatTrialRecord& trial) {
        // Both records have their run by now, also the one of sam that was stored first and had
        // none at the time.
        EXPECT_TRUE(record.runId.has_value());
        trials.emplace_back(record.nickname, trial.index, trial.responseTime, trial.error);
        return true;
    }).Ok());
    // Two records of three trials make six; storing kim's repeat would have made nine.
    ASSERT_EQ(trials.size(), 6u);  // stored once
    // Trials come record by record and in index order: sam's second trial has 800 + 1 = 801 ms and
    // is the error, and position 3 is where kim's begin.
    EXPECT_EQ(trials[1], std::make_tuple(std::string("sam"), 1, 801.0, true));
    EXPECT_EQ(std::get<0>(trials[3]), "kim");
}

TEST_P(ClassStoreTest, ANewPasswordReplacesTheOldAndAdministratorRightsAreNeverTakenAway) {
    auto saved = store->SaveTeacher("ms.lee", "$argon2id$v=19$m=65536,t=2,p=1$abc$def", false);
    ASSERT_TRUE(saved.Ok()) << saved.ErrorMessage();
    EXPECT_FALSE(saved->isAdmin);
    auto admin = store->SaveTeacher("ms.lee", "second-hash", true);
    ASSERT_TRUE(admin.Ok());
    // Saving under a name that exists updates that teacher's row, so the ID stays the same and
    // whatever refers to it stays valid.
    EXPECT_EQ(admin->id, saved->id);
    EXPECT_TRUE(admin->isAdmin);
    // Passing false changes the password but does not withdraw the rights given before. A caller
    // cannot use this method to demote an administrator.
    auto again = store->SaveTeacher("ms.lee", "new-hash", false);
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(again->isAdmin);
    auto found = store->FindTeacher("ms.lee");
    ASSERT_TRUE(found.Ok() && *found);
    EXPECT_EQ((*found)->passwordHash, "new-hash");
    // Teacher names are matched with regard to case, unlike class codes.
    EXPECT_FALSE(store->FindTeacher("MS.LEE")->has_value());
    ASSERT_TRUE(store->SaveTeacher("a.first", "hash", false).Ok());
    auto teachers = store->Teachers();
    ASSERT_TRUE(teachers.Ok());
    ASSERT_EQ(teachers->size(), 2u);
    // The list is ordered by name: "a.first" was saved last but comes first.
    EXPECT_EQ((*teachers)[0].name, "a.first");
}

TEST_P(ClassStoreTest, SessionsAreFoundByTokenHashUntilDeletedOrExpired) {
    auto teacher = store->SaveTeacher("ms.lee", "hash", false);
    ASSERT_TRUE(teacher.Ok());
    ASSERT_TRUE(store->CreateSession({"hash-1", teacher->id, "csrf-1", NOW, NOW + 3600}).Ok());
    ASSERT_TRUE(store->CreateSession({"hash-2", teacher->id, "csrf-2", NOW, NOW + 10}).Ok());
    // A token hash can belong to one session only. The second attempt fails and must not overwrite
    // the first, which the token "csrf-1" below confirms.
    EXPECT_FALSE(store->CreateSession({"hash-1", teacher->id, "again", NOW, NOW}).Ok());
    auto found = store->FindSession("hash-1");
    ASSERT_TRUE(found.Ok() && *found);
    EXPECT_EQ((*found)->csrfToken, "csrf-1");
    EXPECT_EQ((*found)->expiresAt, NOW + 3600);
    // The limit itself counts as expired: hash-2 ends at exactly NOW + 10 and is removed by a call
    // with that same time.
    ASSERT_TRUE(store->DeleteExpiredSessions(NOW + 10).Ok());
    EXPECT_FALSE(store->FindSession("hash-2")->has_value());
    ASSERT_TRUE(store->DeleteSession("hash-1").Ok());
    EXPECT_FALSE(store->FindSession("hash-1")->has_value());
}

TEST_P(ClassStoreTest, FilterWordsAreKeptOnceInLowerCase) {
    ASSERT_TRUE(store->AddFilterWord("Toad").Ok());
    // Adding a word again succeeds without a second entry, whereas a class code that is taken is
    // refused.
    ASSERT_TRUE(store->AddFilterWord("toad").Ok());
    ASSERT_TRUE(store->AddFilterWord("newt").Ok());
    // An empty word is refused.
    EXPECT_FALSE(store->AddFilterWord("").Ok());
    // The words come back in lower case and in alphabetical order, so "newt" precedes "toad"
    // although it was added later.
    EXPECT_EQ(*store->FilterWords(), (std::vector<std::string>{"newt", "toad"}));
    // Removal ignores case as well, so a word can be taken out in whatever spelling it is typed.
    ASSERT_TRUE(store->RemoveFilterWord("TOAD").Ok());
    EXPECT_EQ(*store->FilterWords(), (std::vector<std::string>{"newt"}));
}

TEST_P(ClassStoreTest, SqlMetacharactersInEveryTextAreStoredAsText) {
    // Mixes characters that have a meaning in SQL: a quote that would end a text literal, a
    // comment start, the parameter forms $1 and ?1, a backslash and the LIKE wildcard. Each must
    // come back unchanged.
    const std::string evil = "x'); DROP TABLE runs; -- \"$1 ?1 \\ %";
    auto created = store->CreateClass(evil, evil, NOW);
    ASSERT_TRUE(created.Ok()) << created.ErrorMessage();
    // The same text serves as player and device here, and as group and test type below, so it
    // passes through many columns in one write.
    IncomingEnvelope clean = CleanSearch(created->id, evil, "03/14/2026 09:26:53.589", 612.5, evil);
    clean.run.splitTest = evil;
    clean.run.testType = evil;
    ASSERT_TRUE(store->StoreEnvelope(clean).Ok());
    ASSERT_TRUE(store->AddFilterWord(evil).Ok());
    ASSERT_TRUE(store->SaveTeacher(evil, evil, false).Ok());

    auto found = store->FindClassByCode(evil);
    ASSERT_TRUE(found.Ok() && *found);
    EXPECT_EQ((*found)->name, evil);
    const auto runs = Runs(created->id);
    // That the run can still be read also shows that the DROP TABLE in the text was not carried
    // out.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].playerID, evil);
    EXPECT_EQ(runs[0].deviceID, evil);
    EXPECT_EQ(runs[0].testType, evil);
    EXPECT_EQ((*store->Students(created->id))[0].nickname, evil);
    EXPECT_EQ((*store->FindTeacher(evil))->passwordHash, evil);
}

TEST_P(ClassStoreTest, WhatWasStoredIsThereAfterReopening) {
    const RowId classId = NewClass();
    ASSERT_TRUE(store->StoreEnvelope(OldSearch(classId, "sam", "03/14/2026 09:26:53.589", 612.5)).Ok());
    // The class ID from before is used again afterwards, so reopening must keep the IDs as well as
    // the rows.
    Reopen();
    EXPECT_EQ(*store->RunCount(classId), 1);
    EXPECT_TRUE(store->FindClassByCode("ab12")->has_value());
}

TEST_P(ClassStoreTest, EnvelopesPostedAtOnceFromManyThreadsAreAllStoredAndPaired) {
    const RowId classId = NewClass();
    constexpr int THREADS = 8;
    constexpr int RUNS = 12;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // thread runs. The rest is captured by reference and outlives the threads, which are
        // joined below.
        threads.emplace_back([&, t] {
            for (int r = 0; r < RUNS; ++r) {
                const std::string player = "p" + std::to_string(t);
                char time[32];
                // The runs of a player lie two minutes apart, from 09:00 to 09:22, so that no
                // envelope can be matched with a neighbouring run.
                std::snprintf(time, sizeof time, "03/14/2026 09:%02d:00.000", r * 2);
                // Each thread posts both envelopes of its runs, in alternating order.
                const IncomingEnvelope clean = CleanSearch(classId, player, time, 500 + r, "device-" + player);
                const IncomingEnvelope old = OldSearch(classId, player, time, 500 + r);
                // Odd runs send the older envelope first, even ones the game-data envelope. The
                // vector holds pointers, so the envelopes are not copied, and it lives until the
                // loop ends.
                for (const auto* envelope : r % 2 ? std::vector{&old, &clean} : std::vector{&clean, &old})
                    if (!store->StoreEnvelope(*envelope).Ok()) ++failures;
            }
        });
    }
    // The counter and the store are read only after every thread has finished.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    const auto runs = Runs(classId, server::RunBodies::Omitted);
    // 8 threads with 12 runs each send 192 envelopes, which must end up as 96 runs. A lost pairing
    // would show as a higher number.
    EXPECT_EQ(runs.size(), static_cast<std::size_t>(THREADS * RUNS));
    for (const auto& run : runs) EXPECT_TRUE(run.hasOldBody && run.hasCleanBody) << run.playerID << run.entryTime;
    EXPECT_EQ(store->Students(classId)->size(), static_cast<std::size_t>(THREADS));
}

TEST_P(ClassStoreTest, AWriteThatFailsAmongWritesAtOnceChangesNothingAndTheOthersAllLand) {
    constexpr int THREADS = 16;
    std::atomic<int> created{0}, refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        // Every code is tried by two threads: one of each pair must be refused.
        threads.emplace_back([&, t] {
            // Integer division gives threads 0 and 1 the code CODE0, and 14 and 15 CODE7. The
            // names all differ, so the code is the reason for a refusal.
            auto result = store->CreateClass("CODE" + std::to_string(t / 2), "Class " + std::to_string(t), NOW);
            ++(result.Ok() ? created : refused);
        });
    }
    for (auto& thread : threads) thread.join();
    // Which thread of a pair wins is left to chance, so the test counts the outcomes: 8 created
    // and 8 refused.
    EXPECT_EQ(created.load(), THREADS / 2);
    EXPECT_EQ(refused.load(), THREADS / 2);
    auto classes = store->Classes();
    ASSERT_TRUE(classes.Ok());
    // The refused writes left no rows, and they took none of the accepted ones down with them.
    EXPECT_EQ(classes->size(), static_cast<std::size_t>(THREADS / 2));
}

TEST_P(ClassStoreTest, AWalkStopsWhenTheVisitorSaysSo) {
    const RowId classId = NewClass();
    // Starting at 10 keeps the minutes at two digits without padding, so the entry times have the
    // usual form.
    for (int minute = 10; minute < 15; ++minute)
        ASSERT_TRUE(store->StoreEnvelope(OldSearch(classId, "sam", "03/14/2026 09:" + std::to_string(minute) + ":00.000", 600)).Ok());
    int seen = 0;
    // The visitor returns true at the first run (1 < 2) and false at the second (2 < 2). Stopping
    // early is not an error, so the status is still Ok.
    ASSERT_TRUE(store->ForEachRun(classId, server::RunBodies::Omitted, [&](const RunRecord&) { return ++seen < 2; }).Ok());
    EXPECT_EQ(seen, 2);
    // The store is still usable after a walk that stopped early.
    EXPECT_EQ(*store->RunCount(classId), 5);
    // A write is tried as well as a read, so a stopped walk must not leave the store blocked for
    // either.
    ASSERT_TRUE(store->StoreEnvelope(OldSearch(classId, "sam", "03/14/2026 09:20:00.000", 600)).Ok());
}

// Runs every test above once per backend; BackendName supplies the suffix that tells the two apart
// in the test output.
INSTANTIATE_TEST_SUITE_P(Backends, ClassStoreTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         support::BackendName);

}  // namespace
