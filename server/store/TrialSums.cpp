/*
 * Keeps per-class sums of visual search and Stroop response times (count, total and sum of squares
 * per cell) in two tables and reads them back as picture rows. They are written by two routes: one
 * statement that sums stored trials inside the database, which adding, removing and rebuilding
 * share, and one that binds sums worked out in memory by Deltas. Both finish as an upsert that
 * adds to the row already there, so applying the same run twice counts it twice. The SQL and the
 * C++ must sort a trial into the same cell, or a later removal would subtract from another row.
 */
#include "server/store/TrialSums.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace server {

using engine::serial::Error;
using engine::serial::Result;
using engine::serial::Status;

namespace {

// A student row 0 stands for none (a run posted before its student had a row), so that the key
// has no NULL in it and the database can find a row by it.
constexpr const char* SEARCH_KEY =
    "class_id, split_test, test_type, student_id, nickname, set_size, target_present, correct, typical";
// The names and their order serve as insert list, conflict target and primary key, so a change
// here needs the same change in Stroop's cells and in the order AddDeltas binds its values.
constexpr const char* STROOP_KEY =
    "class_id, split_test, student_id, nickname, word_and_match, upright, correct, typical";

// The trials' cells as the pictures split them; a trial is typical when it is neither its run's
// first nor a stray over STRAY_TRIAL_MS.
const std::string TYPICAL = fmt::format(
    "CASE WHEN t.trial_index <> 0 AND t.response_time <= {} THEN 1 ELSE 0 END", STRAY_TRIAL_MS);
// The LEFT JOIN keeps the trials of a run that has no student. The test on r.kind means that
// summing under a kind the run row does not hold adds nothing.
const std::string RUN_OF_TRIAL =
    " FROM {table} t JOIN runs r ON r.id = t.run_id LEFT JOIN students s ON s.id = r.student_id"
    " WHERE {where} AND r.kind = {kind} GROUP BY {groups}";

struct Experiment {
    const char* table;       // the sums
    const char* trials;      // the trials they sum
    const char* key;
    // Matched to the key by position, not by name: the first expression fills the first key
    // column.
    std::string cells;       // the key's values, read from a trial and its run
    ExperimentKind kind;
    // Must equal the number of names in key. It sets how many leading columns are grouped and,
    // with the three sums, how many values a delta row binds: 12 for search, 11 for Stroop.
    int keyColumns;
};

// An answer is right when target and response agree, so a trial with no target answered "no"
// counts as correct. The nickname falls back to the run's player id when no student row is joined.
const Experiment& Search() {
    static const Experiment search{
        "search_sums", "search_trials", SEARCH_KEY,
        "r.class_id, r.split_test, r.test_type, COALESCE(r.student_id, 0), COALESCE(s.nickname, r.player_id),"
        " t.num_targets, t.has_target,"
        " CASE WHEN (t.has_target <> 0) = (t.player_response <> 0) THEN 1 ELSE 0 END, " + TYPICAL,
        ExperimentKind::VisualSearch, 9};
    return search;
}

// Word task and match are packed into one number: 0 ink without match, 1 ink with match, 2 word
// without match, 3 word with match. StroopCells unpacks it by dividing by 2, which relies on both
// columns holding 0 or 1.
const Experiment& Stroop() {
    static const Experiment stroop{
        "stroop_sums", "stroop_trials", STROOP_KEY,
        "r.class_id, r.split_test, COALESCE(r.student_id, 0), COALESCE(s.nickname, r.player_id),"
        " t.is_word * 2 + t.is_match, CASE WHEN t.word_order = 1 THEN 1 ELSE 0 END,"
        " CASE WHEN t.correct = 1 THEN 1 ELSE 0 END, " + TYPICAL,
        ExperimentKind::Stroop, 8};
    return stroop;
}

// Gives positions instead of expressions, so 3 yields "1, 2, 3". This works because the key's
// cells come first in the SELECT and the aggregates after them.
std::string GroupColumns(int count) {
    std::string groups;
    for (int i = 1; i <= count; ++i) groups += (i > 1 ? ", " : "") + std::to_string(i);
    return groups;
}

// Adds (sign 1) or takes out (sign -1) the trials that `where` picks, summed per key.
std::string AddSql(const Experiment& e, const std::string& where, int sign) {
    // With sign -1, trials of 400, 500 and 600 ms yield n -3, total -1500 and squares -770000,
    // which the upsert then adds like any other row.
    std::string select = fmt::format(
        "SELECT {cells}, {sign} * COUNT(*), {sign} * SUM(t.response_time),"
        " {sign} * SUM(t.response_time * t.response_time)",
        fmt::arg("cells", e.cells), fmt::arg("sign", sign));
    // The template is a std::string built at run time, so fmt cannot check it while compiling and
    // needs fmt::runtime. A placeholder without a matching argument throws when the statement is
    // built.
    select += fmt::format(fmt::runtime(RUN_OF_TRIAL), fmt::arg("table", e.trials), fmt::arg("where", where),
                          fmt::arg("kind", static_cast<int>(e.kind)), fmt::arg("groups", GroupColumns(e.keyColumns)));
    return fmt::format(
        "INSERT INTO {table} ({key}, n, total, squares) {select} ON CONFLICT ({key}) DO UPDATE SET"
        " n = {table}.n + excluded.n, total = {table}.total + excluded.total,"
        " squares = {table}.squares + excluded.squares",
        fmt::arg("table", e.table), fmt::arg("key", e.key), fmt::arg("select", select));
}

// The condition goes into the statement as text, while the values it refers to as $1 and so on
// travel in params.
Status Sum(SqlSession& session, const Experiment& e, const std::string& where, int sign, const SqlParams& params) {
    if (Status done = session.Execute(AddSql(e, where, sign), params); !done) {
        return Error{std::string("cannot keep the sums of ") + e.trials + ": " + done.ErrorMessage()};
    }
    return {};
}

// Adds and does not clear, so the callers empty both tables of the rows concerned first. If the
// Stroop half fails, the search half has already run, and the caller's transaction has to undo it.
Status ForBoth(SqlSession& session, const std::string& where, const SqlParams& params) {
    for (const Experiment* e : {&Search(), &Stroop()}) {
        if (Status done = Sum(session, *e, where, 1, params); !done) return done;
    }
    return {};
}

// A run's trials are in the table of its experiment only.
Status SumRun(SqlSession& session, RowId runId, ExperimentKind kind, int sign) {
    // Kinds other than these two have no sums, and for them the call succeeds without touching the
    // database.
    if (kind == ExperimentKind::VisualSearch) return Sum(session, Search(), "t.run_id = $1", sign, {SqlInt(runId)});
    if (kind == ExperimentKind::Stroop) return Sum(session, Stroop(), "t.run_id = $1", sign, {SqlInt(runId)});
    return {};
}

// Expects n, total and squares side by side, in that order, from column `at`.
TimeSums ReadSums(const SqlRow& row, std::size_t at) {
    return {row.Int(at), row.Real(at + 1), row.Real(at + 2)};
}

// Turns the stored 0 back into "no student", the reverse of the COALESCE in the cells. The
// nickname must be the next column.
CellStudent ReadStudent(const SqlRow& row, std::size_t at) {
    const std::int64_t id = row.Int(at);
    return {id == 0 ? std::nullopt : std::optional<RowId>{id}, row.Text(at + 1)};
}

}  // namespace

