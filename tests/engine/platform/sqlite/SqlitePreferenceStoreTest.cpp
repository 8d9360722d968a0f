// What only the SQLite store promises: writes that survive the process being killed, and files
// that are not a store of this version being moved aside instead of crashing or being overwritten.
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "engine/platform/sqlite/LastGoodCopy.h"
#include "engine/core/Log.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks the store from the outside: one instance writes, then the test looks at the folder, the
// raw bytes or the database through plain SQLite, and opens another instance to see what it makes
// of them. Where a file is to be damaged, the store that wrote it sits in a block of its own, so
// that it is closed first. The helpers know nothing of the store and work on paths alone. Every
// test has its own temporary folder, so files left beside the store can be counted by their name.
std::string ReadBytes(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // Replaces whatever the file held. The stream is a temporary, so it is flushed and closed
    // before the function returns and a store can open the file at once.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A failed ASSERT leaves this helper only: the test is marked as failed but runs on.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives the first column of the first row. Any failure comes back as an empty string, which then
// fails the caller's comparison, or makes std::stoul throw where a number is expected.
std::string QueryText(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        // Copied here because SQLite's pointer is no longer valid once the statement is finalized.
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Searching backwards from position 0 can match nowhere but at the start, so this tests
        // for a prefix. The folder is listed in no fixed order, so callers must not rely on which
        // file comes first.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

TEST(SqlitePreferenceStore, AWriteSurvivesTheProcessBeingKilledRightAfterItReturns) {
    support::TempDir dir;
    // Longer than SQLite's largest page of 65536 bytes, so this one value is spread over several
    // pages.
    const std::string history(200000, 'h');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened after the fork, in the child alone, since an SQLite connection must not be
        // carried across a fork.
        SqlitePreferenceStore store(dir.Path());
        store.SetString("DeviceID", "d41f0c6a9e");
        store.SetString("Pattern", history);
        store.SetInt("StartupComplete", 1);
        store.SetFloat("MusicVolume", 0.25f);
        store.SetString("ClassCode", "ABC123");
        store.DeleteKey("ClassCode");
        // This signal cannot be caught, so no destructor runs and the store is never closed:
        // whatever the parent finds was stored by the calls themselves.
        raise(SIGKILL);
        // Reached only if the signal could not be raised. It leaves without running the test
        // program's own cleanup a second time in the child, and the parent's check of the signal
        // then fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died of the kill and not of something earlier, such as a crash halfway
    // through the writes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SqlitePreferenceStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("DeviceID"), "d41f0c6a9e");
    EXPECT_EQ(reopened.GetString("Pattern"), history);
    EXPECT_EQ(reopened.GetInt("StartupComplete"), 1);
    // Exact comparison is right here, as 0.25 has an exact binary form.
    EXPECT_EQ(reopened.GetFloat("MusicVolume"), 0.25f);
    EXPECT_FALSE(reopened.HasKey("ClassCode"));
}

TEST(SqlitePreferenceStore, KeepsOneFileInTheFolderInWalMode) {
    support::TempDir dir;
    {
        // Neither folder exists yet, so the store has to create both.
        SqlitePreferenceStore store(dir.Path() / "nested" / "data");
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), dir.Path() / "nested" / "data" / "preferences.db");
        store.SetString("Player_ID", "sam");
        // WAL mode is recorded in the database file itself, which is why a second connection can
        // see it.
        EXPECT_EQ(QueryText(store.FilePath(), "PRAGMA journal_mode"), "wal");
    }
    EXPECT_EQ(QueryText(dir.Path() / "nested" / "data" / "preferences.db",
                        "SELECT value FROM preferences WHERE key = 'Player_ID'"),
              "sam");
}

TEST(SqlitePreferenceStore, KeysAndValuesCannotChangeTheSql) {
    support::TempDir dir;
    SqlitePreferenceStore store(dir.Path());
    // Pasted into a statement as they are, both strings would close the quoted literal and add a
    // command of their own.
    store.SetString("a'); DELETE FROM preferences; --", "x'); DROP TABLE preferences; --");
    store.SetString("kept", "yes");
    EXPECT_EQ(store.GetString("a'); DELETE FROM preferences; --"), "x'); DROP TABLE preferences; --");
    // Checked after the lookup above, whose key would have emptied the table had it run as SQL.
    EXPECT_EQ(store.GetString("kept"), "yes");
}

