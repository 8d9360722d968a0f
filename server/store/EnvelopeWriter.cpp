#include "server/store/EnvelopeWriter.h"

#include "server/store/IatRecordWriter.h"
#include "server/store/RunPairing.h"
#include "server/store/RunRows.h"
#include "server/store/TrialSums.h"

namespace server {

namespace {

bool IsOld(const IncomingEnvelope& envelope) {
    return envelope.kind == EnvelopeKind::Old;
}

// The first-trial values, in the order of the columns response_time … gender.
SqlParams FirstTrialValues(const RunRecord& run) {
    // Insert and Join both number their parameters by this order; moving a value here means
    // renumbering both.
    return {SqlOptional(run.responseTime),   SqlOptional(run.pattern),    SqlOptional(run.hasTarget),
            SqlOptional(run.playerResponse), SqlOptional(run.numTargets), SqlOptional(run.isWord),
            SqlOptional(run.wordOrder),      SqlOptional(run.match),      SqlOptional(run.correct),
            SqlOptional(run.dScore),         SqlOptional(run.gender)};
}

void Append(SqlParams& params, SqlParams more) {
    for (auto& value : more) params.push_back(std::move(value));
}

}  // namespace

Result<StoredEnvelope> EnvelopeWriter::Store(const IncomingEnvelope& envelope, EnvelopeRows& rows) {
    // Writers of one player of a class take turns, so that two envelopes of one run arriving at the
    // same moment cannot both miss each other; other players' posts go on meanwhile.
    if (Status locked = session.SerializeOn(RunPairing::LockKey(envelope.run.classId, envelope.run.playerID)); !locked)
        return Error{locked.ErrorMessage()};
    auto stored = StoredBody(envelope);
    if (!stored) return Error{stored.ErrorMessage()};
    if (*stored) return StoredEnvelope{**stored, true, false};

    auto student = Student(envelope);
    if (!student) return Error{student.ErrorMessage()};
    auto partner = Partner(envelope, rows);
    if (!partner) return Error{partner.ErrorMessage()};

    StoredEnvelope result;
    if (*partner) {
        result.runId = (*partner)->id;
        result.paired = true;
        if (Status joined = JoinKeepingSums(envelope, **partner, *student); !joined)
            return Error{joined.ErrorMessage()};
    } else {
        auto inserted = Insert(rows, *student);
        if (!inserted) return Error{inserted.ErrorMessage()};
        result.runId = *inserted;
    }
    if (Status trials = InsertTrials(rows, result.runId); !trials) return Error{trials.ErrorMessage()};
    if (!rows.trials.empty()) {
        // A new run's trials are all in the deltas; a run it joins may hold others, so its sums are
        // read from its trials. The sums name the student by their row's nickname (none for a player
        // known only by a random GUID).
        const std::string nickname = *student && rows.randomGuid ? "" : envelope.run.playerID;
        Status summed = result.paired ? TrialSums::AddRun(session, result.runId, envelope.run.kind)
                                      : TrialSums::AddDeltas(session, rows.sums, envelope.run, *student, nickname);
        if (!summed) return Error{summed.ErrorMessage()};
    }
    if (!IsOld(envelope) && envelope.run.kind == ExperimentKind::Iat) {
        if (Status paired = IatRecordWriter(session).RunArrived(envelope.run, result.runId); !paired)
            return Error{paired.ErrorMessage()};
    }
    return result;
}

Result<std::optional<RowId>> EnvelopeWriter::StoredBody(const IncomingEnvelope& envelope) {
    // Each kind of envelope has its own hash column, and a run can hold one of each.
    const char* sql = IsOld(envelope) ? "SELECT id FROM runs WHERE old_hash = $1"
                                      : "SELECT id FROM runs WHERE clean_hash = $1";
    auto row = QueryRow(session, sql, {SqlText(envelope.bodyHash)});
    if (!row) return Error{row.ErrorMessage()};
    if (!*row) return std::optional<RowId>{};
    return std::optional<RowId>{(*row)->Int(0)};
}

Result<std::optional<RunRecord>> EnvelopeWriter::Partner(const IncomingEnvelope& envelope, const EnvelopeRows& rows) {
    const RunRecord& run = envelope.run;
    const std::int64_t at = rows.entryMs;
    if (at == 0) return std::optional<RunRecord>{};
    const std::string missing = IsOld(envelope) ? "r.old_hash IS NULL" : "r.clean_hash IS NULL";
    // Only the same player's runs can pair, or any random GUID's with a random GUID's: the rest of
    // a class that ended a lesson together need not be read.
    const std::string sql =
        "SELECT " + RunColumns(RunBodies::Omitted) +
        " FROM runs r WHERE r.class_id = $1 AND r.kind = $2 AND r.entry_ms BETWEEN $3 AND $4 AND " + missing +
        " AND (r.player_id = $5 OR $6 = 1) ORDER BY r.id";
    std::vector<RunRecord> candidates;
    Status status = session.Query(sql,
                                  {SqlInt(run.classId), SqlInt(static_cast<std::int64_t>(run.kind)),
                                   SqlInt(at - RunPairing::WINDOW_MS), SqlInt(at + RunPairing::WINDOW_MS),
                                   SqlText(run.playerID), SqlBool(rows.randomGuid)},
                                  [&](const SqlRow& row) {
                                      candidates.push_back(ReadRun(row, RunBodies::Omitted));
                                      return true;
                                  });
    if (!status) return Error{status.ErrorMessage()};
    return RunPairing::Partner(run, candidates);
}

Result<std::optional<RowId>> EnvelopeWriter::Student(const IncomingEnvelope& envelope) {
    const RunRecord& run = envelope.run;
    const std::string nickname = RunPairing::IsRandomGuid(run.playerID) ? "" : run.playerID;
    if (!run.deviceID.empty()) {
        // One statement adds the student or refreshes the existing row, and returns the id in both
        // cases. An empty group leaves the stored one alone, and first_seen keeps its first value
        // because the update does not mention it.
        auto row = QueryRow(
            session,
            "INSERT INTO students (class_id, device_id, nickname, split_test, first_seen, last_seen)"
            " VALUES ($1, $2, $3, $4, $5, $5) ON CONFLICT (class_id, device_id, nickname) DO UPDATE SET"
            " split_test = CASE WHEN excluded.split_test = '' THEN students.split_test"
            " ELSE excluded.split_test END, last_seen = excluded.last_seen RETURNING id",
            {SqlInt(run.classId), SqlText(run.deviceID), SqlText(nickname), SqlText(run.splitTest),
             SqlInt(run.receivedAt)});
        if (!row) return Error{row.ErrorMessage()};
        if (!*row) return Error{"a student row was not written"};
        return std::optional<RowId>{(*row)->Int(0)};
    }
    // The older envelope names no device: it belongs to the student last seen with its nickname.
    if (nickname.empty()) return std::optional<RowId>{};
    // The latest last_seen comes first, and the higher id settles a tie. Finding nobody is no
    // error: the run is stored without a student, and a later Join can supply one.
    auto row = QueryRow(
        session,
        "SELECT id FROM students WHERE class_id = $1 AND nickname = $2 ORDER BY last_seen DESC, id DESC",
        {SqlInt(run.classId), SqlText(nickname)});
    if (!row) return Error{row.ErrorMessage()};
    if (!*row) return std::optional<RowId>{};
    return std::optional<RowId>{(*row)->Int(0)};
}

Result<RowId> EnvelopeWriter::Insert(EnvelopeRows& rows, std::optional<RowId> studentId) {
    rows.SetStudent(studentId);
    auto row = QueryRow(
        session,
        "INSERT INTO runs (class_id, student_id, player_id, device_id, split_test, game_id, entry_time,"
        " entry_ms, received_at, kind, experiment, treatment, test_type, trial_count,"
        " response_time, pattern, has_target, player_response, num_targets, is_word, word_order,"
        " is_match, correct, d_score, gender, old_body, old_hash, clean_body, clean_hash)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18,"
        " $19, $20, $21, $22, $23, $24, $25, $26, $27, $28, $29) RETURNING id",
        rows.run);
    if (!row) return Error{row.ErrorMessage()};
    if (!*row) return Error{"a run row was not written"};
    return (*row)->Int(0);
}

// The run's trials came with its older envelope; a game-data envelope that joins it later may give
// it another student or kind of run (see Join), and its trials then move in the sums with it.
Status EnvelopeWriter::JoinKeepingSums(const IncomingEnvelope& envelope, const RunRecord& stored,
                                       std::optional<RowId> studentId) {
    bool moves = false;
    if (!IsOld(envelope) && stored.hasOldBody) {
        const SumsKey before{stored.splitTest, stored.testType, stored.studentId};
        const SumsKey after{stored.splitTest, envelope.run.testType.empty() ? stored.testType : envelope.run.testType,
                            studentId ? studentId : stored.studentId};
        moves = before != after;
    }
    if (moves) {
        if (Status removed = TrialSums::RemoveRun(session, stored.id, stored.kind); !removed) return removed;
    }
    if (Status joined = Join(envelope, stored.id, studentId); !joined) return joined;
    return moves ? TrialSums::AddRun(session, stored.id, stored.kind) : Status{};
}

// The game-data envelope is the one the first-trial values come from, and it alone names the
// device; the older envelope brings the trials, the gender, and the run record's experiment
// identifier (the game-data envelope of an implicit association test says "IAT" instead).
Status EnvelopeWriter::Join(const IncomingEnvelope& envelope, RowId runId, std::optional<RowId> studentId) {
    const RunRecord& run = envelope.run;
    // These five and the 11 first-trial values take $1 to $16 in both statements, gender being
    // $16; the numbers after that differ by branch.
    SqlParams params = {SqlInt(runId), SqlOptional(studentId), SqlText(envelope.body),
                        SqlText(envelope.bodyHash), SqlText(run.testType)};
    Append(params, FirstTrialValues(run));
    if (IsOld(envelope)) {
        params.push_back(SqlText(run.experiment));
        params.push_back(SqlInt(run.trialCount));
        // Here the stored value comes first in COALESCE, so the older envelope only fills gaps.
        // With a stored d_score of 0.41 and an incoming 0.40, 0.41 stays. Gender is the exception
        // and is replaced.
        return session.Execute(
            "UPDATE runs SET student_id = COALESCE(student_id, $2), old_body = $3, old_hash = $4,"
            " test_type = CASE WHEN test_type = '' THEN $5 ELSE test_type END,"
            " response_time = COALESCE(response_time, $6), pattern = COALESCE(pattern, $7),"
            " has_target = COALESCE(has_target, $8), player_response = COALESCE(player_response, $9),"
            " num_targets = COALESCE(num_targets, $10), is_word = COALESCE(is_word, $11),"
            " word_order = COALESCE(word_order, $12), is_match = COALESCE(is_match, $13),"
            " correct = COALESCE(correct, $14), d_score = COALESCE(d_score, $15), gender = $16,"
            " experiment = $17, trial_count = $18 WHERE id = $1",
            params);
    }
    params.push_back(SqlText(run.deviceID));
    // Here the incoming value comes first, so 0.41 replaces a stored 0.40 and the result is the
    // same in either order of arrival. Experiment and trial_count are not set, which leaves those
    // of the older envelope in place.
    return session.Execute(
        "UPDATE runs SET student_id = COALESCE($2, student_id), clean_body = $3, clean_hash = $4,"
        " test_type = CASE WHEN $5 = '' THEN test_type ELSE $5 END,"
        " response_time = COALESCE($6, response_time), pattern = COALESCE($7, pattern),"
        " has_target = COALESCE($8, has_target), player_response = COALESCE($9, player_response),"
        " num_targets = COALESCE($10, num_targets), is_word = COALESCE($11, is_word),"
        " word_order = COALESCE($12, word_order), is_match = COALESCE($13, is_match),"
        " correct = COALESCE($14, correct), d_score = COALESCE($15, d_score), gender = COALESCE(gender, $16),"
        " device_id = $17 WHERE id = $1",
        params);
}

Status EnvelopeWriter::InsertTrials(EnvelopeRows& rows, RowId runId) {
    rows.SetRunOfTrials(runId);
    for (const EnvelopeRows::Trials& table : rows.trials) {
        if (Status status = session.Execute(table.sql, table.values); !status) return status;
    }
    return {};
}

}  // namespace server
