#include "server/store/postgres/PostgresDatabase.h"

#include "server/store/postgres/PostgresConnection.h"

#include <libpq-fe.h>

namespace server {

using engine::serial::Error;
using engine::serial::Result;
using engine::serial::Status;

namespace {

constexpr const char* UNREACHABLE = "the PostgreSQL database cannot be reached; try again in a moment";

// Down or starting up, as opposed to refusing this server (a wrong password, a bad URL).
bool NotAnswering(const std::string& url) {
    const PGPing ping = PQping(url.c_str());
    return ping == PQPING_NO_RESPONSE || ping == PQPING_REJECT;
}

}  // namespace

PostgresDatabase::PostgresDatabase(std::string url, PostgresOutage::Log log)
    : url(std::move(url)), outage(std::move(log)) {}
PostgresDatabase::~PostgresDatabase() = default;

Result<std::unique_ptr<PostgresDatabase>> PostgresDatabase::Open(const std::string& url, PostgresOutage::Log log) {
    std::unique_ptr<PostgresDatabase> database(new PostgresDatabase(url, std::move(log)));
    auto first = PostgresConnection::Open(url);
    if (first) {
        database->Return(std::move(*first));
    } else if (NotAnswering(url)) {
        database->outage.Failed(first.ErrorMessage());
    } else {
        return Error{first.ErrorMessage()};
    }
    return database;
}

Status PostgresDatabase::Prepare(const SqlWork& work) {
    {
        std::lock_guard lock(prepareMutex);
        preparation = work;
        prepared = false;
    }
    auto connection = Take();
    // Down at start-up: the tables are readied by the first request that reaches the database.
    if (!connection) return outage.Down() ? Status{} : Status{Error{connection.ErrorMessage()}};
    Return(std::move(*connection));
    return {};
}

// Runs the preparation on the first connection that reaches the database.
Status PostgresDatabase::Ready(PostgresConnection& connection) {
    if (prepared) return {};
    std::lock_guard lock(prepareMutex);
    if (prepared) return {};
    Status status = connection.Execute("BEGIN");
    if (status) {
        status = preparation(connection);
        if (status) status = connection.Execute("COMMIT");
        if (!status) connection.Execute("ROLLBACK");
    }
    if (status) prepared = true;
    return status;
}

Status PostgresDatabase::BackupTo(const std::filesystem::path&) {
    return Error{"a PostgreSQL store is backed up with pg_dump (pg_dump -Fc -f FILE DATABASE) and put back with "
                 "pg_restore"};
}

// REPEATABLE READ gives all queries of the work one snapshot; at PostgreSQL's default level each
// statement would see its own.
Status PostgresDatabase::Read(const SqlWork& work) {
    return InTransaction("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY", work);
}

Status PostgresDatabase::Write(const SqlWork& work) { return InTransaction("BEGIN", work); }

Status PostgresDatabase::QueryOnce(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit) {
    return OnConnection([&](PostgresConnection& connection, bool& begun) {
        return connection.Query(sql, params, [&](const SqlRow& row) {
            begun = true;
            return visit(row);
        });
    });
}

Status PostgresDatabase::InTransaction(const char* begin, const SqlWork& work) {
    return OnConnection([&](PostgresConnection& session, bool& begun) {
        Status status = session.Execute(begin);
        if (!status) return status;
        begun = true;
        status = work(session);
        if (status) status = session.Execute("COMMIT");
        if (!status) session.Execute("ROLLBACK");
        return status;
    });
}

Status PostgresDatabase::OnConnection(const Unit& unit) {
    for (int attempt = 0;; ++attempt) {
        auto connection = Take();
        if (!connection) {
            outage.Failed(connection.ErrorMessage());
            return Error{UNREACHABLE};
        }
        bool begun = false;
        Status status = unit(**connection, begun);
        if (status || !(*connection)->Broken()) {
            outage.Reached();
            Return(std::move(*connection));
            return status;
        }
        // The server closed this connection (a restart, a fast shutdown): the pooled ones were
        // opened to the same server and are dropped with it. Only a unit that cannot be tried
        // again, or failed again, counts towards an outage.
        connection->reset();
        DropPool();
        if (begun || attempt > 0) {
            outage.Failed(status.ErrorMessage());
            return status;
        }
    }
}

Result<std::unique_ptr<PostgresConnection>> PostgresDatabase::Take() {
    std::unique_ptr<PostgresConnection> connection;
    {
        std::lock_guard lock(poolMutex);
        while (!pool.empty() && !connection) {
            connection = std::move(pool.back());
            pool.pop_back();
            if (!connection->Healthy()) connection.reset();
        }
    }
    if (!connection) {
        auto opened = PostgresConnection::Open(url);
        if (!opened) return Error{opened.ErrorMessage()};
        connection = std::move(*opened);
    }
    if (Status ready = Ready(*connection); !ready) {
        if (connection->Broken()) return Error{ready.ErrorMessage()};
        return Error{"cannot ready the database's tables: " + ready.ErrorMessage()};
    }
    return connection;
}

void PostgresDatabase::Return(std::unique_ptr<PostgresConnection> connection) {
    // A connection whose last use failed, or that was left inside a transaction, is not used
    // again: the next Take opens a fresh one.
    if (!connection->Healthy() || connection->LastUseFailed()) return;
    std::lock_guard lock(poolMutex);
    pool.push_back(std::move(connection));
}

void PostgresDatabase::DropPool() {
    std::vector<std::unique_ptr<PostgresConnection>> dropped;
    std::lock_guard lock(poolMutex);
    dropped.swap(pool);
}

}  // namespace server
