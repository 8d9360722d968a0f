// Stores the trial record of an implicit association test run inside a write transaction and
// pairs it with its run: the run whose game-data envelope carries the same class, device, player
// and entry time texts. Whichever of the two arrives second makes the pair.
#pragma once

#include "server/store/ClassStore.h"
#include "server/store/SqlDatabase.h"

namespace server {

class IatRecordWriter {
public:
    explicit IatRecordWriter(SqlSession& session) : session(session) {}

    Result<StoredIatRecord> Store(const IncomingIatRecord& record);
    // The game-data envelope of an implicit association test run was stored as run `runId`: keeps
    // its texts and pairs a record that came before it.
    Status RunArrived(const RunRecord& cleanEnvelope, RowId runId);

private:
    Result<RowId> Insert(const IncomingIatRecord& record);
    Status InsertTrials(const IncomingIatRecord& record, RowId recordId);

    SqlSession& session;
};

}  // namespace server
