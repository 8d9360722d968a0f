/*
 * Splits the work on one SQLite file between a single writing connection and a pool of reading
 * ones. Open makes the writer first and then the group commit that works on it, and writes pass
 * through that group commit. Reads borrow a connection, run on it outside the pool's lock and hand
 * it back.
 */
#include "server/store/sqlite/SqliteDatabase.h"

#include "server/store/sqlite/GroupCommit.h"
#include "server/store/sqlite/SqliteBackup.h"
#include "server/store/sqlite/SqliteConnection.h"

namespace server {

using engine::serial::Error;
using engine::serial::Result;
using engine::serial::Status;

namespace {

// Runs work between BEGIN and COMMIT, rolling back when the work or the commit fails.
Status InTransaction(SqliteConnection& connection, const char* begin, const SqlWork& work) {
    if (Status started = connection.ExecuteScript(begin); !started) return started;
    Status status = work(connection);
    if (status) status = connection.ExecuteScript("COMMIT");
    // The rollback's own status is dropped, so the caller learns why the work or the commit
    // failed.
    if (!status) connection.ExecuteScript("ROLLBACK");
    return status;
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::filesystem::path file) : file(std::move(file)) {}
// Defined here, where SqliteConnection and GroupCommit are complete types. Members go in reverse
// order, so commits is destroyed before the writer it was given.
SqliteDatabase::~SqliteDatabase() = default;

Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::Open(const std::filesystem::path& file) {
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(file));
    auto writer = SqliteConnection::Open(file);
    if (!writer) return Error{writer.ErrorMessage()};
    database->writer = std::move(*writer);
    // The writer's commits go into the log without a sync of their own: GroupCommit syncs the log
    // once for every group committed meanwhile, before it answers any of their writers.
    if (Status deferred = database->writer->ExecuteScript("PRAGMA synchronous=NORMAL"); !deferred) {
        return Error{"cannot set up the database " + file.string() + ": " + deferred.ErrorMessage()};
    }
    // SQLite names the log after the database file: runs.db has its log in runs.db-wal.
    database->commits = std::make_unique<GroupCommit>(*database->writer, file.string() + "-wal");
    return database;
}

Status SqliteDatabase::Write(const SqlWork& work) { return commits->Write(work); }

SyncCounts SqliteDatabase::Syncs() const { return commits->Counts(); }

Status SqliteDatabase::Read(const SqlWork& work) {
    auto reader = TakeReader();
    if (!reader) return Error{reader.ErrorMessage()};
    Status status = InTransaction(**reader, "BEGIN", work);
    ReturnReader(std::move(*reader));
    return status;
}

Status SqliteDatabase::QueryOnce(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit) {
    auto reader = TakeReader();
    if (!reader) return Error{reader.ErrorMessage()};
    Status status = (*reader)->Query(sql, params, visit);
    ReturnReader(std::move(*reader));
    return status;
}

Status SqliteDatabase::BackupTo(const std::filesystem::path& copy) {
    std::error_code same;
    // A copy that does not exist yet makes the comparison return false, so the backup goes ahead.
    if (std::filesystem::equivalent(copy, file, same)) return Error{"the backup cannot replace the store itself"};
    return SqliteBackup::Copy(file, copy);
}

// Takes the connection returned last, or opens another when the pool is empty, so a reader does
// not wait for a busy one.
Result<std::unique_ptr<SqliteConnection>> SqliteDatabase::TakeReader() {
    {
        std::lock_guard lock(readersMutex);
        if (!readers.empty()) {
            auto connection = std::move(readers.back());
            readers.pop_back();
            return connection;
        }
    }
    // Opened after the lock is released, so a slow open does not hold up other readers.
    return SqliteConnection::Open(file);
}

void SqliteDatabase::ReturnReader(std::unique_ptr<SqliteConnection> connection) {
    std::lock_guard lock(readersMutex);
    readers.push_back(std::move(connection));
}

}  // namespace server
