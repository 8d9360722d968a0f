// The SQLite back-end: one database file, WAL journal, every commit synced before it is answered so
// a stored run survives a power cut. One writer connection whose writes are committed and synced
// in groups (GroupCommit), and a pool of reader connections, so that a long download never holds
// up the app's posts.
#pragma once

#include "server/store/SqlDatabase.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

class SqliteConnection;
class GroupCommit;

class SqliteDatabase : public SqlDatabase {
public:
    static engine::serial::Result<std::unique_ptr<SqliteDatabase>> Open(const std::filesystem::path& file);
    ~SqliteDatabase() override;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    std::string Name() const override { return "sqlite"; }
    engine::serial::Status Read(const SqlWork& work) override;
    engine::serial::Status Write(const SqlWork& work) override;
    engine::serial::Status QueryOnce(std::string_view sql, const SqlParams& params,
                                     const SqlRowVisitor& visit) override;
    engine::serial::Status Prepare(const SqlWork& work) override { return Write(work); }
    engine::serial::Status BackupTo(const std::filesystem::path& copy) override;
    SyncCounts Syncs() const override;

private:
    explicit SqliteDatabase(std::filesystem::path file);
    engine::serial::Result<std::unique_ptr<SqliteConnection>> TakeReader();
    void ReturnReader(std::unique_ptr<SqliteConnection> connection);

    std::filesystem::path file;
    std::unique_ptr<SqliteConnection> writer;
    std::unique_ptr<GroupCommit> commits;
    std::mutex readersMutex;
    std::vector<std::unique_ptr<SqliteConnection>> readers;
};

}  // namespace server
