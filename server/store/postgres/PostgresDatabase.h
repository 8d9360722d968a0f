// The PostgreSQL back-end, for a district that outgrows one machine: a pool of libpq connections,
// one per thread at work, each transaction committed before the call returns.
#pragma once

#include "server/store/SqlDatabase.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class PostgresConnection;

class PostgresDatabase : public SqlDatabase {
public:
    // Connects once to check the URL; the pool grows as threads need connections.
    static engine::serial::Result<std::unique_ptr<PostgresDatabase>> Open(const std::string& url);
    ~PostgresDatabase() override;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    std::string Name() const override { return "postgresql"; }
    engine::serial::Status Read(const SqlWork& work) override;
    engine::serial::Status Write(const SqlWork& work) override;
    engine::serial::Status QueryOnce(std::string_view sql, const SqlParams& params,
                                     const SqlRowVisitor& visit) override;

private:
    explicit PostgresDatabase(std::string url);
    engine::serial::Status InTransaction(const char* begin, const SqlWork& work);
    engine::serial::Result<std::unique_ptr<PostgresConnection>> Take();
    void Return(std::unique_ptr<PostgresConnection> connection);

    std::string url;
    std::mutex poolMutex;
    std::vector<std::unique_ptr<PostgresConnection>> pool;
};

}  // namespace server
