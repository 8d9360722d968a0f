#include "framework/data/DataController.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonFormatter.h"
#include "framework/base/GameSettings.h"
#include "framework/data/AmazonUtilities.h"
#include "framework/data/OutboxSender.h"
#include "framework/identity/PlayerInfo.h"
#include "wire/PlayerData.h"

namespace framework {

void DataController::OnCreate() { instance = this; }

void DataController::OnFirstFrame() {
    if (instance.Get() == this) sender = StartTask(OutboxSender::Run());
}

void DataController::WatchOutbox() {
    DataController* hub = instance.Get();
    if (!hub || hub->IsTaskRunning(hub->sender)) return;
    hub->sender = hub->StartTask(OutboxSender::Watch());
}

void DataController::ApplySettings() {
    const GameSettings& settings = GameSettings::Current();
    GAME_ID = settings.game.id;
    GAME_NAME = settings.game.name;
    APPLE_LINK = settings.game.appleLink;
    GOOGLE_LINK = settings.game.googleLink;
}

void DataController::PushToAmazon(const std::optional<std::string>& pushString) {
    if (!pushString) {
        engine::Log::Error("pushString is null.");
        return;
    }
    StartTask(AmazonUtilities::PostJSON(GameSettings::Current().GameDataUrl(), *pushString, false));
    OnPushDataEvent.Raise(*pushString);
}

void DataController::PushToAmazonOLD() { OnPushDataOldEvent.Raise(); }
void DataController::PushData(const std::string& pushString) { OnPushDataEvent.Raise(pushString); }
void DataController::PushDataOld() { OnPushDataOldEvent.Raise(); }

void DataController::ClassConnected() {
    ClassConnectedData notice;
    notice.status = "JOINED";
    notice.classCode = PlayerInfo::GetClassCode();
    notice.gameID = PlayerInfo::GetGameID();
    notice.deviceID = PlayerInfo::GetDeviceID();
    const std::string text = engine::serial::JsonFormatter::Format(notice);
    StartTask(AmazonUtilities::PostJSON(GameSettings::Current().StudentStatusUrl(), text, false));
    OnClassConnectedEvent.Raise();
}

}  // namespace framework
