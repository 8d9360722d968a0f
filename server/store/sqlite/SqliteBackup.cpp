/*
 * Copies a whole SQLite database between two connections opened just for the call. Copy and
 * Restore share the same page copy with the roles swapped, and Restore first puts its source
 * through Check.
 */
#include "server/store/sqlite/SqliteBackup.h"

#include <sqlite3.h>

#include <string>

namespace server {

using engine::serial::Error;
using engine::serial::Status;

namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

// Owns one SQLite handle for the length of a call. A constructor cannot return a Status, so
// `problem` carries the failure, and callers test it before using `db`. A failed open usually
// still yields a handle, so the destructor closes it in both cases.
class Connection {
public:
    Connection(const std::filesystem::path& file, int flags) {
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            problem = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        } else {
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        }
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db = nullptr;
    std::string problem;
};

// Gives the first column of the first row, or SQLite's message in parentheses, so an error can
// never equal the "ok" or "3" that Check looks for. The cell is copied before finalizing frees it.
std::string FirstText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        text = cell ? cell : "";
    } else {
        text = std::string("(") + sqlite3_errmsg(db) + ")";
    }
    sqlite3_finalize(statement);
    return text;
}

// The whole of `from` into `to` in one step, under one read transaction of the source: one
// snapshot. The store's journal is a write-ahead log, so the server's writers go on meanwhile.
Status CopyPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    // SQLite records a failed start on the destination's handle, not the source's.
    if (!backup) return Error{std::string("cannot start the copy: ") + sqlite3_errmsg(to)};
    int code = SQLITE_OK;
    do {
        // -1 asks for all remaining pages. Busy and locked are passing states, so the step is
        // tried again after 10 ms.
        code = sqlite3_backup_step(backup, -1);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) sqlite3_sleep(10);
    } while (code == SQLITE_OK || code == SQLITE_BUSY || code == SQLITE_LOCKED);
    // Frees the backup, and after a failure rolls back what was written to the destination.
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE) return Error{std::string("the copy failed: ") + sqlite3_errstr(code)};
    return {};
}

}  // namespace

Status SqliteBackup::Copy(const std::filesystem::path& database, const std::filesystem::path& copy) {
    // Without the create flag a missing source is an error instead of a new empty database.
    Connection from(database, SQLITE_OPEN_READONLY);
    if (!from.problem.empty()) return Error{from.problem};
    Connection to(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!to.problem.empty()) return Error{to.problem};
    return CopyPages(from.db, to.db);
}

Status SqliteBackup::Check(const std::filesystem::path& file) {
    Connection copy(file, SQLITE_OPEN_READONLY);
    if (!copy.problem.empty()) return Error{copy.problem};
    const std::string result = FirstText(copy.db, "PRAGMA integrity_check");
    if (result != "ok") return Error{file.string() + " is damaged: " + result};
    // An empty database passes the integrity check, so the tables are counted too: with `teachers`
    // absent the answer is "2" and the file is refused.
    if (FirstText(copy.db, "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
                           "('classes', 'runs', 'teachers')") != "3") {
        return Error{file.string() + " is not a backup of mindlab-server's store"};
    }
    return {};
}

// The check comes before the target is opened, so a damaged copy leaves the existing database
// untouched.
Status SqliteBackup::Restore(const std::filesystem::path& copy, const std::filesystem::path& database) {
    if (Status checked = Check(copy); !checked) return checked;
    Connection from(copy, SQLITE_OPEN_READONLY);
    if (!from.problem.empty()) return Error{from.problem};
    Connection to(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!to.problem.empty()) return Error{to.problem};
    return CopyPages(from.db, to.db);
}

}  // namespace server
