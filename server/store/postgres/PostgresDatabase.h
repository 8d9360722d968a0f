// The PostgreSQL back-end, for a district that outgrows one machine: a pool of libpq connections,
// one per thread at work, each transaction committed before the call returns. The database may
// come and go: a server starts while it is down and readies its tables once it is up; a
// connection whose last use failed is not used again; and a unit of work that found its
// connection dropped before it had done anything is tried once more on a fresh one, so the first
// request after a restart of PostgreSQL succeeds.
#pragma once

#include "server/store/SqlDatabase.h"
#include "server/store/postgres/PostgresOutage.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class PostgresConnection;

class PostgresDatabase : public SqlDatabase {
public:
    // Connects once to check the URL. A database that does not answer yet is no error: the server
    // starts and waits for it; a refused sign-in or a bad URL is.
    static engine::serial::Result<std::unique_ptr<PostgresDatabase>> Open(const std::string& url,
                                                                          PostgresOutage::Log log = {});
    ~PostgresDatabase() override;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    std::string Name() const override { return "postgresql"; }
    engine::serial::Status Read(const SqlWork& work) override;
    engine::serial::Status Write(const SqlWork& work) override;
    engine::serial::Status QueryOnce(std::string_view sql, const SqlParams& params,
                                     const SqlRowVisitor& visit) override;
    engine::serial::Status Prepare(const SqlWork& work) override;
    bool Reachable() const override { return !outage.Down(); }
    engine::serial::Status BackupTo(const std::filesystem::path& file) override;

private:
    // A unit of work on one connection; it sets `begun` once it has done or handed out anything,
    // after which it is never tried again.
    using Unit = std::function<engine::serial::Status(PostgresConnection& connection, bool& begun)>;

    PostgresDatabase(std::string url, PostgresOutage::Log log);
    engine::serial::Status OnConnection(const Unit& unit);
    engine::serial::Status InTransaction(const char* begin, const SqlWork& work);
    engine::serial::Result<std::unique_ptr<PostgresConnection>> Take();
    engine::serial::Status Ready(PostgresConnection& connection);
    void Return(std::unique_ptr<PostgresConnection> connection);
    void DropPool();

    std::string url;
    PostgresOutage outage;
    std::mutex poolMutex;
    std::vector<std::unique_ptr<PostgresConnection>> pool;
    std::mutex prepareMutex;
    SqlWork preparation;
    std::atomic<bool> prepared{true};
};

}  // namespace server
