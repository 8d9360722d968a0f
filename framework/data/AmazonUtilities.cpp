/*
 * Sends game-data uploads, builds their older envelope and runs the online check that accepts a
 * nickname. PostJSON puts an upload in the outbox, sends it, waits for the answer and then settles
 * the outbox entry before it reports to the user. CreatePlayerData makes the inner record, and
 * CreatePushData wraps such text as the data of an outer one. GetObject works apart from these, on
 * the current acceptance entry.
 */
#include "framework/data/AmazonUtilities.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/web/WebClient.h"
#include "framework/base/GameSettings.h"
#include "framework/base/Guid.h"
#include "framework/base/LocalTime.h"
#include "framework/base/StoredIdentity.h"
#include "framework/data/AcceptanceEntry.h"
#include "framework/data/DataController.h"
#include "framework/data/NetworkUtilities.h"
#include "framework/data/OutboxSender.h"
#include "framework/data/UnknownEndpoints.h"
#include "framework/data/UploadOutbox.h"
#include "framework/kit/ToastMessage.h"
#include "wire/PlayerData.h"

#include <memory>

namespace framework {

engine::FrameTask AmazonUtilities::PostJSON(std::string url, std::string logindataJsonString,
                                            bool callToast) {
    // The class code is read once, before the wait, so the final toast and log name the class that
    // was set when the post began.
    const std::string classCode = StoredIdentity::ClassCode();
    if (classCode.empty()) {
        engine::Log::Info("No ClassCode detected");
        co_return;
    }
    const UploadOutbox outbox = UploadOutbox::Current();
    const bool ownRecord = UploadOutbox::IsOwnRecord(url);
    // Both early returns come before the start event and the outbox, so a post that stops here
    // leaves no entry behind and no sending note on screen.
    if (ownRecord && !UnknownEndpoints(outbox).MaySend(url)) co_return;
    if (callToast) OnPushStartedEvent.Raise();
    std::string keepError;
    std::optional<std::string> kept = outbox.Keep(url, logindataJsonString, keepError);
    if (!kept) {
        // From here on kept is dereferenced without a check, whether the entry is in the folder or
        // in memory.
        kept = outbox.Hold(url, logindataJsonString);
        engine::Log::Error(
            "Upload outbox: the upload could not be kept in the data folder (" + keepError +
            "); it is held in memory while the app runs, tried again on the outbox's schedule and "
            "written to the folder as soon as it can be.");
    }
    // The mark spans the wait for the answer. It is lifted before the entry is removed or the
    // failure is noted.
    outbox.MarkSending(*kept, true);
    DataController::WatchOutbox();
    std::shared_ptr<engine::WebRequest> request = SendUpload(url, logindataJsonString);
    co_await request;
    outbox.MarkSending(*kept, false);
    // The outbox goes by IsAccepted alone: a 2xx removes the entry and tells the schedule of a
    // success. Other answers reach the schedule as failures, unless the service turns out not to
    // know the address of one of the app's own records.
    if (IsAccepted(*request)) {
        outbox.Remove(*kept);
        OutboxSender::Schedule().Succeeded();
    } else if (ownRecord && UnknownEndpoints(outbox).DropIfUnknown(outbox, *kept, url, *request)) {
        // Not a failure to try again: the service will never take it.
    } else {
        OutboxSender::Schedule().Failed(engine::Engine::Current().Time().RealtimeExact());
    }

    // From here on the result only chooses the wording of the toast and the log, as the outbox
    // entry has already been settled.
    bool delivered = request->Succeeded();
    const std::string prefix = callToast ? "Show Toast, " : "No Toast, ";
    if (!delivered) {
        const std::string& error = request->Error();
        engine::Log::Info(prefix + "Error: " + error);
        delivered = error.find("200") != std::string::npos || error.find("502") != std::string::npos;
    }
    const std::string outcome = delivered ? "Pushed Game Data to: " : "Failed to push Game Data to: ";
    // An upload still held in memory is not "kept on this device", as the failure toast says.
    const bool onlyInMemory = !delivered && outbox.IsHeld(*kept);
    // Raised before the toast is shown, so that the sending note is gone when the outcome appears.
    if (callToast) OnPushFinishedEvent.Raise();
    if (callToast && onlyInMemory)
        ToastMessage::Show(UploadOutbox::HELD_MESSAGE);
    else if (callToast)
        ToastMessage::Show(outcome + "<b><color=yellow>\n" + classCode + "</color></b>");
    engine::Log::Info(prefix + outcome + classCode);
}

// The key is read from the installed settings at each send. The outbox is given only the address
// and the body, so the key is not part of what it keeps.
std::shared_ptr<engine::WebRequest> AmazonUtilities::SendUpload(const std::string& url,
                                                                const std::string& body) {
    return engine::WebClient::Of(engine::Engine::Current())
        .Post(url, body,
              {{"Content-Type", "application/json"}, {"x-api-key", GameSettings::Current().services.apiKey}});
}

// An unfinished request counts as not accepted, and so does a 2xx answer that comes with an error
// text.
bool AmazonUtilities::IsAccepted(const engine::WebRequest& request) {
    return request.IsDone() && request.Error().empty() && request.ResponseCode() >= 200 &&
           request.ResponseCode() < 300;
}

// The GUID is drawn anew at each call and is not stored, so two uploads without a nickname carry
// different player IDs.
std::string AmazonUtilities::UploadPlayerID(const std::string& playerID) {
    return playerID.empty() || playerID == "na" ? NewGuid() : playerID;
}

std::string AmazonUtilities::CreatePlayerData(const std::string& gameDataString, bool isTest) {
    PlayerData data;
    data.playerID = UploadPlayerID(StoredIdentity::PlayerID());
    data.entryTime = LocalTime::FormatNow(ENTRY_TIME_FORMAT);
    // Class code "AB12" gives "AB12&TEST" for a test, otherwise "AB12&" followed by the current
    // game's ID.
    data.classCodeID =
        StoredIdentity::ClassCode() + "&" + (isTest ? std::string("TEST") : DataController::CurrentGameID());
    data.splitTest = StoredIdentity::SplitTest();
    data.gameData = gameDataString;
    return data.ReturnJSON();
}

std::string AmazonUtilities::CreatePushData(const std::string& playerDataString) {
    PushData push;
    push.data = playerDataString;
    return push.ReturnJSON();
}

void AmazonUtilities::GetObject() {
    AcceptanceEntry* entry = AcceptanceEntry::current.Get();
    if (!entry) return;
    // The check may answer many frames later, when the entry could be gone. The callback therefore
    // holds a Ref and looks the entry up again instead of keeping the raw pointer.
    engine::Ref<AcceptanceEntry> handler(entry);
    auto report = [handler](bool connected) {
        AcceptanceEntry* target = handler.Get();
        if (!target) return;
        if (connected)
            target->IdSuccess();
        else
            target->IdError();
    };
    // The data controller is preferred as the task's owner; the entry itself runs the check only
    // when there is no controller.
    engine::Component* owner = DataController::instance.Get();
    if (!owner) owner = entry;
    owner->StartTask(NetworkUtilities::CheckInternetConnection(report));
    // The entry is usable again at once, while the check still runs.
    entry->SetIdle();
}

}  // namespace framework
