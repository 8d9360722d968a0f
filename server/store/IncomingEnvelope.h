// One upload envelope as the endpoints hand it to the store: which of the two it is, its raw
// body with the body's hash (the same body posted twice is stored once), the run fields read from
// it, and, for the older envelope, the run's trials.
#pragma once

#include "server/store/StoreRecords.h"

#include <string>
#include <vector>

namespace server {

enum class EnvelopeKind { Old, Clean };  // "/gameData/add", "/game-data"

struct IncomingEnvelope {
    EnvelopeKind kind = EnvelopeKind::Clean;
    std::string body;
    std::string bodyHash;  // hex digest of body
    RunRecord run;         // classId, receivedAt and the fields this envelope carries
    std::vector<SearchTrialRecord> searchTrials;  // older envelope of a visual search run
    std::vector<StroopTrialRecord> stroopTrials;  // older envelope of a Stroop run
};

struct StoredEnvelope {
    RowId runId = 0;
    bool duplicate = false;  // the same body was stored before: nothing changed
    bool paired = false;     // the run's other envelope was already stored; this one joined it
};

}  // namespace server
