#include "server/store/PictureQueries.h"

#include <fmt/format.h>

#include <array>
#include <map>
#include <tuple>
#include <unordered_map>

namespace server {

using engine::serial::Status;

namespace {

// Whose trials a row sums: the run's student row, and the nickname the page shows for it.
constexpr const char* STUDENT = "r.student_id, COALESCE(s.nickname, r.player_id)";

CellStudent ReadStudent(const SqlRow& row, std::size_t at) {
    return {row.OptionalInt(at), row.Text(at + 1)};
}

}  // namespace

namespace {

// What a run brings to its cells: its group, kind and student.
struct RunOfCell {
    std::string group;
    std::string runKind;
    CellStudent student;
};

Result<std::unordered_map<RowId, RunOfCell>> RunsOf(SqlSession& session, RowId classId, ExperimentKind kind) {
    std::unordered_map<RowId, RunOfCell> runs;
    Status status = session.Query(
        std::string("SELECT r.id, r.split_test, r.test_type, ") + STUDENT +
            " FROM runs r LEFT JOIN students s ON s.id = r.student_id WHERE r.class_id = $1 AND r.kind = $2",
        {SqlInt(classId), SqlInt(static_cast<std::int64_t>(kind))}, [&](const SqlRow& row) {
            runs[row.Int(0)] = {row.Text(1), row.Text(2), ReadStudent(row, 3)};
            return true;
        });
    if (!status) return engine::serial::Error{status.ErrorMessage()};
    return runs;
}

void Add(TimeSums& into, double time) {
    ++into.n;
    into.sum += time;
    into.sumOfSquares += time * time;
}

// A trial the pictures count by default: not the first of its run (a visual search run always
// starts at its smallest set size, and a Stroop run's first word carries the reading of the
// instructions) and not a stray over 10 s.
bool IsTypical(std::int64_t index, double time) {
    return index != 0 && time <= STRAY_TRIAL_MS;
}

// A run's cell: the run, its cell's three values and whether its trials are typical.
using RunCell = std::array<std::int64_t, 5>;

// The trials' sums per run and cell, read in one pass with no grouping for the database to sort;
// `cellOf` reads a row's cell (the row's first column is the run, the last two the position in the
// run and the time).
template <class CellOf>
Result<std::map<RunCell, TimeSums>> SumsByRun(SqlSession& session, const std::string& sql, RowId classId,
                                               std::size_t timeColumn, CellOf cellOf) {
    std::map<RunCell, TimeSums> sums;
    Status status = session.Query(sql, {SqlInt(classId)}, [&](const SqlRow& row) {
        const double time = row.Real(timeColumn);
        const auto [a, b, c] = cellOf(row);
        Add(sums[{row.Int(0), a, b, c, IsTypical(row.Int(timeColumn - 1), time) ? 1 : 0}], time);
        return true;
    });
    if (!status) return engine::serial::Error{status.ErrorMessage()};
    return sums;
}

// The runs' sums summed again per group, kind of run, student and cell.
template <class Row, class MakeRow>
std::vector<Row> ByStudent(const std::unordered_map<RowId, RunOfCell>& runs, const std::map<RunCell, TimeSums>& byRun,
                           MakeRow makeRow) {
    using Key = std::tuple<std::string, std::string, std::optional<RowId>, std::string, std::int64_t, std::int64_t,
                           std::int64_t, std::int64_t>;
    std::map<Key, Row> rows;
    for (const auto& [cell, sums] : byRun) {
        const auto run = runs.find(cell[0]);
        if (run == runs.end()) continue;
        const RunOfCell& of = run->second;
        const Key key{of.group, of.runKind, of.student.studentId, of.student.nickname, cell[1], cell[2], cell[3], cell[4]};
        auto [at, fresh] = rows.try_emplace(key);
        if (fresh) at->second = makeRow(of, cell);
        at->second.times.n += sums.n;
        at->second.times.sum += sums.sum;
        at->second.times.sumOfSquares += sums.sumOfSquares;
    }
    std::vector<Row> list;
    list.reserve(rows.size());
    for (auto& [key, row] : rows) list.push_back(std::move(row));
    return list;
}

}  // namespace

Result<std::vector<SearchCellRow>> PictureQueries::SearchCells(SqlSession& session, RowId classId) {
    auto runs = RunsOf(session, classId, ExperimentKind::VisualSearch);
    if (!runs) return engine::serial::Error{runs.ErrorMessage()};
    auto byRun = SumsByRun(session,
                           "SELECT t.run_id, t.num_targets, t.has_target, t.player_response, t.trial_index,"
                           " t.response_time FROM search_trials t WHERE t.class_id = $1",
                           classId, 5, [](const SqlRow& row) {
                               return std::array<std::int64_t, 3>{row.Int(1), row.Int(2), row.Bool(2) == row.Bool(3)};
                           });
    if (!byRun) return engine::serial::Error{byRun.ErrorMessage()};
    return ByStudent<SearchCellRow>(*runs, *byRun, [](const RunOfCell& of, const RunCell& cell) {
        return SearchCellRow{of.group, of.runKind, of.student, static_cast<std::int32_t>(cell[1]),
                             cell[2] != 0, cell[3] != 0, cell[4] != 0, {}};
    });
}

Result<std::vector<StroopCellRow>> PictureQueries::StroopCells(SqlSession& session, RowId classId) {
    auto runs = RunsOf(session, classId, ExperimentKind::Stroop);
    if (!runs) return engine::serial::Error{runs.ErrorMessage()};
    // The task holds for a whole run, so it goes in with the run's kind.
    for (auto& [id, run] : *runs) run.runKind.clear();
    auto byRun = SumsByRun(session,
                           "SELECT t.run_id, t.is_word * 2 + t.is_match, t.word_order, t.correct, t.trial_index,"
                           " t.response_time FROM stroop_trials t WHERE t.class_id = $1",
                           classId, 5, [](const SqlRow& row) {
                               return std::array<std::int64_t, 3>{row.Int(1), row.Int(2) == 1, row.Int(3) == 1};
                           });
    if (!byRun) return engine::serial::Error{byRun.ErrorMessage()};
    return ByStudent<StroopCellRow>(*runs, *byRun, [](const RunOfCell& of, const RunCell& cell) {
        return StroopCellRow{of.group, cell[1] / 2 != 0, of.student, cell[1] % 2 != 0,
                             cell[2] != 0,  cell[3] != 0,  cell[4] != 0, {}};
    });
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
