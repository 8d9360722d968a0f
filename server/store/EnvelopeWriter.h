// Stores one arriving envelope inside a write transaction: refuses a body stored before, pairs the
// envelope with its run's other envelope when that one is already there, links the run to its
// student, writes the older envelope's trials, and keeps the class pictures' sums.
#pragma once

#include "server/store/ClassStore.h"
#include "server/store/EnvelopeRows.h"
#include "server/store/SqlDatabase.h"

namespace server {

class EnvelopeWriter {
public:
    explicit EnvelopeWriter(SqlSession& session) : session(session) {}
    // `rows` are the envelope's, made ready before the write began.
    Result<StoredEnvelope> Store(const IncomingEnvelope& envelope, EnvelopeRows& rows);

private:
    Result<std::optional<RowId>> StoredBody(const IncomingEnvelope& envelope);
    Result<std::optional<RunRecord>> Partner(const IncomingEnvelope& envelope, const EnvelopeRows& rows);
    Result<std::optional<RowId>> Student(const IncomingEnvelope& envelope);
    Result<RowId> Insert(EnvelopeRows& rows, std::optional<RowId> studentId);
    Status JoinKeepingSums(const IncomingEnvelope& envelope, const RunRecord& stored, std::optional<RowId> studentId);
    Status Join(const IncomingEnvelope& envelope, RowId runId, std::optional<RowId> studentId);
    Status InsertTrials(EnvelopeRows& rows, RowId runId);

    SqlSession& session;
};

}  // namespace server