// The doubled braces come out of fmt as {REAL}, which the schema code later replaces with the
// dialect's type. The primary key is built from the same constant as the upsert's conflict target,
// which needs a matching unique key.
const std::vector<std::string>& TrialSums::Tables() {
    static const std::vector<std::string> tables = {
        fmt::format("CREATE TABLE IF NOT EXISTS search_sums ("
                    " class_id BIGINT NOT NULL, split_test TEXT NOT NULL, test_type TEXT NOT NULL,"
                    " student_id BIGINT NOT NULL, nickname TEXT NOT NULL, set_size INTEGER NOT NULL,"
                    " target_present INTEGER NOT NULL, correct INTEGER NOT NULL, typical INTEGER NOT NULL,"
                    " n BIGINT NOT NULL, total {{REAL}} NOT NULL, squares {{REAL}} NOT NULL, PRIMARY KEY ({}))",
                    SEARCH_KEY),
        fmt::format("CREATE TABLE IF NOT EXISTS stroop_sums ("
                    " class_id BIGINT NOT NULL, split_test TEXT NOT NULL, student_id BIGINT NOT NULL,"
                    " nickname TEXT NOT NULL, word_and_match INTEGER NOT NULL, upright INTEGER NOT NULL,"
                    " correct INTEGER NOT NULL, typical INTEGER NOT NULL,"
                    " n BIGINT NOT NULL, total {{REAL}} NOT NULL, squares {{REAL}} NOT NULL, PRIMARY KEY ({}))",
                    STROOP_KEY),
    };
    return tables;
}

