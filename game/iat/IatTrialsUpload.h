// The teacher's record of an IAT run, sent after the run's two envelopes: the recorded trials as
// answered and the standard D that the details view shows, under exactly the identity of the
// run's game-data envelope so that the class server pairs the two.
#pragma once

#include "game/results/UploadEnvelopes.h"
#include "wire/IAFinalResult.h"
#include "wire/IatTrialsRecord.h"

#include <string>
#include <vector>

namespace game {

class IatTrialsUpload {
public:
    static IatTrialsRecord Build(const UploadIdentity& identity, const std::vector<IatTrialsRecord::Trial>& trials,
                                 TypeOfIAT variant, const IAFinalResult& result);
    static std::string Text(const IatTrialsRecord& record);
    // Builds the record of the run just uploaded and posts it on the upload hub, which outlives the
    // scene. Nothing is sent without a hub (logged) or without a class code.
    static void Send(const std::vector<IatTrialsRecord::Trial>& trials, TypeOfIAT variant, const IAFinalResult& result);
};

}  // namespace game
