/*
 * Checks how the result histories are sorted, stored under one preference key per experiment, and
 * recovered when the stored text or the store itself fails. Most tests fill the component's
 * current entry, add it, and then compare the list in memory with the stored text, the log and the
 * file of unsaved runs. The first fixture works on one test engine, mostly with its default
 * preferences. The second opens the SQLite store in a temporary folder, where a lock from another
 * connection makes writes fail and a second engine on the same folder plays the next app start.
 */
#include "game/results/PersistentData.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/UploadOutbox.h"
#include "framework/settings/CorvelSettingsPanel.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace game;

namespace {

class PersistentDataTest : public testing::Test {
protected:
    // Must stay before the engine, which takes this path in its options; members are built in this
    // order and destroyed in reverse, so the folder also outlives the engine.
    support::TempDir temp;
    engine::testing::TestEngine engine{{1.0f / 60.0f, 1, temp.Path().string()}};

    engine::PreferenceStore& Prefs() { return engine->Prefs(); }

    // The component loads the stored histories while it is being added, with no engine step, so a
    // test that wants them found must set the preferences before calling this.
    PersistentData& Create(const std::string& name = "persistentData") {
        return engine.CreateObject(name).AddComponent<PersistentData>();
    }

    // Reduces a history to its player names in list order, which is enough to check sorting when
    // each entry has a name of its own.
    static std::vector<std::string> Players(const PatternWrapper& wrapper) {
        std::vector<std::string> names;
        for (const auto& entry : wrapper.myList) names.push_back(entry.playerID);
        return names;
    }