// Reads the trials from their table, so they and the run row must be stored before the call.
Status TrialSums::AddRun(SqlSession& session, RowId runId, ExperimentKind kind) {
    return SumRun(session, runId, kind, 1);
}

RunSumDeltas TrialSums::Deltas(const IncomingEnvelope& envelope) {
    RunSumDeltas deltas;
    deltas.kind = envelope.run.kind;
    // Gathering by cell values leaves one entry per cell. PostgreSQL needs that, since it refuses
    // an upsert that would update the same row twice in one statement.
    std::map<std::array<std::int64_t, 4>, TimeSums> cells;
    const auto add = [&](const std::array<std::int64_t, 4>& values, double time) {
        TimeSums& sums = cells[values];
        ++sums.n;
        sums.sum += time;
        sums.sumOfSquares += time * time;
    };
    const auto typical = [](std::int32_t index, double time) -> std::int64_t {
        // Must agree with TYPICAL, including the limit itself, which still counts as typical.
        return index != 0 && time <= STRAY_TRIAL_MS ? 1 : 0;
    };
    if (deltas.kind == ExperimentKind::VisualSearch) {
        for (const SearchTrialRecord& t : envelope.searchTrials) {
            // The four values follow the last four columns of SEARCH_KEY. A trial of 12 symbols
            // without a target, answered "no", first in its run, gives {12, 0, 1, 0}.
            add({t.numTargets, t.hasTarget ? 1 : 0, t.hasTarget == t.playerResponse ? 1 : 0,
                 typical(t.index, t.responseTime)},
                t.responseTime);
        }
    } else if (deltas.kind == ExperimentKind::Stroop) {
        for (const StroopTrialRecord& t : envelope.stroopTrials) {
            // The same packing as in Stroop's cells: a word trial that matches gives 2 + 1 = 3.
            add({(t.isWord ? 2 : 0) + t.match, t.wordOrder == 1 ? 1 : 0, t.correct == 1 ? 1 : 0,
                 typical(t.index, t.responseTime)},
                t.responseTime);
        }
    }
    for (const auto& [values, times] : cells) deltas.cells.push_back({values, times});
    return deltas;
}

Status TrialSums::AddDeltas(SqlSession& session, const RunSumDeltas& deltas, const RunRecord& run,
                            std::optional<RowId> studentId, const std::string& nickname) {
    const bool search = deltas.kind == ExperimentKind::VisualSearch;
    // An INSERT with no rows after VALUES is not valid SQL, so a run without trials stops here, as
    // do kinds that have no sums.
    if (deltas.cells.empty() || (!search && deltas.kind != ExperimentKind::Stroop)) return {};
    const Experiment& e = search ? Search() : Stroop();
    SqlParams values;
    for (const RunSumDeltas::Cell& cell : deltas.cells) {
        values.push_back(SqlInt(run.classId));
        values.push_back(SqlText(run.splitTest));
        // Stroop's key has no test type, so binding it there would shift the values after it by
        // one column.
        if (search) values.push_back(SqlText(run.testType));
        values.push_back(SqlInt(studentId.value_or(0)));
        // Has to be the name the join would find (the student's nickname, else the run's player
        // id), because RemoveRun looks the row up that way.
        values.push_back(SqlText(nickname));
        for (std::int64_t value : cell.values) values.push_back(SqlInt(value));
        values.push_back(SqlInt(cell.times.n));
        values.push_back(SqlReal(cell.times.sum));
        values.push_back(SqlReal(cell.times.sumOfSquares));
    }
    const std::string sql = fmt::format(
        "INSERT INTO {table} ({key}, n, total, squares) VALUES {rows} ON CONFLICT ({key}) DO UPDATE SET"
        " n = {table}.n + excluded.n, total = {table}.total + excluded.total,"
        " squares = {table}.squares + excluded.squares",
        fmt::arg("table", e.table), fmt::arg("key", e.key),
        fmt::arg("rows", SqlValueRows(deltas.cells.size(), static_cast<std::size_t>(e.keyColumns) + 3)));
    if (Status done = session.Execute(sql, values); !done) {
        return Error{std::string("cannot keep the sums of ") + e.trials + ": " + done.ErrorMessage()};
    }
    return {};
}

