/*
 * Takes a typed class code through one submission: SubmitCode marks the entry busy and posts the
 * code, WaitForAnswer waits for the reply and then checks the connection, and Outcome turns both
 * into a verdict. CodeSuccess stores the code, while the failures end in Refused; an empty entry
 * never reaches the network. Each ending goes through CodeSubmissionComplete, which makes the
 * entry usable again. The fields code, className and lastCheck carry the result between these
 * steps, so they must be set before the ending that raises the events.
 */
#include "framework/identity/ClassCodeHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/serial/JsonReader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/web/AsciiEncoding.h"
#include "engine/web/WebClient.h"
#include "framework/base/GameSettings.h"
#include "framework/data/DataController.h"
#include "framework/data/NetworkUtilities.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/base/PreferenceKeys.h"
#include "framework/kit/EntryColours.h"
#include "framework/kit/ToastMessage.h"
#include "framework/kit/UiAccess.h"
#include "wire/CodeAuthentication.h"

namespace framework {

namespace {
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}
}  // namespace

std::string ClassCodeHandler::InputText() const {
    engine::InputField* input = classCodeInput.Get();
    return input ? input->GetText() : "";
}

void ClassCodeHandler::SetInputText(const std::string& text) {
    if (engine::InputField* input = classCodeInput.Get()) input->SetTextWithoutNotify(text);
}

std::string ClassCodeHandler::ErrorText() const {
    return ui::GetText(errorText);
}

// Undoes the busy state that SubmitCode sets. Enabling and disabling the entry call it too, so an
// entry closed during a request does not come back with its button locked.
void ClassCodeHandler::SetIdle() {
    ui::Show(loading, false);
    if (engine::Button* button = submitButton.Get()) button->SetInteractable(true);
}

void ClassCodeHandler::OnEnable() {
    SetIdle();
    // The entry's own subscription keeps the event from ever being raised into an empty list.
    ownSubscription = OnClassCodeSubmitEvent.Connect([] {});
}

void ClassCodeHandler::OnDisable() {
    SetIdle();
    ownSubscription.Disconnect();
}

void ClassCodeHandler::Paint(bool stored) {
    ui::Paint(myButton, stored ? EntryColours::submitColour1 : EntryColours::emptyColour1);
    ui::Paint(myBackground, stored ? EntryColours::submitColour2 : EntryColours::emptyColour2);
}

// The text is used only when stored is true; a dash stands for no code.
void ClassCodeHandler::ShowSettingsRow(bool stored, const std::string& text) {
    ui::Show(settingsTick, stored);
    ui::Show(resetButton, stored);
    ui::SetText(settingsText, stored ? text : "-");
}

void ClassCodeHandler::OnFirstFrame() {
    if (!Prefs().HasKey(keys::CLASS_CODE)) {
        ShowSettingsRow(false, "");
        Paint(false);
        return;
    }
    const std::string stored = PlayerInfo::GetClassCode();
    ui::Show(settingsTick, true);
    ui::SetText(settingsText, stored);
    Paint(!stored.empty());
    if (!stored.empty()) SetInputText(stored);
    // After a restart the reset button is offered only once the start-up has been completed,
    // unlike in CodeSuccess, which shows it at once.
    ui::Show(resetButton, Prefs().HasKey(keys::STARTUP_COMPLETE));
}

// An edit also ends when the field merely loses focus, so only the Return key counts as a
// submission.
void ClassCodeHandler::EndEdit() {
    if (engine::InputState::Current().ReturnWentDown()) SubmitCode();
}

void ClassCodeHandler::SubmitCode() {
    // Kept in the field because CodeSuccess stores this value when the answer arrives, not what
    // the input holds by then.
    code = InputText();
    ui::Show(loading, true);
    if (engine::Button* button = submitButton.Get()) button->SetInteractable(false);
    if (code.empty()) {
        CodeEmptySubmission();
        return;
    }
    CodeAuthentication auth;
    auth.classID = code;
    auth.playerID = PlayerInfo::GetPlayerID();
    // The code can be entered before there is a nickname; the request then carries this
    // placeholder instead of an empty player ID.
    if (auth.playerID.empty()) auth.playerID = "temp";
    engine::Log::Info(auth.playerID);
    if (DataController::instance) auth.gameID = PlayerInfo::GetGameID();
    engine::Log::Info(fmt::format("Auth Info: PlayerID {} \nClassID {} \nGameID {}", auth.playerID,
                                  auth.classID, auth.gameID));
    // A scene that sets no address uses the deployment's class register.
    const std::string url = codeURL.empty() ? GameSettings::Current().services.classRegisterUrl : codeURL;
    wwwRequest = engine::WebClient::Of(GetEngine())
                     .Post(url, engine::EncodeAscii(auth.SaveToString()),
                           {{"Content-Type", "application/json"},
                            {"x-api-key", GameSettings::Current().services.apiKey}});
    // The task gets its own share of the request, so replacing wwwRequest later does not change
    // which answer it waits for.
    StartTask(WaitForAnswer(wwwRequest));
}

engine::FrameTask ClassCodeHandler::WaitForAnswer(std::shared_ptr<engine::WebRequest> request) {
    co_await request;
    engine::Ref<ClassCodeHandler> self(this);
    // The check may outlast this entry, so the callback holds a Ref and drops the result when the
    // handler is gone. It also keeps the request alive until Outcome has read it.
    auto report = [self, request](bool isConnected) {
        if (ClassCodeHandler* handler = self.Get()) handler->Outcome(request, isConnected);
    };
    // The check runs on the hub, which persists; without one it runs here.
    engine::Component* owner = DataController::instance.Get();
    if (!owner) owner = this;
    owner->StartTask(NetworkUtilities::CheckInternetConnection(report));
}

