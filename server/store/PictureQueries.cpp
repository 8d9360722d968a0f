/*
 * Pairs two SQL texts with readers that take their columns by index, and passes the search and
 * Stroop cells on to TrialSums. A caller runs IatScoresSql or IatTrialsSql and hands the rows to
 * the reader that follows it here; a column moved in one must move in the other.
 */
#include "server/store/PictureQueries.h"

#include "server/store/TrialSums.h"

namespace server {

Result<std::vector<SearchCellRow>> PictureQueries::SearchCells(SqlSession& session, RowId classId) {
    return TrialSums::SearchCells(session, classId);
}

Result<std::vector<StroopCellRow>> PictureQueries::StroopCells(SqlSession& session, RowId classId) {
    return TrialSums::StroopCells(session, classId);
}

// The left joins keep a run that has no student row or no trial record. Without a student the
// nickname is the player id; without a record the variant is empty, the flag and the count are 0
// and standard_d is null. Parameters used in the added condition start at $3.
std::string PictureQueries::IatScoresSql(std::string_view also) {
    return "SELECT r.id, r.split_test, COALESCE(s.nickname, r.player_id), r.student_id, r.d_score,"
           " CASE WHEN i.id IS NULL THEN 0 ELSE 1 END, COALESCE(i.variant, ''), i.standard_d,"
           " COALESCE(i.too_fast, 0), COALESCE(i.trial_count, 0)"
           " FROM runs r LEFT JOIN students s ON s.id = r.student_id LEFT JOIN iat_records i ON i.run_id = r.id"
           " WHERE r.class_id = $1 AND r.kind = $2" +
           std::string(also) + " ORDER BY r.id";
}

IatScoreRow PictureQueries::ReadIatScore(const SqlRow& row) {
    IatScoreRow score;
    score.runId = row.Int(0);
    score.group = row.Text(1);
    score.nickname = row.Text(2);
    score.studentId = row.OptionalInt(3);
    score.dScore = row.OptionalReal(4);
    // Tells a run without a record from one whose record holds no trials, as both have 0 in column
    // 9.
    score.hasTrialRecord = row.Bool(5);
    score.variant = row.Text(6);
    score.standardD = row.OptionalReal(7);
    score.tooFast = row.Bool(8);
    score.trialsAnswered = static_cast<std::int32_t>(row.Int(9));
    return score;
}

// Starts from the trials, so a record without trials gives no row. An unpaired record shows its
// player id as the nickname, and the order keeps a record's rows together.
const std::string& PictureQueries::IatTrialsSql() {
    static const std::string sql =
        "SELECT i.id, i.run_id, i.player_id, COALESCE(s.nickname, i.player_id), i.split_test, i.entry_time,"
        " i.variant, i.gender, i.app_score, i.standard_d, i.too_fast,"
        " t.trial_index, t.part, t.pattern, t.word, t.category, t.side, t.response_time, t.error"
        " FROM iat_trials t JOIN iat_records i ON i.id = t.record_id LEFT JOIN runs r ON r.id = i.run_id"
        " LEFT JOIN students s ON s.id = r.student_id WHERE t.class_id = $1 ORDER BY i.id, t.trial_index";
    return sql;
}

// Fills all fields of both structs from the 19 columns, so a caller can reuse the same two objects
// from row to row.
void PictureQueries::ReadIatTrial(const SqlRow& row, IatRecordRow& record, IatTrialRecord& trial) {
    std::size_t c = 0;
    record.recordId = row.Int(c++);
    record.runId = row.OptionalInt(c++);
    record.playerID = row.Text(c++);
    record.nickname = row.Text(c++);
    record.splitTest = row.Text(c++);
    record.entryTime = row.Text(c++);
    record.variant = row.Text(c++);
    record.gender = static_cast<std::int32_t>(row.Int(c++));
    record.appScore = row.Text(c++);
    record.standardD = row.OptionalReal(c++);
    record.tooFast = row.Bool(c++);
    trial.index = static_cast<std::int32_t>(row.Int(c++));
    trial.part = static_cast<std::int32_t>(row.Int(c++));
    trial.pattern = row.Text(c++);
    trial.word = row.Text(c++);
    trial.category = row.Text(c++);
    trial.side = row.Text(c++);
    trial.responseTime = row.Real(c++);
    trial.error = row.Bool(c++);
}

}  // namespace server