// One way for the file at the store's path to be unusable. The make function gets the full path
// and has to leave a closed file there.
struct UnusableFile {
    const char* name;
    const char* reason;  // part of the aside file's name
    void (*make)(const fs::path& file);
};

const UnusableFile UNUSABLE_FILES[] = {
    {"garbage bytes", "invalid",
     [](const fs::path& file) { WriteBytes(file, std::string("\x01\x7f garbage, not a database \xff") + std::string(5000, 'g')); }},
    {"another program's database", "invalid",
     [](const fs::path& file) { RunSql(file, "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('x');"); }},
    {"a newer schema", "newer",
     [](const fs::path& file) {
         // The row is one the store could well have understood, so finding no Player_ID later
         // shows that nothing was taken over from a newer file.
         RunSql(file,
                "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, extra);"
                "INSERT INTO preferences VALUES ('Player_ID', 1, 'sam', 0); PRAGMA user_version = 2;");
     }},
};

class SqlitePreferenceStoreFile : public ::testing::TestWithParam<UnusableFile> {};

TEST_P(SqlitePreferenceStoreFile, IsMovedAsideUntouchedAndTheStoreStartsEmpty) {
    support::TempDir dir;
    const fs::path file = dir.File(SqlitePreferenceStore::FILE_NAME);
    // The file has to be there before the store is made, because opening is what judges it.
    GetParam().make(file);
    // Kept to show later that the file was moved as it was, not rewritten.
    const std::string original = ReadBytes(file);

    LogCapture log;
    {
        SqlitePreferenceStore store(dir.Path());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to")) << log.Joined();
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("Player_ID"));
        EXPECT_TRUE(store.SetString("Player_ID", "fresh"));
    }
    // For the reason "newer" the prefix is "preferences.db.newer-"; what follows the dash is left
    // open.
    auto aside = FilesStartingWith(dir.Path(), std::string("preferences.db.") + GetParam().reason + "-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    // A further start accepts the file that replaced the bad one and finds the value in it.
    EXPECT_EQ(SqlitePreferenceStore(dir.Path()).GetString("Player_ID"), "fresh");
}

INSTANTIATE_TEST_SUITE_P(Unusable, SqlitePreferenceStoreFile, ::testing::ValuesIn(UNUSABLE_FILES),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts no spaces or punctuation in these names, so
                             // "another program's database" becomes "anotherprogramsdatabase".
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

TEST(SqlitePreferenceStore, TwoBadFilesInTheSameSecondAreBothKept) {
    support::TempDir dir;
    const fs::path file = dir.File(SqlitePreferenceStore::FILE_NAME);
    WriteBytes(file, std::string(4096, 'a'));
    { SqlitePreferenceStore first(dir.Path()); }
    // Overwrites the new store that the first start left behind. The other filler letter lets the
    // two files moved aside be told apart.
    WriteBytes(file, std::string(4096, 'b'));
    { SqlitePreferenceStore second(dir.Path()); }
    auto aside = FilesStartingWith(dir.Path(), "preferences.db.invalid-");
    // Had both been given the same name, the second would have replaced the first and one file
    // would be left.
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(ReadBytes(aside[0]), ReadBytes(aside[1]));
}

// A store kept in memory serves this run, but no write counts as stored: closing the app would lose it.
TEST(SqlitePreferenceStore, AFolderThatCannotHoldTheFileKeepsTheRunInMemoryAndReportsEveryWriteAsNotStored) {
    support::TempDir dir;
    // A plain file in the way stops the folder from being created whatever rights the test runs
    // with; permission bits would not stop root.
    WriteBytes(dir.File("occupied"), "a file where the data folder should be");
    LogCapture log;
    SqlitePreferenceStore store(dir.File("occupied") / "data");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory only")) << log.Joined();
    // False means not stored, although the value can be read back below for as long as the store
    // lives.
    EXPECT_FALSE(store.SetInt("StartupComplete", 1));
    EXPECT_FALSE(store.SetString("ClassCode", "ABC123"));
    EXPECT_EQ(store.GetInt("StartupComplete"), 1);
    // The key goes from memory, but the call still reports failure because nothing reached a disk.
    EXPECT_FALSE(store.DeleteKey("StartupComplete"));
    EXPECT_FALSE(store.HasKey("StartupComplete"));
    EXPECT_EQ(ReadBytes(dir.File("occupied")), "a file where the data folder should be");

    // The path is freed while the app runs: the next write creates the store with this run's values.
    fs::remove(dir.File("occupied"));
    // A write tries again to create the store, so no restart is needed once the path is free.
    EXPECT_TRUE(store.SetString("Player_ID", "sam"));
    EXPECT_TRUE(store.IsPersistent());
    // One value is counted: ClassCode. StartupComplete was deleted before, and Player_ID is the
    // write that set this off.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "could be created now; the values this run kept in memory (1)")) << log.Joined();
    SqlitePreferenceStore reopened(dir.File("occupied") / "data");
    EXPECT_EQ(reopened.GetString("ClassCode"), "ABC123");
    EXPECT_EQ(reopened.GetString("Player_ID"), "sam");
    // A key deleted while the store lived in memory does not come back with the move to the file.
    EXPECT_FALSE(reopened.HasKey("StartupComplete"));
}

// Something that is not a store file stands at the store's name: it is never replaced while the app runs.
TEST(SqlitePreferenceStore, APathThatIsNotAFileIsNeverReplacedByTheRunKeptInMemory) {
    support::TempDir dir;
    // The inner folder is the witness: if it is still there at the end, the directory was not
    // replaced by a new one.
    fs::create_directories(dir.File(SqlitePreferenceStore::FILE_NAME) / "inside");
    SqlitePreferenceStore store(dir.Path());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.SetString("Pattern", "run"));
    // The second write meets the store after a failed attempt, and must neither succeed nor harm
    // the directory.
    EXPECT_FALSE(store.SetString("Pattern", "run"));
    EXPECT_EQ(store.GetString("Pattern"), "run");
    EXPECT_TRUE(fs::is_directory(dir.File(SqlitePreferenceStore::FILE_NAME) / "inside"));
}