    // Refills the one current entry of the component; the fields not set here keep what the
    // previous add left in them.
    void AddPattern(PersistentData& history, const std::string& player, float responseTime) {
        history.currentPatternSave.playerID = player;
        history.currentPatternSave.responseTime = responseTime;
        history.AddPattern();
    }
};

// The fallback "ID" stands for a missing key. The same component sees each later change, so the
// value is read from the preferences at every call and not kept from creation.
TEST_F(PersistentDataTest, CheckIdUsesTheStoredPlayerIdOrIdWhenNoneIsStored) {
    PersistentData& history = Create();
    EXPECT_EQ(history.CheckID(), "ID");
    Prefs().SetString("Player_ID", "");
    EXPECT_EQ(history.CheckID(), "");
    Prefs().SetString("Player_ID", "sam");
    EXPECT_EQ(history.CheckID(), "sam");
}

// With equal times the list behaves as if each add appended the entry, reversed the list and then
// sorted it stably: A and B give B, A; adding C turns B, A, C into C, A, B.
TEST_F(PersistentDataTest, EqualKeysComeOutNewestFirstAndTheOlderOrderFlipsAtEveryAdd) {
    PersistentData& history = Create();
    AddPattern(history, "A", 500);
    EXPECT_EQ(Players(history.patternWrapper), (std::vector<std::string>{"A"}));
    AddPattern(history, "B", 500);
    EXPECT_EQ(Players(history.patternWrapper), (std::vector<std::string>{"B", "A"}));
    AddPattern(history, "C", 500);
    EXPECT_EQ(Players(history.patternWrapper), (std::vector<std::string>{"C", "A", "B"}));
    // Two more adds flip the tied entries twice, to B, A, C and back to C, A, B, while 120.5 and
    // 900 sort to the two ends.
    AddPattern(history, "fast", 120.5f);
    AddPattern(history, "slow", 900);
    EXPECT_EQ(Players(history.patternWrapper), (std::vector<std::string>{"fast", "C", "A", "B", "slow"}));
}

TEST_F(PersistentDataTest, AnAddStoresExactlyTheTextItLogsAndOnlyUnderItsOwnKey) {
    PersistentData& history = Create();
    // A reference to the component's own entry, so filling it here is what AddPattern picks up.
    PatternSave& entry = history.currentPatternSave;
    entry = {"sam", "E1", "0", "Simple", 612.5f, "Shapes", true, true, 16};
    // Cleared so that the "Sorted: " line found below must come from this add and not from the
    // component's creation.
    engine.Logs().Clear();
    history.AddPattern();
    const std::string stored = Prefs().GetString("Pattern");
    EXPECT_EQ(stored,
              R"({"myList":[{"playerID":"sam","experiment":"E1","treatment":"0","testType":"Simple","responseTime":612.5,)"
              R"("pattern":"Shapes","hasTarget":true,"playerResponse":true,"numTargets":16}]})");
    EXPECT_TRUE(engine.Logs().Contains("Sorted: " + stored));
    EXPECT_EQ(history.patternJSON, stored);
    EXPECT_EQ(history.currentExperiment, ExperimentType::Pattern);
    // An add that wrote all three histories would create these keys too.
    EXPECT_FALSE(Prefs().HasKey("Stroop"));
    EXPECT_FALSE(Prefs().HasKey("Iat"));

    // The entry is copied: filling it again for the next run does not change the stored one.
    entry.playerID = "next";
    EXPECT_EQ(history.patternWrapper.myList[0].playerID, "sam");
}

// The order follows the signed score and not its size: -0.75 comes before -0.1, and both before
// 0.4.
TEST_F(PersistentDataTest, TheImplicitAssociationHistoryIsOrderedByDScoreLowestFirst) {
    PersistentData& history = Create();
    for (float score : {0.4f, -0.75f, 1.2f, -0.1f}) {
        history.currentIatSave.dScore = score;
        history.AddIat();
    }
    std::vector<float> scores;
    for (const auto& entry : history.iatWrapper.myList) scores.push_back(entry.dScore);
    EXPECT_EQ(scores, (std::vector<float>{-0.75f, -0.1f, 0.4f, 1.2f}));
    EXPECT_EQ(history.currentExperiment, ExperimentType::Iat);
    // The current experiment follows the latest add, so it moves from Iat to Stroop here.
    history.currentStroopSave.responseTime = 700;
    history.AddStroop();
    EXPECT_EQ(history.currentExperiment, ExperimentType::Stroop);
    EXPECT_TRUE(Prefs().HasKey("Stroop"));
}

TEST_F(PersistentDataTest, EveryAddReReadsTheStoreSoAnotherWritersEntriesAreKept) {
    PersistentData& history = Create();
    AddPattern(history, "mine", 300);
    // Replaces the stored list behind the component's back. The next add starts from this text, so
    // "mine", which is now in memory alone, is dropped, and 200 is placed after the other writer's
    // 100. Fields missing from the stored entry do not stop it from being read.
    Prefs().SetString("Pattern", R"({"myList":[{"playerID":"other","responseTime":100}]})");
    AddPattern(history, "mine again", 200);
    EXPECT_EQ(Players(history.patternWrapper), (std::vector<std::string>{"other", "mine again"}));
}

TEST_F(PersistentDataTest, AReadReplacesTheListInMemoryWithTheStoredOne) {
    PersistentData& history = Create();
    AddPattern(history, "stored", 300);
    // Memory and store now differ completely, so the result shows whether the read replaces the
    // list or merges into it.
    history.patternWrapper.myList.clear();
    PatternSave memoryOnly;
    memoryOnly.playerID = "only in memory";
    history.patternWrapper.myList.push_back(memoryOnly);
    history.ReadPattern();
    EXPECT_EQ(Players(history.patternWrapper), (std::vector<std::string>{"stored"}));
}

TEST_F(PersistentDataTest, AnUnreadableHistoryIsKeptUnderABackupKeyAndTheListStartsEmpty) {
    // A text where the response time needs a number makes the whole history unreadable, not just
    // this entry.
    const std::string broken = R"({"myList":[{"playerID":"lost?","responseTime":"fast"}]})";
    Prefs().SetString("Pattern", broken);
    // A readable second history shows that one broken key does not keep the others from loading.
    Prefs().SetString("Stroop", R"({"myList":[{"playerID":"kept","responseTime":5}]})");
    PersistentData& history = Create();
    EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Error, "\"Pattern\" cannot be read"));
    EXPECT_TRUE(history.patternWrapper.myList.empty());
    EXPECT_EQ(history.stroopWrapper.myList.size(), 1u);
    EXPECT_EQ(Prefs().GetString("Pattern.unreadable"), broken);

    // This add writes a new list under "Pattern", so from here on the backup key is what preserves
    // the old text.
    AddPattern(history, "new", 400);
    EXPECT_EQ(Players(history.patternWrapper), (std::vector<std::string>{"new"}));
    EXPECT_EQ(Prefs().GetString("Pattern.unreadable"), broken) << "the next add does not erase the unreadable text";
}

TEST_F(PersistentDataTest, TheFirstInstanceIsKeptAcrossSceneLoadsAndASecondRemovesItself) {
    Prefs().SetString("Pattern", R"({"myList":[{"playerID":"stored","responseTime":5}]})");
    PersistentData& first = Create();
    EXPECT_EQ(PersistentData::instance.Get(), &first);
    EXPECT_EQ(first.Object().GetScene(), &engine->Scenes().PersistentScene());
    EXPECT_EQ(first.patternWrapper.myList.size(), 1u);
    EXPECT_EQ(engine->App().TargetFrameRate(), 60);
    // The second component marks its object for destruction and leaves the instance alone, so
    // references to the first stay valid.
    PersistentData& second = Create("another");
    EXPECT_TRUE(second.Object().IsBeingDestroyed());
    EXPECT_EQ(PersistentData::instance.Get(), &first);
}

