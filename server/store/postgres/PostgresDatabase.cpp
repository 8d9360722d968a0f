/*
 * Runs SQL work on connections borrowed from a shared pool and puts them back afterwards. Read and
 * Write differ just in the BEGIN text they hand to InTransaction, while QueryOnce sends one
 * statement with no BEGIN around it. The pool is a stack guarded by poolMutex, which is held for
 * taking and returning but not while SQL runs, so threads work side by side.
 */
#include "server/store/postgres/PostgresDatabase.h"

#include "server/store/postgres/PostgresConnection.h"

namespace server {

using engine::serial::Error;
using engine::serial::Result;
using engine::serial::Status;

PostgresDatabase::PostgresDatabase(std::string url) : url(std::move(url)) {}
PostgresDatabase::~PostgresDatabase() = default;

Result<std::unique_ptr<PostgresDatabase>> PostgresDatabase::Open(const std::string& url) {
    std::unique_ptr<PostgresDatabase> database(new PostgresDatabase(url));
    auto first = PostgresConnection::Open(url);
    if (!first) return Error{first.ErrorMessage()};
    database->Return(std::move(*first));
    return database;
}

// REPEATABLE READ gives all queries of the work one snapshot; at PostgreSQL's default level each
// statement would see its own.
Status PostgresDatabase::Read(const SqlWork& work) {
    return InTransaction("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY", work);
}

Status PostgresDatabase::Write(const SqlWork& work) { return InTransaction("BEGIN", work); }

Status PostgresDatabase::QueryOnce(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit) {
    auto connection = Take();
    if (!connection) return Error{connection.ErrorMessage()};
    Status status = (*connection)->Query(sql, params, visit);
    Return(std::move(*connection));
    return status;
}

Status PostgresDatabase::InTransaction(const char* begin, const SqlWork& work) {
    auto connection = Take();
    if (!connection) return Error{connection.ErrorMessage()};
    PostgresConnection& session = **connection;
    Status status = session.Execute(begin);
    if (status) {
        status = work(session);
        if (status) status = session.Execute("COMMIT");
        // Failed work and a failed COMMIT both end here. The result of ROLLBACK is dropped so that
        // the caller gets the error that caused it.
        if (!status) session.Execute("ROLLBACK");
    }
    Return(std::move(*connection));
    return status;
}

Result<std::unique_ptr<PostgresConnection>> PostgresDatabase::Take() {
    {
        std::lock_guard lock(poolMutex);
        while (!pool.empty()) {
            auto connection = std::move(pool.back());
            pool.pop_back();
            if (connection->Healthy()) return connection;
        }
    }
    // Connecting happens after the lock is released, so a slow server does not hold up threads
    // that are returning connections.
    return PostgresConnection::Open(url);
}

void PostgresDatabase::Return(std::unique_ptr<PostgresConnection> connection) {
    // A connection that was lost, or left inside a transaction, is dropped rather than reused.
    if (!connection->Healthy()) return;
    std::lock_guard lock(poolMutex);
    pool.push_back(std::move(connection));
}

}  // namespace server