TEST(SqlitePreferenceStore, AReadOnlyFolderOpensTheStoreForReadingAndEveryWriteFails) {
    support::TempDir dir;
    {
        // The store is written while the folder still allows it; the block closes it before the
        // folder is locked.
        SqlitePreferenceStore store(dir.Path());
        store.SetInt("StartupComplete", 1);
        store.SetString("Pattern", R"({"myList":[]})");
    }
    // Declared after dir, so it ends before the temporary folder is removed.
    support::ReadOnlyFolder readOnly(dir.Path());
    if (!readOnly.Available()) GTEST_SKIP() << "no read-only folder here: " << readOnly.Reason();
    LogCapture log;
    SqlitePreferenceStore store(dir.Path());
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can only be read")) << log.Joined();
    EXPECT_EQ(store.GetInt("StartupComplete"), 1);
    EXPECT_EQ(store.GetString("Pattern"), R"({"myList":[]})");
    EXPECT_FALSE(store.SetString("Pattern", "new"));
    EXPECT_FALSE(store.DeleteAll());
    // The refused value is not kept in memory either, unlike in a store that never had a file:
    // reads go on giving what the file holds.
    EXPECT_EQ(store.GetString("Pattern"), R"({"myList":[]})");
}

// Rows of about a page each, so that one damaged page holds one row.
TEST(SqlitePreferenceStore, AStoreWithADamagedPageCarriesEveryReadableRowIntoTheNewStore) {
    support::TempDir dir;
    const fs::path file = dir.File(SqlitePreferenceStore::FILE_NAME);
    constexpr int ROWS = 30;
    // The number at the end keeps every value different even where the letter repeats, as for rows
    // 1 and 27, so a value carried over under the wrong key would be noticed.
    auto valueOf = [](int i) { return std::string(12000, static_cast<char>('a' + i % 26)) + std::to_string(i); };
    {
        SqlitePreferenceStore store(dir.Path());
        store.SetInt("StartupComplete", 1);
        for (int i = 0; i < ROWS; ++i) store.SetString("key" + std::to_string(i), valueOf(i));
        store.SetFloat("MusicVolume", 0.25f);
    }
    // Asked of the file rather than assumed, so the damage falls on page boundaries whatever size
    // is in use.
    const std::size_t pageSize = std::stoul(QueryText(file, "PRAGMA page_size"));
    std::string bytes = ReadBytes(file);
    const std::size_t pages = bytes.size() / pageSize;
    // With this many pages the one in the middle lies well inside the rows, away from the schema
    // at the front.
    ASSERT_GT(pages, 20u);
    // A page in the middle of the rows is overwritten with noise.
    for (std::size_t i = 0; i < pageSize; ++i) bytes[pageSize * (pages / 2) + i] = static_cast<char>((i * 131 + 7) % 251);
    WriteBytes(file, bytes);

    LogCapture log;
    SqlitePreferenceStore store(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "values that could still be read")) << log.Joined();
    int carried = 0;
    for (int i = 0; i < ROWS; ++i) {
        const std::string key = "key" + std::to_string(i);
        // A row may be lost with its page, but one that is present must be whole: a cut or mixed
        // value fails the comparison below.
        if (!store.HasKey(key)) continue;
        ++carried;
        EXPECT_EQ(store.GetString(key), valueOf(i)) << key;
    }
    // Allows two lost rows, so at least 28 of the 30 must come through.
    EXPECT_GE(carried, ROWS - 2);
    EXPECT_EQ(store.GetInt("StartupComplete"), 1);
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.25f);
    // The damaged file itself is kept too, so the rescue does not use up the original.
    EXPECT_EQ(FilesStartingWith(dir.Path(), "preferences.db.invalid-").size(), 1u);
}

