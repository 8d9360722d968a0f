/*
 * Deletes by passing SELECT texts down: a public method writes a SELECT of ids, and Runs and
 * IatRecords nest it in the IN clause of one DELETE after another, with the same parameters
 * throughout. Rows that refer to others go first, and the trial sums of the classes concerned are
 * rebuilt last. An error ends the sequence midway, so the caller has to roll the transaction back.
 */
#include "server/store/RunDeletion.h"

#include "server/store/TrialSums.h"

namespace server {

using engine::serial::Error;
using engine::serial::Result;
using engine::serial::Status;

// RETURNING 1 yields one row per deleted row and the callback counts them: three deleted runs give
// 3, a delete without a match gives 0.
Result<std::int64_t> RunDeletion::Changed(const std::string& sql, const SqlParams& params) {
    std::int64_t rows = 0;
    Status status = session.Query(sql + " RETURNING 1", params, [&rows](const SqlRow&) {
        ++rows;
        return true;
    });
    if (!status) return Error{status.ErrorMessage()};
    return rows;
}

// The SELECT is evaluated twice, so it must not depend on iat_trials, where the first statement
// has already removed these records' rows.
Status RunDeletion::IatRecords(const std::string& records, const SqlParams& params) {
    if (Status done = session.Execute("DELETE FROM iat_trials WHERE record_id IN (" + records + ")", params); !done) {
        return done;
    }
    return session.Execute("DELETE FROM iat_records WHERE id IN (" + records + ")", params);
}

// The runs themselves go last because the SELECT is evaluated again in each statement and still
// has to find them. The count returned is of runs alone, without their trials or records.
Result<std::int64_t> RunDeletion::Runs(const std::string& runs, const SqlParams& params) {
    if (Status done = IatRecords("SELECT id FROM iat_records WHERE run_id IN (" + runs + ")", params); !done) {
        return Error{done.ErrorMessage()};
    }
    for (const char* table : {"run_keys", "search_trials", "stroop_trials"}) {
        Status done = session.Execute(std::string("DELETE FROM ") + table + " WHERE run_id IN (" + runs + ")", params);
        if (!done) return Error{done.ErrorMessage()};
    }
    return Changed("DELETE FROM runs WHERE id IN (" + runs + ")", params);
}

// The student row has to outlive the first step, because unpaired records are found by its device
// and nickname.
Result<DeletedRows> RunDeletion::Student(RowId classId, RowId studentId) {
    const SqlParams params = {SqlInt(classId), SqlInt(studentId)};
    // An IAT trial record not yet paired with its run is the student's by device and nickname.
    if (Status done = IatRecords("SELECT i.id FROM iat_records i JOIN students s ON s.id = $2 AND s.class_id = $1"
                                 " WHERE i.class_id = $1 AND i.run_id IS NULL AND i.device_id = s.device_id"
                                 " AND i.player_id = s.nickname",
                                 params);
        !done) {
        return Error{done.ErrorMessage()};
    }
    auto runs = Runs("SELECT id FROM runs WHERE class_id = $1 AND student_id = $2", params);
    if (!runs) return Error{runs.ErrorMessage()};
    auto students = Changed("DELETE FROM students WHERE class_id = $1 AND id = $2", params);
    if (!students) return Error{students.ErrorMessage()};
    if (*students == 0) return Error{"no student " + std::to_string(studentId) + " in that class"};
    if (Status summed = TrialSums::RebuildClass(session, classId); !summed) return Error{summed.ErrorMessage()};
    return DeletedRows{*runs, *students};
}

// Takes the class's records first, paired or not, since Runs by itself would reach only the paired
// ones.
Result<DeletedRows> RunDeletion::Class(RowId classId) {
    const SqlParams params = {SqlInt(classId)};
    if (Status done = IatRecords("SELECT id FROM iat_records WHERE class_id = $1", params); !done) {
        return Error{done.ErrorMessage()};
    }
    auto runs = Runs("SELECT id FROM runs WHERE class_id = $1", params);
    if (!runs) return Error{runs.ErrorMessage()};
    auto students = Changed("DELETE FROM students WHERE class_id = $1", params);
    if (!students) return Error{students.ErrorMessage()};
    auto classes = Changed("DELETE FROM classes WHERE id = $1", params);
    if (!classes) return Error{classes.ErrorMessage()};
    if (*classes == 0) return Error{"no class " + std::to_string(classId)};
    if (Status summed = TrialSums::RebuildClass(session, classId); !summed) return Error{summed.ErrorMessage()};
    return DeletedRows{*runs, *students};
}

// The limit is exclusive: with 1000, a run received at 999 goes and one received at 1000 stays. An
// unpaired record goes by its own time but a paired one goes with its run, so a record from 900
// stays if its run is from 1000.
Result<DeletedRows> RunDeletion::ReceivedBefore(std::int64_t time) {
    const SqlParams params = {SqlInt(time)};
    if (Status done = IatRecords("SELECT id FROM iat_records WHERE run_id IS NULL AND received_at < $1", params);
        !done) {
        return Error{done.ErrorMessage()};
    }
    std::vector<RowId> classes;
    // Read before the runs are deleted, since afterwards nothing here would tell which classes
    // need new sums.
    Status listed = session.Query("SELECT DISTINCT class_id FROM runs WHERE received_at < $1", params,
                                  [&classes](const SqlRow& row) {
                                      classes.push_back(row.Int(0));
                                      return true;
                                  });
    if (!listed) return Error{listed.ErrorMessage()};
    auto runs = Runs("SELECT id FROM runs WHERE received_at < $1", params);
    if (!runs) return Error{runs.ErrorMessage()};
    for (RowId classId : classes) {
        if (Status summed = TrialSums::RebuildClass(session, classId); !summed) return Error{summed.ErrorMessage()};
    }
    return DeletedRows{*runs, 0};
}

}  // namespace server
