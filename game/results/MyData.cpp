#include "game/results/MyData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/web/WebClient.h"
#include "game/results/PersistentData.h"

namespace game {

engine::Ref<MyData> MyData::myInstance;

void MyData::OnCreate() {
    if (!myInstance) myInstance = this;
    if (myInstance.Get() != this) engine::Destroy(&Object());
}

UploadIdentity MyData::ReadIdentity() const {
    const engine::PreferenceStore& prefs = engine::Engine::Current().Prefs();
    UploadIdentity identity;
    identity.playerID = prefs.GetString("Player_ID");
    identity.classCode = prefs.GetString("ClassCode");
    identity.gameID = GAME_ID;
    identity.splitTest = prefs.HasKey("SplitTest") ? prefs.GetString("SplitTest") : "-";
    identity.deviceID = prefs.GetString("DeviceID");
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
    switch (history->currentExperiment) {
        case ExperimentType::Pattern: gameData = MyPatternData(history->currentPatternSave); break;
        case ExperimentType::Stroop: gameData = MyStroopData(history->currentStroopSave); break;
        case ExperimentType::Iat: gameData = MyIatData(history->currentIatSave); break;
    }
    const std::string text =
        UploadEnvelopes::CleanEnvelope(ReadIdentity(), std::move(gameData), UploadEnvelopes::EntryTimeNow());
    engine::Log::Info(text);
    StartTask(PostJSON(gameDataHost + GAME_DATA_PATH, text, false));
}

void MyData::PushToAmazonOld() {
    engine::Log::Info("Starting the Amazon push process");
    PersistentData* history = PersistentData::instance.Get();
    if (!history) {
        engine::Log::Error("The older envelope was not sent: there is no results history (PersistentData).");
        return;
    }
    // The implicit association test's run record has no kind of run; it is the run whose history
    // entry was added last when its pipeline calls this.
    const bool iatRun = history->currentExperiment == ExperimentType::Iat;
    const std::string gameData = UploadEnvelopes::OldGameData(history->experimentPushData, iatRun);
    const std::string player =
        UploadEnvelopes::CreatePlayerData(gameData, false, ReadIdentity(), UploadEnvelopes::EntryTimeNow());
    const std::string text = UploadEnvelopes::CreatePushData(player);
    engine::Log::Info(text);
    StartTask(PostJSON(oldGameDataHost + OLD_GAME_DATA_PATH, text, true));
}

engine::FrameTask MyData::PostJSON(std::string url, std::string body, bool callToast) {
    const std::string classCode = engine::Engine::Current().Prefs().GetString("ClassCode");
    if (classCode.empty()) {
        engine::Log::Info("No ClassCode detected");
        co_return;
    }
    engine::WebRequestParams params;
    params.method = engine::WebMethod::Post;
    params.url = std::move(url);
    params.body = std::move(body);
    params.headers = {{"Content-Type", "application/json"}, {"x-api-key", apiKey}};
    std::shared_ptr<engine::WebRequest> request = engine::Engine::Current().Web().Send(std::move(params));
    co_await request;
    const char* prefix = callToast ? "Show Toast, " : "No Toast, ";
    bool delivered = request->Succeeded();
    if (!delivered) {
        engine::Log::Info(std::string(prefix) + "Error: " + request->Error());
        delivered = request->Error().find("200") != std::string::npos || request->Error().find("502") != std::string::npos;
    }
    engine::Log::Info(std::string(prefix) + (delivered ? "Pushed Game Data to: " : "Failed to push Game Data to: ") +
                      classCode);
}

}  // namespace game
