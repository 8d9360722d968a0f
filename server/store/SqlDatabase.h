// The narrow SQL interface that the store's queries are written against, so that one set of
// statements serves SQLite and PostgreSQL. Statements number their parameters $1, $2, …; a back-end
// binds every value, never splices it into the text.
#pragma once

#include "engine/serial/Result.h"
#include "server/store/SqlValue.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace server {

using SqlRowVisitor = std::function<bool(const SqlRow&)>;  // false stops the walk

enum class SqlDialect { Sqlite, Postgres };

// One connection, held by one thread for one unit of work.
class SqlSession {
public:
    virtual ~SqlSession() = default;
    virtual engine::serial::Status Execute(std::string_view sql, const SqlParams& params = {}) = 0;
    // Rows one at a time, as the database produces them.
    virtual engine::serial::Status Query(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit) = 0;
    // Holds writers that name the same key apart until the transaction ends (two keys may share a
    // lock: that only makes writers wait more).
    virtual engine::serial::Status SerializeOn(std::int64_t key) = 0;
};

using SqlWork = std::function<engine::serial::Status(SqlSession&)>;

// Writes made durable so far and the file syncs that carried them.
struct SyncCounts {
    std::int64_t syncs = 0;
    std::int64_t writes = 0;
};

class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;
    virtual SqlDialect Dialect() const = 0;
    virtual std::string Name() const = 0;
    // Work that only reads; it sees one consistent snapshot.
    virtual engine::serial::Status Read(const SqlWork& work) = 0;
    // One reading statement on its own (one statement always sees one snapshot), without the
    // round trips of a transaction around it.
    virtual engine::serial::Status QueryOnce(std::string_view sql, const SqlParams& params,
                                             const SqlRowVisitor& visit) = 0;
    // Work in one transaction, committed durably when it succeeds and rolled back when it fails.
    virtual engine::serial::Status Write(const SqlWork& work) = 0;
    // Work that readies the database (its tables), done before any other work of this object.
    // A database that cannot be reached yet may do it on the first use once it can.
    virtual engine::serial::Status Prepare(const SqlWork& work) = 0;
    // False while the database cannot be reached: callers answer "try again later".
    virtual bool Reachable() const { return true; }
    // How many writes shared each sync, where the back-end groups them itself; zeros elsewhere
    // (PostgreSQL commits each transaction on its own and groups the syncs of its log inside).
    virtual SyncCounts Syncs() const { return {}; }
    // A consistent copy of the whole database in one file, taken while writes go on.
    virtual engine::serial::Status BackupTo(const std::filesystem::path& file) = 0;
};

// Helpers over a session: the first row (or none), and the first cell of the first row.
engine::serial::Result<std::optional<SqlRow>> QueryRow(SqlSession& session, std::string_view sql, const SqlParams& params);

// "($1, $2), ($3, $4)" for `rows` rows of `columns` parameters each: many rows in one statement.
std::string SqlValueRows(std::size_t rows, std::size_t columns);

}  // namespace server