// A store as a student's device holds it: identity, settings and three histories of many runs.
struct StudentStore {
    // Builds a list whose entry i has a response time of 400 + i. A history of 91 runs is
    // therefore the one of 90 with an entry added, which lets a test tell by comparison which
    // version it got back.
    static std::string History(const std::string& player, int runs) {
        std::string text = R"({"myList":[)";
        for (int i = 0; i < runs; ++i) {
            if (i) text += ",";
            text += R"({"playerID":")" + player + R"(","experiment":"E1","treatment":"0","testType":"Simple","responseTime":)" +
                    std::to_string(400 + i) + R"(,"pattern":"Shapes","hasTarget":true,"playerResponse":true,"numTargets":16})";
        }
        return text + "]}";
    }
    const std::vector<std::pair<std::string, std::string>> strings{
        {"DeviceID", "d41f0c6a9e"},      {"ClassCode", "ABC123"},        {"ClassDate", "2027/01/02 09:15"},
        {"Player_ID", "sam"},            {"Player_Date", "2027/01/02 09:16"},
        {"Pattern", History("sam", 90)}, {"Stroop", History("sam", 60)}, {"Iat", History("sam", 30)},
    };

    // The number and the volume are not in strings, so a test that walks that list has to check
    // these two separately.
    void Write(SqlitePreferenceStore& store) const {
        for (const auto& [key, value] : strings) store.SetString(key, value);
        store.SetInt("StartupComplete", 1);
        store.SetFloat("MusicVolume", 0.5f);
    }
};

// Where the damage falls: the file's header, the schema on the first page, the table's root, the
// key index's root, and the last page of the file (the end of a history).
struct Damage {
    // Also serves as the test's name, so it may hold letters and digits only.
    const char* name;
    // Gives the byte where the damage begins; the test carries it on to the end of that page.
    std::size_t (*offset)(std::size_t pageSize, std::size_t pages);
};

// With pages of 4096 bytes, "header" ruins bytes 0 to 4095, while "schema" spares SQLite's
// 100-byte header and ruins 100 to 4095. In a file of 10 such pages "lastPage" begins at 36864.
const Damage DAMAGES[] = {
    {"header", [](std::size_t, std::size_t) -> std::size_t { return 0; }},
    {"schema", [](std::size_t, std::size_t) -> std::size_t { return 100; }},
    {"secondPage", [](std::size_t pageSize, std::size_t) { return pageSize; }},
    {"thirdPage", [](std::size_t pageSize, std::size_t) { return 2 * pageSize; }},
    {"lastPage", [](std::size_t pageSize, std::size_t pages) { return (pages - 1) * pageSize; }},
};

