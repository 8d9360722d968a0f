#include "server/store/PictureQueries.h"

#include <fmt/format.h>

namespace server {
namespace {

// Whose trials a row sums: the run's student row, and the nickname the page shows for it.
constexpr const char* STUDENT = "r.student_id, COALESCE(s.nickname, r.player_id)";

// A trial the pictures count by default: not the first of its run (a visual search run always
// starts at its smallest set size, and a Stroop run's first word carries the reading of the
// instructions) and not a stray over 10 s.
std::string Typical() {
    return fmt::format("CASE WHEN t.trial_index = 0 OR t.response_time > {} THEN 0 ELSE 1 END", STRAY_TRIAL_MS);
}

constexpr const char* SUMS = "COUNT(*), SUM(t.response_time), SUM(t.response_time * t.response_time)";

CellStudent ReadStudent(const SqlRow& row, std::size_t at) {
    return {row.OptionalInt(at), row.Text(at + 1)};
}

TimeSums ReadSums(const SqlRow& row, std::size_t at) {
    return {row.Int(at), row.Real(at + 1), row.Real(at + 2)};
}

}  // namespace

const std::string& PictureQueries::SearchCellsSql() {
    static const std::string sql = fmt::format(
        "SELECT r.split_test, r.test_type, {}, t.num_targets, t.has_target,"
        " CASE WHEN t.has_target = t.player_response THEN 1 ELSE 0 END, {}, {}"
        " FROM search_trials t JOIN runs r ON r.id = t.run_id LEFT JOIN students s ON s.id = r.student_id"
        " WHERE t.class_id = $1 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8",
        STUDENT, Typical(), SUMS);
    return sql;
}

SearchCellRow PictureQueries::ReadSearchCell(const SqlRow& row) {
    SearchCellRow cell;
    cell.group = row.Text(0);
    cell.runKind = row.Text(1);
    cell.student = ReadStudent(row, 2);
    cell.setSize = static_cast<std::int32_t>(row.Int(4));
    cell.targetPresent = row.Bool(5);
    cell.correct = row.Bool(6);
    cell.typical = row.Bool(7);
    cell.times = ReadSums(row, 8);
    return cell;
}

const std::string& PictureQueries::StroopCellsSql() {
    static const std::string sql = fmt::format(
        "SELECT r.split_test, t.is_word, {}, t.is_match, t.word_order,"
        " CASE WHEN t.correct = 1 THEN 1 ELSE 0 END, {}, {}"
        " FROM stroop_trials t JOIN runs r ON r.id = t.run_id LEFT JOIN students s ON s.id = r.student_id"
        " WHERE t.class_id = $1 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8",
        STUDENT, Typical(), SUMS);
    return sql;
}

StroopCellRow PictureQueries::ReadStroopCell(const SqlRow& row) {
    StroopCellRow cell;
    cell.group = row.Text(0);
    cell.readTheWord = row.Bool(1);
    cell.student = ReadStudent(row, 2);
    cell.wordMatchesInk = row.Bool(4);
    cell.upright = row.Int(5) == 1;
    cell.correct = row.Bool(6);
    cell.typical = row.Bool(7);
    cell.times = ReadSums(row, 8);
    return cell;
}

const std::string& PictureQueries::IatScoresSql() {
    static const std::string sql =
        "SELECT r.id, r.split_test, COALESCE(s.nickname, r.player_id), r.student_id, r.d_score,"
        " CASE WHEN i.id IS NULL THEN 0 ELSE 1 END, COALESCE(i.variant, ''), i.standard_d,"
        " COALESCE(i.too_fast, 0), COALESCE(i.trial_count, 0)"
        " FROM runs r LEFT JOIN students s ON s.id = r.student_id LEFT JOIN iat_records i ON i.run_id = r.id"
        " WHERE r.class_id = $1 AND r.kind = $2 ORDER BY r.id";
    return sql;
}

IatScoreRow PictureQueries::ReadIatScore(const SqlRow& row) {
    IatScoreRow score;
    score.runId = row.Int(0);
    score.group = row.Text(1);
    score.nickname = row.Text(2);
    score.studentId = row.OptionalInt(3);
    score.dScore = row.OptionalReal(4);
    score.hasTrialRecord = row.Bool(5);
    score.variant = row.Text(6);
    score.standardD = row.OptionalReal(7);
    score.tooFast = row.Bool(8);
    score.trialsAnswered = static_cast<std::int32_t>(row.Int(9));
    return score;
}

const std::string& PictureQueries::IatTrialsSql() {
    static const std::string sql =
        "SELECT i.id, i.run_id, i.player_id, COALESCE(s.nickname, i.player_id), i.split_test, i.entry_time,"
        " i.variant, i.gender, i.app_score, i.standard_d, i.too_fast,"
        " t.trial_index, t.part, t.pattern, t.word, t.category, t.side, t.response_time, t.error"
        " FROM iat_trials t JOIN iat_records i ON i.id = t.record_id LEFT JOIN runs r ON r.id = i.run_id"
        " LEFT JOIN students s ON s.id = r.student_id WHERE t.class_id = $1 ORDER BY i.id, t.trial_index";
    return sql;
}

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
