/*
 * Turns an envelope into bound values and finished INSERT texts before the write begins. The run
 * id and the student are placeholders at first: EnvelopeWriter fills them through SetStudent and
 * SetRunOfTrials just before it runs the statements. The order of the values must match the column
 * lists, which stand here for the trials and in EnvelopeWriter::Insert for the run.
 */
#include "server/store/EnvelopeRows.h"

#include "server/store/RunPairing.h"
#include "server/store/SqlDatabase.h"

namespace server {

namespace {

void Append(SqlParams& params, std::initializer_list<SqlValue> more) {
    params.insert(params.end(), more.begin(), more.end());
}

// The run's columns from class_id to clean_hash, in the order of EnvelopeWriter's INSERT.
SqlParams RunValues(const IncomingEnvelope& envelope, std::int64_t entryMs) {
    const RunRecord& run = envelope.run;
    const bool old = envelope.kind == EnvelopeKind::Old;
    const SqlValue none = std::monostate{};
    SqlParams params;
    // 14 values describing the run, 11 of its first trial and 4 for the bodies and hashes make 29,
    // matching $1 to $29 of the INSERT.
    params.reserve(29);
    // The second value is the student's place, RUN_STUDENT; moving it would make SetStudent
    // overwrite another column.
    Append(params, {SqlInt(run.classId), none, SqlText(run.playerID), SqlText(run.deviceID), SqlText(run.splitTest),
                    SqlText(run.gameID), SqlText(run.entryTime), SqlInt(entryMs), SqlInt(run.receivedAt),
                    SqlInt(static_cast<std::int64_t>(run.kind)), SqlText(run.experiment), SqlText(run.treatment),
                    SqlText(run.testType), SqlInt(run.trialCount)});
    // Values the envelope lacks stay NULL, so that the COALESCE calls in EnvelopeWriter::Join can
    // take them from the run's other envelope.
    Append(params, {SqlOptional(run.responseTime), SqlOptional(run.pattern), SqlOptional(run.hasTarget),
                    SqlOptional(run.playerResponse), SqlOptional(run.numTargets), SqlOptional(run.isWord),
                    SqlOptional(run.wordOrder), SqlOptional(run.match), SqlOptional(run.correct),
                    SqlOptional(run.dScore), SqlOptional(run.gender)});
    // Only this envelope's own body and hash are filled. The other hash stays NULL, which is how
    // Partner recognises a run still waiting for its second envelope.
    Append(params, {old ? SqlText(envelope.body) : none, old ? SqlText(envelope.bodyHash) : none,
                    old ? none : SqlText(envelope.body), old ? none : SqlText(envelope.bodyHash)});
    return params;
}

}  // namespace

EnvelopeRows EnvelopeRows::Of(const IncomingEnvelope& envelope) {
    EnvelopeRows rows;
    rows.entryMs = RunPairing::EntryMilliseconds(envelope.run.entryTime);
    rows.randomGuid = RunPairing::IsRandomGuid(envelope.run.playerID);
    rows.run = RunValues(envelope, rows.entryMs);
    rows.sums = TrialSums::Deltas(envelope);
    const SqlValue classId = SqlInt(envelope.run.classId);
    // Stands in until the run's row exists and SetRunOfTrials writes the real id.
    const SqlValue runId = SqlInt(0);
    // All trials of a run go in one statement: one round trip to PostgreSQL instead of one a trial.
    if (!envelope.searchTrials.empty()) {
        // The reference holds only until the next emplace_back on rows.trials, so each table is
        // finished inside its own block.
        Trials& search = rows.trials.emplace_back();
        search.columns = 8;
        search.values.reserve(envelope.searchTrials.size() * search.columns);
        for (const SearchTrialRecord& trial : envelope.searchTrials) {
            Append(search.values, {runId, SqlInt(trial.index), classId, SqlReal(trial.responseTime),
                                   SqlText(trial.pattern), SqlBool(trial.hasTarget), SqlBool(trial.playerResponse),
                                   SqlInt(trial.numTargets)});
        }
        // Three trials bind 24 values, so the VALUES list needs three rows of eight.
        search.sql =
            "INSERT INTO search_trials (run_id, trial_index, class_id, response_time, pattern, has_target,"
            " player_response, num_targets) VALUES " +
            SqlValueRows(envelope.searchTrials.size(), search.columns);
    }
    if (!envelope.stroopTrials.empty()) {
        Trials& stroop = rows.trials.emplace_back();
        stroop.columns = 9;
        stroop.values.reserve(envelope.stroopTrials.size() * stroop.columns);
        for (const StroopTrialRecord& trial : envelope.stroopTrials) {
            Append(stroop.values, {runId, SqlInt(trial.index), classId, SqlReal(trial.responseTime),
                                   SqlBool(trial.isWord), SqlInt(trial.wordOrder), SqlInt(trial.match),
                                   SqlInt(trial.correct), SqlInt(trial.testType)});
        }
        stroop.sql =
            "INSERT INTO stroop_trials (run_id, trial_index, class_id, response_time, is_word, word_order,"
            " is_match, correct, test_type) VALUES " +
            SqlValueRows(envelope.stroopTrials.size(), stroop.columns);
    }
    // Without trials of either kind rows.trials is empty, and the writer then skips both the trial
    // inserts and the sums.
    return rows;
}

void EnvelopeRows::SetRunOfTrials(RowId runId) {
    for (Trials& table : trials) {
        // Steps from row to row: with 9 columns it sets values 0, 9, 18 and so on. A column count
        // of 0 would never end the loop.
        for (std::size_t at = 0; at < table.values.size(); at += table.columns) table.values[at] = SqlInt(runId);
    }
}

}  // namespace server