TEST_F(PersistentDataTest, HistoriesSurviveARestartInTheDurableStore) {
    engine->SetPrefs(std::make_unique<engine::SqlitePreferenceStore>(temp.Path()));
    AddPattern(Create(), "durable", 250);
    // A new store object on the same folder has nothing in memory from the old one, so the entry
    // must come from the file.
    engine->SetPrefs(std::make_unique<engine::SqlitePreferenceStore>(temp.Path()));
    // Without the reset the new component would find the first one still registered and remove
    // itself, as a second instance does.
    PersistentData::instance.Reset();
    EXPECT_EQ(Players(Create("afterRestart").patternWrapper), (std::vector<std::string>{"durable"}));
}



// Another process holds the store's write lock for longer than the store waits for it.
class StoreLock {
public:
    // Opens a connection of its own, because SQLite locks work between connections. BEGIN
    // EXCLUSIVE takes the write lock at once instead of at the first write; the tests can still
    // read the store meanwhile.
    explicit StoreLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~StoreLock() { Release(); }
    // Can be called early to free the store in the middle of a test; the null handle then makes
    // the destructor's call do nothing.
    void Release() {
        if (!db) return;
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

private:
    sqlite3* db = nullptr;
};

class UnsavedRunTest : public testing::Test {
protected:
    support::TempDir temp;
    // Runs the store refused wait in this file, one file per history key. It is built from temp,
    // which must therefore be declared first.
    std::filesystem::path unsavedFile = temp.Path() / "outbox" / "Pattern.unsaved";

    // Each call is one app start on the same folder, so calling it again after the first engine is
    // gone plays a restart. With the returned pointer, engine-> reaches the test engine and
    // (*engine)-> the engine inside it.
    std::unique_ptr<engine::testing::TestEngine> Start() {
        auto engine = std::make_unique<engine::testing::TestEngine>(
            engine::testing::TestEngineOptions{1.0f / 60.0f, 1, temp.Path().string()});
        (*engine)->SetPrefs(std::make_unique<engine::SqlitePreferenceStore>(temp.Path()));
        return engine;
    }

    static void Add(PersistentData& history, const std::string& player, float time) {
        history.currentPatternSave.playerID = player;
        history.currentPatternSave.responseTime = time;
        history.AddPattern();
    }

