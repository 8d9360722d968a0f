/*
 * Writes a trial record with its trials and links it to a run through run_keys, the table of the
 * texts from the runs' game-data envelopes. Store looks for the same body, inserts, then searches
 * run_keys for a run without a record; RunArrived keeps the run's texts, then looks for a waiting
 * record. A failed step returns its error with earlier writes already made, so the surrounding
 * transaction has to be rolled back.
 */
#include "server/store/IatRecordWriter.h"

#include "server/store/RunPairing.h"

namespace server {

Result<StoredIatRecord> IatRecordWriter::Store(const IncomingIatRecord& record) {
    // The same lock as the run's envelopes: a record and its game-data envelope arriving at once
    // cannot both miss each other.
    if (Status locked = session.SerializeOn(RunPairing::LockKey(record.classId, record.playerID)); !locked)
        return Error{locked.ErrorMessage()};
    auto stored = QueryRow(session, "SELECT id, run_id FROM iat_records WHERE body_hash = $1",
                           {SqlText(record.bodyHash)});
    if (!stored) return Error{stored.ErrorMessage()};
    // A repeated body writes nothing and gives back the first record's id with its run, which is
    // empty while that record still waits.
    if (*stored) return StoredIatRecord{(*stored)->Int(0), true, (*stored)->OptionalInt(1)};

    auto inserted = Insert(record);
    if (!inserted) return Error{inserted.ErrorMessage()};
    if (Status trials = InsertTrials(record, *inserted); !trials) return Error{trials.ErrorMessage()};
    // The lowest run id without a record is taken: if runs 7 and 9 share the four values and 7 has
    // its record, 9 is chosen. Finding no row is a normal outcome and leaves the record waiting
    // for RunArrived.
    auto run = QueryRow(session,
                        "SELECT k.run_id FROM run_keys k WHERE k.class_id = $1 AND k.device_id = $2"
                        " AND k.player_id = $3 AND k.entry_time = $4"
                        " AND NOT EXISTS (SELECT 1 FROM iat_records o WHERE o.run_id = k.run_id)"
                        " ORDER BY k.run_id",
                        {SqlInt(record.classId), SqlText(record.deviceID), SqlText(record.playerID),
                         SqlText(record.entryTime)});
    if (!run) return Error{run.ErrorMessage()};
    StoredIatRecord result{*inserted, false, std::nullopt};
    if (*run) {
        result.runId = (*run)->Int(0);
        if (Status paired = session.Execute("UPDATE iat_records SET run_id = $2 WHERE id = $1",
                                            {SqlInt(*inserted), SqlInt(*result.runId)});
            !paired)
            return Error{paired.ErrorMessage()};
    }
    return result;
}

// Takes no lock itself, so the caller must already hold the one Store uses. The texts are compared
// exactly and must be the game-data envelope's, as a player without a nickname has another GUID in
// the older one. With records 4 and 6 waiting on the same texts, 4 is paired and 6 stays unpaired.
Status IatRecordWriter::RunArrived(const RunRecord& cleanEnvelope, RowId runId) {
    const SqlParams keys = {SqlInt(runId), SqlInt(cleanEnvelope.classId), SqlText(cleanEnvelope.deviceID),
                            SqlText(cleanEnvelope.playerID), SqlText(cleanEnvelope.entryTime)};
    if (Status kept = session.Execute(
            "INSERT INTO run_keys (run_id, class_id, device_id, player_id, entry_time)"
            " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (run_id) DO NOTHING",
            keys);
        !kept)
        return kept;
    // Only the first record of those texts pairs: a second run can never have the same entry time.
    return session.Execute(
        "UPDATE iat_records SET run_id = $1 WHERE id = (SELECT MIN(id) FROM iat_records"
        " WHERE class_id = $2 AND device_id = $3 AND player_id = $4 AND entry_time = $5 AND run_id IS NULL)"
        " AND NOT EXISTS (SELECT 1 FROM iat_records o WHERE o.run_id = $1)",
        keys);
}

Result<RowId> IatRecordWriter::Insert(const IncomingIatRecord& record) {
    // Values bind by position, $1 to $17, so a new column needs its place in both lists. run_id is
    // left out: it stays null until a pair is made, and RunArrived searches for that null.
    auto row = QueryRow(
        session,
        "INSERT INTO iat_records (class_id, body, body_hash, received_at, player_id, entry_time, device_id,"
        " split_test, game_id, variant, gender, app_score, standard_d, slow_trials, fast_trials, too_fast,"
        " trial_count) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17)"
        " RETURNING id",
        {SqlInt(record.classId), SqlText(record.body), SqlText(record.bodyHash), SqlInt(record.receivedAt),
         SqlText(record.playerID), SqlText(record.entryTime), SqlText(record.deviceID),
         SqlText(record.splitTest), SqlText(record.gameID), SqlText(record.variant), SqlInt(record.gender),
         SqlText(record.appScore), SqlOptional(record.standardD), SqlInt(record.slowTrials),
         SqlInt(record.fastTrials), SqlBool(record.tooFast),
         SqlInt(static_cast<std::int64_t>(record.trials.size()))});
    if (!row) return Error{row.ErrorMessage()};
    if (!*row) return Error{"a trial record row was not written"};
    return (*row)->Int(0);
}

// All trials in one statement, as for the envelopes' trials.
Status IatRecordWriter::InsertTrials(const IncomingIatRecord& record, RowId recordId) {
    // An insert needs at least one row after VALUES, so a record without trials ends here and
    // counts as stored.
    if (record.trials.empty()) return {};
    SqlParams params;
    // Ten values per trial, matching the column list and the SqlValueRows call below: 120 trials
    // bind 1,200 parameters.
    params.reserve(record.trials.size() * 10);
    for (const IatTrialRecord& trial : record.trials) {
        for (SqlValue& value : SqlParams{SqlInt(recordId), SqlInt(trial.index), SqlInt(record.classId),
                                         SqlInt(trial.part), SqlText(trial.pattern), SqlText(trial.word),
                                         SqlText(trial.category), SqlText(trial.side),
                                         SqlReal(trial.responseTime), SqlBool(trial.error)}) {
            params.push_back(std::move(value));
        }
    }
    return session.Execute(
        "INSERT INTO iat_trials (record_id, trial_index, class_id, part, pattern, word, category, side,"
        " response_time, error) VALUES " +
            SqlValueRows(record.trials.size(), 10),
        params);
}

}  // namespace server
