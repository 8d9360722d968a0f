// One SQLite connection with its prepared statements kept for reuse. Statements are written with
// $1, $2, … and bound by number, as the PostgreSQL back-end binds them.
#pragma once

#include "server/store/SqlDatabase.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteConnection : public SqlSession {
public:
    static engine::serial::Result<std::unique_ptr<SqliteConnection>> Open(const std::filesystem::path& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    engine::serial::Status Execute(std::string_view sql, const SqlParams& params = {}) override;
    engine::serial::Status Query(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit) override;
    // One writer connection serves all writers in turn, so nothing more is needed here.
    engine::serial::Status SerializeOn(std::int64_t) override { return {}; }

    // Runs statements without parameters, one after the other (schema, pragmas, BEGIN/COMMIT).
    engine::serial::Status ExecuteScript(const std::string& sql);
    // False once a transaction has ended, also when SQLite ended it itself (a full disk, an I/O
    // error), after which nothing more may run as if inside it.
    bool InTransaction() const;

private:
    explicit SqliteConnection(sqlite3* db) : db(db) {}
    engine::serial::Result<sqlite3_stmt*> Prepare(std::string_view sql);
    engine::serial::Status Bind(sqlite3_stmt* statement, const SqlParams& params);
    engine::serial::Error Failure(std::string_view what) const;

    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
};

}  // namespace server