// GoogleTest finds this by its name and prints the case with it; otherwise a failure would show
// the struct as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, KeepsThePortalCodeTheNicknameAndEveryHistory) {
    support::TempDir dir;
    const fs::path file = dir.File(SqlitePreferenceStore::FILE_NAME);
    const StudentStore student;
    {
        SqlitePreferenceStore store(dir.Path());
        student.Write(store);
    }
    // The next start passes the check and renews the last good copy (done by the time the store
    // closes); it then adds a run.
    {
        SqlitePreferenceStore store(dir.Path());
        store.SetString("Pattern", StudentStore::History("sam", 91));
    }
    // Read after the second store has closed, so the copy can no longer be under way.
    EXPECT_TRUE(fs::exists(file.string() + LastGoodCopy::SUFFIX));
    const std::size_t pageSize = std::stoul(QueryText(file, "PRAGMA page_size"));
    std::string bytes = ReadBytes(file);
    const std::size_t pages = bytes.size() / pageSize;
    // From four pages on, the third and the last are different pages, so no two cases do the same
    // damage.
    ASSERT_GE(pages, 4u);
    const std::size_t start = GetParam().offset(pageSize, pages);
    // Rounds up to the next page boundary: a start of 100 with pages of 4096 gives 4096. The
    // minimum keeps the loop inside the file.
    const std::size_t end = std::min(bytes.size(), (start / pageSize + 1) * pageSize);
    // The noise follows from the position alone (7, 138, 18 for the first three bytes), so every
    // run does the same damage.
    for (std::size_t i = start; i < end; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    WriteBytes(file, bytes);

    LogCapture log;
    SqlitePreferenceStore store(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "values that could still be read")) << log.Joined();
    for (const auto& [key, value] : student.strings) {
        // Left to its own check below, as it was written again after the copy and may rightly come
        // back in either form.
        if (key == "Pattern") continue;
        EXPECT_EQ(store.GetString(key), value) << key << "\n" << log.Joined();
    }
    // The run added after the copy survives where its row could be read; else the copy's list.
    const std::string pattern = store.GetString("Pattern");
    // Nothing in between is accepted: a history cut short or mixed from both versions fails.
    EXPECT_TRUE(pattern == StudentStore::History("sam", 91) || pattern == StudentStore::History("sam", 90))
        << pattern.substr(0, 200);
    EXPECT_EQ(store.GetInt("StartupComplete"), 1);
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.5f);
}

// These names consist of letters alone and need no stripping.
INSTANTIATE_TEST_SUITE_P(Offsets, DamagedStore, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, DeletingEveryKeyDeletesTheLastGoodCopyAndTheStoresMovedAside) {
    support::TempDir dir;
    const fs::path file = dir.File(SqlitePreferenceStore::FILE_NAME);
    // Gives the first start something to move aside, so that the deletion has an old damaged store
    // to remove as well.
    WriteBytes(file, std::string(4096, 'a'));
    { SqlitePreferenceStore damaged(dir.Path()); }
    { SqlitePreferenceStore store(dir.Path()); store.SetString("Player_ID", "sam"); }
    SqlitePreferenceStore store(dir.Path());
    // This start's copy may still be under way beside its temporary file; the earlier start's copy
    // and the damaged store are there whatever it has done.
    ASSERT_TRUE(fs::exists(dir.File("preferences.db.last-good")));
    // Both files are confirmed to exist first; otherwise the empty listing below would prove
    // nothing.
    ASSERT_EQ(FilesStartingWith(dir.Path(), "preferences.db.invalid-").size(), 1u);
    EXPECT_TRUE(store.DeleteAll());
    // The dot at the end of the prefix matches the copy and the stores moved aside, but not
    // preferences.db itself, which may stay.
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "preferences.db.").empty());
    EXPECT_FALSE(store.HasKey("Player_ID"));
}

}  // namespace

namespace {

TEST(SqlitePreferenceStore, TheLastGoodCopyTakenBesideTheStartNeverOutlivesADeleteOfEveryKey) {
    support::TempDir dir;
    { SqlitePreferenceStore store(dir.Path()); store.SetString("Player_ID", "sam"); }
    // How far the copy has got when the delete arrives differs from start to start, so the race is
    // run several times.
    for (int start = 0; start < 5; ++start) {
        // The copy of this start is still being taken when every key is deleted.
        SqlitePreferenceStore store(dir.Path());
        // Must deal with a copy still being written: one finished after the delete would bring the
        // removed values back into the folder.
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_TRUE(FilesStartingWith(dir.Path(), "preferences.db.").empty()) << "start " << start;
        // Leaves a value behind, so that the next start has something to copy.
        store.SetString("Player_ID", "sam");
    }
    // The value written after the last delete is still there, so clearing the copies did not reach
    // past the delete.
    SqlitePreferenceStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("Player_ID"), "sam");
}

}  // namespace
