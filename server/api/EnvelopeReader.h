// Reads the bodies of "/game-data" and "/gameData/add" into what the store keeps of a run, with
// the records the app writes them from. A body it cannot read gives an error with a short reason
// for the 400 answer.
#pragma once

#include "engine/serial/Result.h"
#include "server/store/IncomingEnvelope.h"

#include <string>
#include <string_view>

namespace server {

struct ReadEnvelope {
    std::string classCode;      // the part of classCodeID before the last "&"
    bool testPush = false;      // the settings panel's test push: classCodeID ends in "&TEST"
    IncomingEnvelope envelope;  // all but classId, receivedAt and bodyHash
};

class EnvelopeReader {
public:
    // The experiment an identifier names: "E1" visual search, "E2" Stroop, "E3" or "IAT" (what the
    // game-data envelope of an implicit association test says) the implicit association test.
    static ExperimentKind KindOf(const std::string& experiment);

    static engine::serial::Result<ReadEnvelope> Clean(std::string_view body);
    static engine::serial::Result<ReadEnvelope> Old(std::string_view body);
};

}  // namespace server
