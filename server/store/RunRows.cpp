/*
 * Keeps the select lists of a run beside the readers that take their columns by a running index. A
 * query built on RunColumns or ListedRunColumns must use the matching reader, and a change of
 * column order has to be made in both, because a wrong order is read by position all the same.
 * Adding a column to the full list also changes RUN_COLUMN_COUNT.
 */
#include "server/store/RunRows.h"

namespace server {

namespace {

// The order here is the order ReadRun reads.
constexpr const char* COLUMNS =
    "r.id, r.class_id, r.student_id, r.player_id, r.device_id, r.split_test, r.game_id, r.entry_time,"
    " r.received_at, r.kind, r.experiment, r.treatment, r.test_type, r.trial_count,"
    " r.response_time, r.pattern, r.has_target, r.player_response, r.num_targets,"
    " r.is_word, r.word_order, r.is_match, r.correct, r.d_score, r.gender,"
    " CASE WHEN r.old_hash IS NULL THEN 0 ELSE 1 END, CASE WHEN r.clean_hash IS NULL THEN 0 ELSE 1 END";

// Keeps an empty value empty instead of turning it into 0; a value present has to fit T.
template <class T>
std::optional<T> Narrow(const std::optional<std::int64_t>& value) {
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
}

// A stored number outside the enum, such as -1, reads as Unknown. Unknown has to stay the highest
// value, as a kind placed after it would read as Unknown too.
ExperimentKind KindOf(std::int64_t value) {
    if (value < 0 || value > static_cast<std::int64_t>(ExperimentKind::Unknown)) return ExperimentKind::Unknown;
    return static_cast<ExperimentKind>(value);
}

}  // namespace

std::string RunColumns(RunBodies bodies) {
    std::string columns = COLUMNS;
    // Appended last, at indexes 27 and 28, so the other columns have the same index with and
    // without the bodies.
    if (bodies == RunBodies::Included) columns += ", r.old_body, r.clean_body";
    return columns;
}

// The bodies argument must be the one the select list was built with: Included on a list without
// bodies would make the last two reads go past its 27 columns.
RunRecord ReadRun(const SqlRow& row, RunBodies bodies) {
    RunRecord run;
    std::size_t c = 0;
    run.id = row.Int(c++);
    run.classId = row.Int(c++);
    run.studentId = row.OptionalInt(c++);
    run.playerID = row.Text(c++);
    run.deviceID = row.Text(c++);
    run.splitTest = row.Text(c++);
    run.gameID = row.Text(c++);
    run.entryTime = row.Text(c++);
    run.receivedAt = row.Int(c++);
    run.kind = KindOf(row.Int(c++));
    run.experiment = row.Text(c++);
    run.treatment = row.Text(c++);
    run.testType = row.Text(c++);
    run.trialCount = static_cast<std::int32_t>(row.Int(c++));
    run.responseTime = row.OptionalReal(c++);
    run.pattern = row.OptionalText(c++);
    run.hasTarget = row.OptionalBool(c++);
    run.playerResponse = row.OptionalBool(c++);
    run.numTargets = Narrow<std::int32_t>(row.OptionalInt(c++));
    run.isWord = row.OptionalBool(c++);
    run.wordOrder = Narrow<std::int32_t>(row.OptionalInt(c++));
    run.match = Narrow<std::int32_t>(row.OptionalInt(c++));
    run.correct = Narrow<std::int32_t>(row.OptionalInt(c++));
    run.dScore = row.OptionalReal(c++);
    run.gender = Narrow<std::int32_t>(row.OptionalInt(c++));
    run.hasOldBody = row.Bool(c++);
    run.hasCleanBody = row.Bool(c++);
    if (bodies == RunBodies::Included) {
        run.oldBody = row.Text(c++);
        run.cleanBody = row.Text(c++);
    }
    return run;
}

const char* ListedRunColumns() {
    return "r.id, r.class_id, r.student_id, r.player_id, r.split_test, r.entry_time, r.kind, r.treatment,"
           " r.test_type, r.trial_count, r.is_word, r.d_score";
}

// Reads the 12 columns of the short list. Fields not in it, such as deviceID, gameID and
// receivedAt, keep their defaults, so the result does not serve RunPairing::SameRun, which
// compares gameID.
RunRecord ReadListedRun(const SqlRow& row) {
    RunRecord run;
    std::size_t c = 0;
    run.id = row.Int(c++);
    run.classId = row.Int(c++);
    run.studentId = row.OptionalInt(c++);
    run.playerID = row.Text(c++);
    run.splitTest = row.Text(c++);
    run.entryTime = row.Text(c++);
    run.kind = KindOf(row.Int(c++));
    run.treatment = row.Text(c++);
    run.testType = row.Text(c++);
    run.trialCount = static_cast<std::int32_t>(row.Int(c++));
    run.isWord = row.OptionalBool(c++);
    run.dScore = row.OptionalReal(c++);
    return run;
}

}  // namespace server
