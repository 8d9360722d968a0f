/*
 * Turns a finished run into one JSON record and hands it to the upload hub. Send takes the
 * identity the hub kept from its last game-data envelope, Build joins it with the trials and both
 * scores, and Text formats the result. The run's envelopes must therefore be pushed first, or the
 * record would not carry this run's identity.
 */
#include "game/iat/IatTrialsUpload.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonFormatter.h"
#include "framework/base/GameSettings.h"
#include "game/iat/ImprovedDScore.h"
#include "game/results/MyData.h"

#include <cmath>

namespace game {

IatTrialsRecord IatTrialsUpload::Build(const UploadIdentity& identity, const std::vector<IatTrialsRecord::Trial>& trials,
                                       TypeOfIAT variant, const IAFinalResult& result) {
    IatTrialsRecord record;
    record.playerID = identity.playerID;
    record.entryTime = identity.entryTime;
    record.classCodeID = identity.classCode + "&" + identity.gameID;
    record.splitTest = identity.splitTest;
    record.deviceID = identity.deviceID;
    record.variant = variant;
    record.gender = result.gender;
    record.appScore = result.DScore;
    record.trials = trials;
    // The details view scores the records as answered, before the results screen's penalty.
    std::vector<IATest> answered;
    answered.reserve(trials.size());
    // The error flag is inverted on the way into the test record. The order is kept, because
    // Compute tells the parts apart by each change of pattern.
    for (const IatTrialsRecord::Trial& trial : trials) answered.push_back({trial.time, !trial.error, trial.pattern});
    const ImprovedScore standard = ImprovedDScore::Compute(answered);
    // A D of NaN is not copied, as JSON has no number for it; the field then keeps its default.
    if (std::isfinite(standard.d)) record.standardD = standard.d;
    record.slowTrials = standard.dropped;
    record.fastTrials = standard.fast;
    record.tooFast = standard.tooFast;
    return record;
}

std::string IatTrialsUpload::Text(const IatTrialsRecord& record) { return engine::serial::JsonFormatter::Format(record); }

void IatTrialsUpload::Send(const std::vector<IatTrialsRecord::Trial>& trials, TypeOfIAT variant,
                           const IAFinalResult& result) {
    MyData* hub = MyData::myInstance.Get();
    if (!hub) {
        engine::Log::Error("The IAT trial record was not sent: there is no upload hub (MyData).");
        return;
    }
    // Without a class code the envelopes already said that nothing is sent; the record adds no line.
    if (hub->LastIdentity().classCode.empty()) return;
    // CurrentIdentity would not do here: it reads the time again and can make another player ID,
    // and the server could no longer pair the two.
    hub->PushRecord(framework::GameSettings::Current().IatTrialsUrl(), Text(Build(hub->LastIdentity(), trials, variant, result)));
}

}  // namespace game
