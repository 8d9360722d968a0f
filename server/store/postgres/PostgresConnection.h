// One PostgreSQL connection (libpq) with its prepared statements. Values travel as separate
// parameters of the extended protocol, never in the statement's text; rows come one at a time
// (single-row mode), so a large download never sits whole in memory.
#pragma once

#include "server/store/SqlDatabase.h"

#include <memory>
#include <string>
#include <unordered_map>

struct pg_conn;

namespace server {

class PostgresConnection : public SqlSession {
public:
    static engine::serial::Result<std::unique_ptr<PostgresConnection>> Open(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    engine::serial::Status Execute(std::string_view sql, const SqlParams& params = {}) override;
    engine::serial::Status Query(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit) override;
    // A transaction-scoped advisory lock: writers of one key wait for each other until commit.
    engine::serial::Status SerializeOn(std::int64_t key) override;

    bool Healthy() const;
    // The server closed the connection (or it never opened): nothing more can run on it.
    bool Broken() const;
    // A statement of this connection failed since it was opened.
    bool LastUseFailed() const { return failed; }

private:
    explicit PostgresConnection(pg_conn* connection) : connection(connection) {}
    engine::serial::Result<std::string> Prepare(std::string_view sql);
    engine::serial::Status Drain(engine::serial::Status status);
    engine::serial::Status Run(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit);

    pg_conn* connection = nullptr;
    bool failed = false;
    std::unordered_map<std::string, std::string> statementNames;
};

}  // namespace server
