// Deleting runs and what hangs off them, inside one transaction: a student's, a class's, or those
// received before a time. A run takes its trials of every experiment, its IAT trial record and the
// texts kept to pair that record; the order of the statements follows the tables' references.
#pragma once

#include "server/store/SqlDatabase.h"
#include "server/store/StoreRecords.h"

namespace server {

class RunDeletion {
public:
    explicit RunDeletion(SqlSession& session) : session(session) {}

    engine::serial::Result<DeletedRows> Student(RowId classId, RowId studentId);
    engine::serial::Result<DeletedRows> Class(RowId classId);
    engine::serial::Result<DeletedRows> ReceivedBefore(std::int64_t time);

private:
    // The runs that `runs` (a SELECT of run ids with its parameters) names, with everything of theirs.
    engine::serial::Result<std::int64_t> Runs(const std::string& runs, const SqlParams& params);
    // IAT trial records that `records` (a SELECT of record ids) names, with their trials.
    engine::serial::Status IatRecords(const std::string& records, const SqlParams& params);
    engine::serial::Result<std::int64_t> Changed(const std::string& sql, const SqlParams& params);

    SqlSession& session;
};

}  // namespace server
