/*
 * Sends a finished run to the server as two envelopes, and further records on request.
 * PushToAmazon posts the older envelope from the run record, then builds the current one from the
 * history entry that was added last. The history must therefore hold the run before the push. The
 * identity of the current envelope is kept for records that follow it.
 */
#include "game/results/MyData.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/base/GameSettings.h"
#include "framework/base/LocalTime.h"
#include "framework/data/AmazonUtilities.h"
#include "framework/identity/PlayerInfo.h"
#include "game/results/PersistentData.h"

namespace game {

using framework::AmazonUtilities;
using framework::PlayerInfo;

void MyData::OnCreate() {
    // The first hub also registers as the framework's DataController, so code that uses that
    // instance reaches this one.
    if (!myInstance) {
        myInstance = this;
        DataController::instance = this;
    }
    if (myInstance.Get() != this) engine::Destroy(&Object());
}

// Two calls can differ in entry time and in a generated player ID, so a run's identity is read
// once and then reused.
UploadIdentity MyData::CurrentIdentity() const {
    UploadIdentity identity;
    identity.playerID = AmazonUtilities::UploadPlayerID(PlayerInfo::GetPlayerID());
    identity.entryTime = framework::LocalTime::FormatNow(AmazonUtilities::ENTRY_TIME_FORMAT);
    identity.classCode = PlayerInfo::GetClassCode();
    identity.gameID = GAME_ID;
    identity.splitTest = PlayerInfo::GetSplitTest();
    identity.deviceID = PlayerInfo::GetDeviceID();
    return identity;
}

void MyData::PushToAmazon() {
    PushToAmazonOld();
    PersistentData* history = PersistentData::instance.Get();
    if (!history) {
        engine::Log::Error("The game-data envelope was not sent: there is no results history (PersistentData).");
        return;
    }
    GameData gameData;
    // Each add in PersistentData sets currentExperiment, which makes the matching current save the
    // entry of this run.
    switch (history->currentExperiment) {
        case ExperimentType::Pattern: gameData = MyPatternData(history->currentPatternSave); break;
        case ExperimentType::Stroop: gameData = MyStroopData(history->currentStroopSave); break;
        case ExperimentType::Iat: gameData = MyIatData(history->currentIatSave); break;
    }
    // Kept before the envelope is built, so that LastIdentity returns exactly what was sent. A
    // push that stops earlier leaves the previous identity in place.
    lastIdentity = CurrentIdentity();
    const std::string text = UploadEnvelopes::CleanEnvelope(lastIdentity, std::move(gameData));
    engine::Log::Info(text);
    DataController::PushToAmazon(text);
}

void MyData::PushRecord(const std::string& url, const std::string& text) {
    engine::Log::Info(text);
    StartTask(AmazonUtilities::PostJSON(url, text, false));
}

// This envelope carries experimentPushData, the whole run record, where the current one carries
// the history entry.
void MyData::PushToAmazonOld() {
    engine::Log::Info("Starting the Amazon push process");
    PersistentData* history = PersistentData::instance.Get();
    if (!history) {
        engine::Log::Error("The older envelope was not sent: there is no results history (PersistentData).");
        return;
    }
    // The implicit association test's run record is sent without a kind of run. Its pipeline adds
    // its history entry just before it calls this, so the last add names the run.
    const bool iatRun = history->currentExperiment == ExperimentType::Iat;
    const std::string gameData = UploadEnvelopes::OldGameData(history->experimentPushData, iatRun);
    const std::string text = AmazonUtilities::CreatePushData(AmazonUtilities::CreatePlayerData(gameData, false));
    engine::Log::Info(text);
    StartTask(AmazonUtilities::PostJSON(framework::GameSettings::Current().OldGameDataUrl(), text, true));
}

}  // namespace game
