/*
 * Turns one run into the text its uploads carry: the run record goes through the engine's JSON
 * writer, the nested current envelope through the JSON formatter. Neither function keeps state, so
 * they can be called in either order.
 */
#include "game/results/UploadEnvelopes.h"

#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonFormatter.h"
#include "wire/MyOldData.h"
#include "wire/MyOldData2.h"
#include "wire/PushDataClean.h"

namespace game {

std::string UploadEnvelopes::OldGameData(const ExperimentData& run, bool iatRun) {
    if (iatRun) return engine::serial::EngineJson::Write(MyOldData2(run));
    return engine::serial::EngineJson::Write(MyOldData(run));
}

std::string UploadEnvelopes::CleanEnvelope(const UploadIdentity& identity, GameData gameData) {
    PushDataClean push;
    push.data.playerID = identity.playerID;
    push.data.entryTime = identity.entryTime;
    // Two values share this field: "AB12" and "7" give "AB12&7", and an empty class code still
    // leaves a leading "&".
    push.data.classCodeID = identity.classCode + "&" + identity.gameID;
    push.data.splitTest = identity.splitTest;
    push.data.deviceID = identity.deviceID;
    push.data.gameData = std::move(gameData);
    return engine::serial::JsonFormatter::Format(push);
}

}  // namespace game
