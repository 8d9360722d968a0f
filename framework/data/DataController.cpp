/*
 * Starts the posts to the game-data service as frame tasks on the hub and tells listeners through
 * static events. The hub also owns the outbox's sender: the first frame starts it, and its handle
 * in sender lets WatchOutbox see whether one is still running. The static methods reach the hub
 * through instance and cope with there being none.
 */
#include "framework/data/DataController.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonFormatter.h"
#include "framework/base/GameSettings.h"
#include "framework/base/StoredIdentity.h"
#include "framework/data/AmazonUtilities.h"
#include "framework/data/OutboxSender.h"
#include "wire/PlayerData.h"

namespace framework {

void DataController::OnCreate() { instance = this; }

void DataController::OnFirstFrame() {
    // A hub that a later one has replaced by its first frame starts no sender, so the two do not
    // both work through the outbox.
    if (instance.Get() == this) sender = StartTask(OutboxSender::Run());
}

void DataController::WatchOutbox() {
    DataController* hub = instance.Get();
    // OutboxSender::Run ends by awaiting Watch, so the one handle covers both the start-up round
    // and the watching.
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
    // Only a missing text is refused, with no post and no event; an empty string is posted like
    // any other.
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

std::string DataController::CurrentGameID() {
    DataController* hub = instance.Get();
    return hub ? hub->GAME_ID : "";
}

void DataController::ClassConnected() {
    ClassConnectedData notice;
    notice.status = "JOINED";
    notice.classCode = StoredIdentity::ClassCode();
    notice.gameID = CurrentGameID();
    notice.deviceID = StoredIdentity::DeviceID();
    const std::string text = engine::serial::JsonFormatter::Format(notice);
    StartTask(AmazonUtilities::PostJSON(GameSettings::Current().StudentStatusUrl(), text, false));
    // Raised once the post is started, not when it is answered, so listeners cannot take it as
    // proof of delivery.
    OnClassConnectedEvent.Raise();
}

}  // namespace framework
