// The app's preference store: one SQLite database in the persistent data folder. Every write is
// committed and synced (WAL, synchronous=FULL) before the call returns, so a crash or power cut
// right after a write loses nothing that was written. A file that is not a store of ours, or is
// from a newer version of the app, is moved aside with a time stamp; a store of ours that fails its
// check has every row that can still be read carried into the new one, and every key that could
// not be read taken from the last good copy (LastGoodCopy), renewed at each start whose store
// passed its check, on a thread of its own so that its syncs do not hold up the first frame (the
// store waits for it before it closes or deletes every key). A store in a folder that
// can only be read is opened read-only: its values are there, and every write fails until the
// folder can be written again, when the store is opened for writing at the next write. A store
// that cannot be opened at all keeps this run's values in memory, but every write still reports
// failure, since none of it would outlast the app; at each write it tries the folder again, and
// once a new file can be made there, the values of this run are stored in it.
#pragma once

#include "engine/store/PreferenceStore.h"

#include <filesystem>
#include <future>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "preferences.db";
    // Stored in the file's PRAGMA user_version; a file with a higher number is from a newer app.
    static constexpr int SCHEMA_VERSION = 1;

    // Opens (or creates) FILE_NAME in folder, creating the folder when needed. Never fails: when
    // the file cannot be opened at all, an error is logged and the store keeps its values in
    // memory for this run (IsPersistent() is then false, and every write returns false).
    explicit SqlitePreferenceStore(const std::filesystem::path& folder);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool IsPersistent() const { return persistent; }
    // Opened from a folder or file that cannot be written: reads work, writes return false.
    bool IsReadOnly() const { return readOnly; }
    const std::filesystem::path& FilePath() const { return filePath; }

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::optional<PreferenceValue> Read(std::string_view key) const override;
    bool Write(std::string_view key, PreferenceValue value) override;

private:
    enum class OpenResult { Opened, NotAStore, NewerSchema, CannotOpen };
    // Which rows of another file go into this store: all, or only those of keys it does not hold.
    enum class Carry { All, MissingKeys };

    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    OpenResult OpenFile();
    bool OpenReadOnly();
    bool ReopenForWriting();
    // A store kept in memory tries its file again; true once its values are in the file.
    bool MoveOntoDisk();
    int CarryReadableRows(const std::filesystem::path& from, Carry carry);
    int CarryRowsFrom(sqlite3* from, Carry carry);
    void RemoveCopies() const;
    OpenResult CheckSchema();
    bool ConfigureDurability();
    bool CreateSchema();
    bool PrepareStatements();
    void OpenInMemory();
    void Close();
    void MoveAside(std::string_view reason);
    bool Run(sqlite3_stmt* statement, std::string_view what) const;
    // The last good copy under way: waits for it (or only looks whether it is done) and logs why
    // it failed, if it did.
    void FinishCopy(bool wait) const;

    std::filesystem::path filePath;
    sqlite3* db = nullptr;
    bool persistent = false;
    bool readOnly = false;
    bool inMemory = false;
    Statement readStatement;
    Statement hasStatement;
    Statement writeStatement;
    Statement deleteStatement;
    Statement deleteAllStatement;
    mutable std::future<std::string> copying;
};

}  // namespace engine
