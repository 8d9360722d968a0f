// A process kill cannot tell a synced write from one left in the OS cache, but a power cut can.
// This test watches the syncs themselves: SQLite's own file layer, with each sync counted on its
// way to the disk, must sync before every write call returns.
#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

using namespace engine;

namespace {

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs countingVfs;
int syncs = 0;

// The unix layer gives database files and journal or WAL files different method tables, so each
// real table gets its own counting copy.
constexpr int MAX_TABLES = 8;
const sqlite3_io_methods* realTables[MAX_TABLES] = {};
sqlite3_io_methods countingTables[MAX_TABLES];

int CountingSync(sqlite3_file* file, int flags) {
    ++syncs;
    for (int i = 0; i < MAX_TABLES; ++i) {
        if (file->pMethods == &countingTables[i]) return realTables[i]->xSync(file, flags);
    }
    return SQLITE_IOERR_FSYNC;
}

// Opens the file with the real layer, then routes its syncs through CountingSync.
int CountingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    int code = realVfs->xOpen(realVfs, name, file, flags, outFlags);
    if (code != SQLITE_OK || !file->pMethods) return code;
    for (int i = 0; i < MAX_TABLES; ++i) {
        if (!realTables[i]) {
            realTables[i] = file->pMethods;
            countingTables[i] = *file->pMethods;
            countingTables[i].xSync = CountingSync;
        }
        if (realTables[i] == file->pMethods) {
            file->pMethods = &countingTables[i];
            break;
        }
    }
    return code;
}

class SqlitePreferenceStoreSync : public ::testing::Test {
protected:
    void SetUp() override {
        realVfs = sqlite3_vfs_find(nullptr);
        countingVfs = *realVfs;
        countingVfs.zName = "mindlab-sync-counting";
        countingVfs.xOpen = CountingOpen;
        ASSERT_EQ(sqlite3_vfs_register(&countingVfs, 1), SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_vfs_unregister(&countingVfs);
        sqlite3_vfs_register(realVfs, 1);
    }
};

TEST_F(SqlitePreferenceStoreSync, EveryChangeIsSyncedBeforeTheCallReturns) {
    support::TempDir dir;
    SqlitePreferenceStore store(dir.Path());
    ASSERT_TRUE(store.IsPersistent());

    struct Change {
        const char* name;
        bool (*apply)(SqlitePreferenceStore&);
    };
    const Change changes[] = {
        {"string", [](SqlitePreferenceStore& s) { return s.SetString("Player_ID", "sam"); }},
        {"int", [](SqlitePreferenceStore& s) { return s.SetInt("StartupComplete", 1); }},
        {"float", [](SqlitePreferenceStore& s) { return s.SetFloat("MusicVolume", 0.5f); }},
        {"delete key", [](SqlitePreferenceStore& s) { return s.DeleteKey("Player_ID"); }},
        {"delete all", [](SqlitePreferenceStore& s) { return s.DeleteAll(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        syncs = 0;
        EXPECT_TRUE(change.apply(store));
        EXPECT_GE(syncs, 1);
    }
    syncs = 0;
    store.GetString("Player_ID");
    store.HasKey("MusicVolume");
    EXPECT_EQ(syncs, 0) << "reads should not touch the disk";
}

}  // namespace