// Judges in a fixed order: connection, request error, unreadable answer, then the register's own
// verdict. The answer is read only when the earlier tests pass. In each failure lastCheck is set
// before the error method, because that method raises OnClassFailEvent and a listener may ask
// LastCheck() at once. The error text is the same for Refused and NotReached, so only lastCheck
// tells them apart.
void ClassCodeHandler::Outcome(const std::shared_ptr<engine::WebRequest>& request, bool isConnected) {
    // Cleared first, so that a class name from an earlier success cannot remain after a failure or
    // an answer without a name.
    className.clear();
    if (!isConnected) {
        lastCheck = CodeCheck::Offline;
        CodeNetworkError();
        ToastMessage::Show("No Internet Connection");
        return;
    }
    if (!request->Error().empty()) {
        lastCheck = CodeCheck::NotReached;
        CodeNotFoundError();
        engine::Log::Info(request->Error());
        engine::Log::Info(request->ResponseText());
        return;
    }
    engine::Log::Info(request->ResponseText());
    // Our class server also names the class; another register's answer has only the two fields.
    const auto response = engine::serial::JsonReader::Read<ClassJoinedAnswer>(request->ResponseText());
    if (!response) {
        // An answer that is not the service's object gives no verdict: it is treated as a refusal
        // so that the entry does not stay busy.
        engine::Log::Warning("The class-register answer was not understood: " + response.ErrorMessage());
        lastCheck = CodeCheck::NotReached;
        CodeNotFoundError();
        return;
    }
    if (response->success) {
        className = response->className;
        CodeSuccess();
        return;
    }
    lastCheck = CodeCheck::Refused;
    // The panel says what happened; the register's own words go to the log, not a third message.
    if (!response->error.empty())
        engine::Log::Info("The class register refused the code: " + response->error);
    CodeNotFoundError();
}

namespace {
// Changes only a to z, so "ab-1" becomes "AB-1" and the bytes of accented letters stay as they
// are.
std::string ToUpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
}  // namespace

// The code is stored first, so it is in place when the hub and the event listeners run, and the
// settings row can read it back. It is stored as typed; the capitals are for display only. The
// events are raised before the panel texts are written, so a listener that calls ErrorText() still
// gets the previous text.
void ClassCodeHandler::CodeSuccess() {
    PlayerInfo::SetClassCode(code);
    if (DataController* hub = DataController::instance.Get()) hub->ClassConnected();
    CodeSubmissionComplete();
    SubmitCodeEvent();
    OnClassAcceptedEvent.Raise();
    // Codes are matched without regard to case; capitals read as a code, as the teacher wrote it.
    ui::SetText(successText, className.empty()
                                 ? ToUpperAscii(InputText())
                                 : ToUpperAscii(InputText()) + "\n<size=24>" + className + "</size>");
    ui::SetText(failText, "");
    ui::SetText(errorText, "");
    Paint(true);
    const std::string stored = PlayerInfo::GetClassCode();
    ShowSettingsRow(true, stored);
    SetInputText(stored);
}

void ClassCodeHandler::SelectTypedCode() {
    if (engine::InputField* input = classCodeInput.Get()) input->SelectAll();
}

// The shared ending of failed checks. The texts are written before the event, so listeners can
// read them. The stored code and the settings row are left alone: a failed attempt does not remove
// a class joined earlier.
void ClassCodeHandler::Refused(const std::string& error) {
    CodeSubmissionComplete();
    ui::SetText(successText, "");
    ui::SetText(failText, InputText());
    ui::SetText(errorText, error);
    Paint(false);
    OnClassFailEvent.Raise();
}

void ClassCodeHandler::CodeNetworkError() {
    Refused(NETWORK_ERROR);
}
void ClassCodeHandler::CodeNotFoundError() {
    Refused(NOT_FOUND);
}

// Submitting an empty field is also a way to leave a class: with a stored code it acts as a reset
// and raises OnClassResetEvent, and without one it only shows a toast. OnClassFailEvent is not
// raised and lastCheck keeps its earlier value.
void ClassCodeHandler::CodeEmptySubmission() {
    CodeSubmissionComplete();
    ui::SetText(successText, "");
    ui::SetText(failText, "Failed");
    ui::SetText(errorText, EMPTY_SUBMISSION);
    if (Prefs().HasKey(keys::CLASS_CODE)) {
        ResetCode();
    } else {
        ToastMessage::Show("No Class Code Added");
    }
    Paint(false);
}

void ClassCodeHandler::CodeSubmissionComplete() {
    SetIdle();
}

// The event comes after the deletion, so listeners find no stored code. DataReset alone clears the
// same data without telling them.
void ClassCodeHandler::ResetCode() {
    DataReset();
    OnClassResetEvent.Raise();
}

void ClassCodeHandler::DataReset() {
    Paint(false);
    SetInputText("");
    // The code and its date are written together by PlayerInfo::SetClassCode and must go together;
    // the nickname stays.
    Prefs().DeleteKey(keys::CLASS_CODE);
    Prefs().DeleteKey(keys::CLASS_DATE);
    ShowSettingsRow(false, "");
}

// Drops what was typed and puts the stored code back, so the field does not end up empty while a
// code is stored.
void ClassCodeHandler::ClearInput() {
    SetInputText(PlayerInfo::GetClassCode());
}

}  // namespace framework