// Takes the key from the run and student rows as they stand, so it must run before they change and
// while the trials still exist. Otherwise the subtraction lands on a different key.
Status TrialSums::RemoveRun(SqlSession& session, RowId runId, ExperimentKind kind) {
    return SumRun(session, runId, kind, -1);
}

// Empties the class's rows before summing, since the upsert would otherwise add the trials to the
// old totals.
Status TrialSums::RebuildClass(SqlSession& session, RowId classId) {
    for (const char* table : {"search_sums", "stroop_sums"}) {
        if (Status done = session.Execute(std::string("DELETE FROM ") + table + " WHERE class_id = $1", {SqlInt(classId)});
            !done) {
            return done;
        }
    }
    return ForBoth(session, "t.class_id = $1", {SqlInt(classId)});
}

Status TrialSums::RebuildAllClasses(SqlSession& session) {
    for (const char* table : {"search_sums", "stroop_sums"}) {
        if (Status done = session.Execute(std::string("DELETE FROM ") + table); !done) return done;
    }
    // The template continues with AND after the condition, so picking all trials still needs an
    // expression that is true.
    return ForBoth(session, "1 = 1", {});
}

// Rows whose trials were all taken out again (n = 0) are left for the next run of that key.
Result<std::vector<SearchCellRow>> TrialSums::SearchCells(SqlSession& session, RowId classId) {
    std::vector<SearchCellRow> rows;
    Status status = session.Query(
        "SELECT split_test, test_type, student_id, nickname, set_size, target_present, correct, typical,"
        " n, total, squares FROM search_sums WHERE class_id = $1 AND n > 0",
        {SqlInt(classId)}, [&](const SqlRow& row) {
            // The indexes follow the SELECT list: the student takes columns 2 and 3, the sums 8 to
            // 10.
            rows.push_back({row.Text(0), row.Text(1), ReadStudent(row, 2), static_cast<std::int32_t>(row.Int(4)),
                            row.Bool(5), row.Bool(6), row.Bool(7), ReadSums(row, 8)});
            return true;
        });
    if (!status) return Error{status.ErrorMessage()};
    // In the order of the keys as this program compares texts (byte by byte), whatever the
    // database's collation.
    std::sort(rows.begin(), rows.end(), [](const SearchCellRow& a, const SearchCellRow& b) {
        // An empty student id sorts before any number, so rows without a student come first within
        // their group and test type.
        return std::tie(a.group, a.runKind, a.student.studentId, a.student.nickname, a.setSize, a.targetPresent,
                        a.correct, a.typical) < std::tie(b.group, b.runKind, b.student.studentId, b.student.nickname,
                                                         b.setSize, b.targetPresent, b.correct, b.typical);
    });
    return rows;
}

Result<std::vector<StroopCellRow>> TrialSums::StroopCells(SqlSession& session, RowId classId) {
    // Each row with its word-and-match number, which orders the rows as the trials' own values do.
    std::vector<std::pair<std::int64_t, StroopCellRow>> rows;
    Status status = session.Query(
        "SELECT split_test, student_id, nickname, word_and_match, upright, correct, typical, n, total, squares"
        " FROM stroop_sums WHERE class_id = $1 AND n > 0",
        {SqlInt(classId)}, [&](const SqlRow& row) {
            const std::int64_t wordAndMatch = row.Int(3);
            // A stored 2 becomes the word task without a match, since 2 / 2 is 1 and 2 % 2 is 0.
            rows.push_back({wordAndMatch,
                            {row.Text(0), wordAndMatch / 2 != 0, ReadStudent(row, 1), wordAndMatch % 2 != 0,
                             row.Bool(4), row.Bool(5), row.Bool(6), ReadSums(row, 7)}});
            return true;
        });
    if (!status) return Error{status.ErrorMessage()};
    // The tuple holds references into the row, so the parameter type must be exactly the vector's
    // element type. A conversion would create a temporary that is gone before the comparison.
    const auto key = [](const std::pair<std::int64_t, StroopCellRow>& row) {
        const StroopCellRow& r = row.second;
        return std::tie(r.group, r.student.studentId, r.student.nickname, row.first, r.upright, r.correct, r.typical);
    };
    std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    std::vector<StroopCellRow> list;
    list.reserve(rows.size());
    // The packed number was needed for sorting and is dropped here; the rows are moved out in
    // their sorted order.
    for (auto& row : rows) list.push_back(std::move(row.second));
    return list;
}

}  // namespace server