    // Reads the store and not the list in memory, since the two differ while a run is unsaved.
    static std::string Stored(engine::testing::TestEngine& engine) { return engine->Prefs().GetString("Pattern"); }
};

TEST_F(UnsavedRunTest, ARunThatCannotBeWrittenIsShownKeptAndWrittenByTheNextAdd) {
    auto engine = Start();
    auto& history = engine->CreateObject("persistentData").AddComponent<PersistentData>();
    Add(history, "first", 300);
    {
        // The inner block limits the lock to this one add; the store can be written again before
        // the next one.
        StoreLock lock(temp.Path() / engine::SqlitePreferenceStore::FILE_NAME);
        Add(history, "locked", 200);
    }
    // In its file the run survives a closed app: nothing to warn the student about.
    EXPECT_FALSE(engine->Logs().Contains(framework::UploadOutbox::HELD_MESSAGE));
    // The flag covers runs that would be lost on closing the app; a run in its file does not
    // count.
    EXPECT_FALSE(history.HasRunsOnlyInMemory());
    EXPECT_TRUE(engine->Logs().Contains(engine::LogLevel::Error, "it is kept in "));
    ASSERT_EQ(history.patternWrapper.myList.size(), 2u) << "the board still shows the run";
    EXPECT_EQ(history.patternWrapper.myList[0].playerID, "locked");
    EXPECT_TRUE(std::filesystem::exists(unsavedFile));
    EXPECT_EQ(Stored(*engine).find("locked"), std::string::npos);

    // The next add also brings in the waiting run, and all three are sorted together: 200, 300,
    // 400. The file goes once the store has its run.
    Add(history, "next", 400);
    EXPECT_EQ(Stored(*engine), R"({"myList":[)"
                               R"({"playerID":"locked","experiment":"","treatment":"","testType":"","responseTime":200,"pattern":"","hasTarget":false,"playerResponse":false,"numTargets":0},)"
                               R"({"playerID":"first","experiment":"","treatment":"","testType":"","responseTime":300,"pattern":"","hasTarget":false,"playerResponse":false,"numTargets":0},)"
                               R"({"playerID":"next","experiment":"","treatment":"","testType":"","responseTime":400,"pattern":"","hasTarget":false,"playerResponse":false,"numTargets":0}]})");
    EXPECT_FALSE(std::filesystem::exists(unsavedFile));
}

TEST_F(UnsavedRunTest, ARunKeptByAnEarlierStartIsWrittenAtTheNextStart) {
    {
        auto engine = Start();
        auto& history = engine->CreateObject("persistentData").AddComponent<PersistentData>();
        StoreLock lock(temp.Path() / engine::SqlitePreferenceStore::FILE_NAME);
        Add(history, "locked", 200);
        // A second run during the same lock must join the first in the file and not replace it;
        // the next start then reports 2 runs.
        Add(history, "again", 100);
    }
    ASSERT_TRUE(std::filesystem::exists(unsavedFile));
    auto engine = Start();
    auto& history = engine->CreateObject("persistentData").AddComponent<PersistentData>();
    // Checked right after creation, so the waiting runs are merged while the component starts and
    // need no further add.
    ASSERT_EQ(history.patternWrapper.myList.size(), 2u);
    EXPECT_NE(Stored(*engine).find("\"locked\""), std::string::npos);
    EXPECT_NE(Stored(*engine).find("\"again\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(unsavedFile));
    EXPECT_TRUE(engine->Logs().Contains("2 unsaved runs are now in the results history \"Pattern\"."));
}

TEST_F(UnsavedRunTest, ARunThatNeitherTheStoreNorTheFolderTakesIsHeldAndWrittenOnceEachTakesIt) {
    auto engine = Start();
    auto& history = engine->CreateObject("persistentData").AddComponent<PersistentData>();
    // Stored normally before anything is blocked, so it must still be there at the end and is not
    // counted among the unsaved runs.
    Add(history, "first", 300);
    // A file where the outbox's folder should be: no file can be made in it.
    const std::filesystem::path blocker = temp.Path() / "outbox";
    std::ofstream(blocker) << "in the way";
    StoreLock lock(temp.Path() / engine::SqlitePreferenceStore::FILE_NAME);
    Add(history, "held", 200);
    EXPECT_TRUE(engine->Logs().Contains(std::string("Toast: ") + framework::UploadOutbox::HELD_MESSAGE));
    EXPECT_TRUE(engine->Logs().Contains(engine::LogLevel::Error, "it is kept in memory only"));
    EXPECT_TRUE(history.HasRunsOnlyInMemory());
    // Both places still refuse the run, so retries in this time must neither drop it nor clear the
    // flag.
    engine->StepSeconds(2);
    EXPECT_TRUE(history.HasRunsOnlyInMemory());

    std::filesystem::remove(blocker);
    // Stepping one second past the longest wait between retries makes sure that at least one retry
    // falls in this time.
    engine->StepSeconds(PersistentData::LONGEST_RETRY_SECONDS + 1);
    EXPECT_FALSE(history.HasRunsOnlyInMemory()) << "the folder takes the run while the store is still locked";
    EXPECT_TRUE(std::filesystem::exists(unsavedFile));
    EXPECT_EQ(Stored(*engine).find("held"), std::string::npos);

    // With the lock gone, a retry moves the run from its file into the store without a new add.
    // The log counts 1, because "first" was stored long before.
    lock.Release();
    engine->StepSeconds(PersistentData::LONGEST_RETRY_SECONDS + 1);
    EXPECT_NE(Stored(*engine).find("\"held\""), std::string::npos);
    EXPECT_NE(Stored(*engine).find("\"first\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(unsavedFile));
    EXPECT_TRUE(engine->Logs().Contains("1 unsaved runs are now in the results history \"Pattern\"."));
}

TEST_F(UnsavedRunTest, TheDataResetDeletesTheRunsWaitingForTheStoreSoNoneComesBack) {
    {
        auto engine = Start();
        auto& history = engine->CreateObject("persistentData").AddComponent<PersistentData>();
        engine->Step();
        StoreLock lock(temp.Path() / engine::SqlitePreferenceStore::FILE_NAME);
        Add(history, "waiting", 200);
        ASSERT_TRUE(std::filesystem::exists(unsavedFile));
        // Released before the reset, because deleting the preferences needs the write lock too.
        lock.Release();
        (*engine)->Prefs().DeleteAll();
        // Clearing the preferences does not touch the outbox file; raising this event makes the
        // component delete the file and forget the waiting run.
        framework::CorvelSettingsPanel::DeleteSaveDataEvent.Raise();
        EXPECT_FALSE(std::filesystem::exists(unsavedFile));
        // Long enough for a retry that was still pending to show itself by writing the key again.
        engine->StepSeconds(PersistentData::LONGEST_RETRY_SECONDS + 1);
        EXPECT_FALSE((*engine)->Prefs().HasKey("Pattern")) << "the retry does not write the deleted run back";
    }
    // A second start on the same folder shows that nothing left on disk brings the run back.
    auto engine = Start();
    auto& history = engine->CreateObject("persistentData").AddComponent<PersistentData>();
    EXPECT_TRUE(history.patternWrapper.myList.empty());
    EXPECT_FALSE((*engine)->Prefs().HasKey("Pattern"));
}

}  // namespace
