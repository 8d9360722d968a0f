/*
 * Takes a nickname from the input through an asynchronous check to one of several outcomes.
 * SubmitId shows the busy state and hands the text to UsefulAPIs, which later calls
 * IdPassedFilter, IdFiltered or IdNotChecked. A pass goes on to AmazonUtilities, and IdSuccess and
 * IdError are the overrides that take the acceptance result. Each outcome ends the busy state
 * through IdSubmissionComplete, then updates the widgets and raises a static event or shows a
 * toast.
 */
#include "framework/identity/StudentIDHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/net/NetworkReachability.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/data/AmazonUtilities.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/base/PreferenceKeys.h"
#include "framework/identity/UsefulAPIs.h"
#include "framework/kit/EntryColours.h"
#include "framework/kit/ToastMessage.h"
#include "framework/kit/UiAccess.h"

namespace framework {

namespace {
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}
void ShowFail() {
    StudentIDHandler::OnPlayerFailEvent.Raise();
}
}  // namespace

std::string StudentIDHandler::InputText() const {
    engine::InputField* input = studentIdInput.Get();
    return input ? input->GetText() : "";
}

void StudentIDHandler::SetInputText(const std::string& text) {
    if (engine::InputField* input = studentIdInput.Get()) input->SetTextWithoutNotify(text);
}

std::string StudentIDHandler::ErrorText() const {
    return ui::GetText(errorText);
}

// Undoes the busy state that SubmitId sets. OnEnable and OnDisable call it too, so a panel closed
// during a check does not reopen with its button locked.
void StudentIDHandler::SetIdle() {
    ui::Show(loading, false);
    if (engine::Button* button = submitButton.Get()) button->SetInteractable(true);
}

void StudentIDHandler::OnEnable() {
    SetIdle();
    // An empty listener: while this component is enabled, the submit event has at least one
    // subscriber.
    ownSubscription = OnStudentIDSubmitEvent.Connect([] {});
}

void StudentIDHandler::OnDisable() {
    SetIdle();
    ownSubscription.Disconnect();
}

void StudentIDHandler::Paint(bool stored) {
    ui::Paint(myButton, stored ? EntryColours::submitColour1 : EntryColours::emptyColour1);
    ui::Paint(myBackground, stored ? EntryColours::submitColour2 : EntryColours::emptyColour2);
}

// Fills the settings row from the preferences. A key with an empty nickname still shows the tick,
// but keeps the empty colours and leaves the input alone. The reset button also needs the
// STARTUP_COMPLETE key.
void StudentIDHandler::OnFirstFrame() {
    if (!Prefs().HasKey(keys::PLAYER_ID)) {
        ui::Show(settingsTick, false);
        ui::Show(resetButton, false);
        ui::SetText(settingsText, "-");
        Paint(false);
        return;
    }
    const std::string stored = PlayerInfo::GetPlayerID();
    ui::Show(settingsTick, true);
    ui::SetText(settingsText, stored);
    Paint(!stored.empty());
    if (!stored.empty()) SetInputText(stored);
    ui::Show(resetButton, Prefs().HasKey(keys::STARTUP_COMPLETE));
}

// Submits only if Return went down; an edit that ends in another way leaves the text unsent.
void StudentIDHandler::EndEdit() {
    if (engine::InputState::Current().ReturnWentDown()) SubmitId();
}

void StudentIDHandler::SubmitId() {
    id = InputText();
    engine::Log::Info("Entered the SubmitID function");
    ui::Show(loading, true);
    if (engine::Button* button = submitButton.Get()) button->SetInteractable(false);
    // An empty text skips both the filter and the submit event, and is settled at once by
    // IdEmptySubmission.
    if (id.empty()) {
        IdEmptySubmission();
        return;
    }
    if (UsefulAPIs* filter = UsefulAPIs::instance.Get()) {
        filter->ProfanityFilter(this, id);
    } else {
        engine::Log::Error(
            "No language filter client (UsefulAPIs) in the scene: the nickname cannot be checked.");
        IdNotChecked();
    }
    SubmitIdEvent();
}

void StudentIDHandler::SubmitIdEvent() {
    engine::Log::Info("Entered the SubmitIdEvent function");
    OnStudentIDSubmitEvent.Raise();
}

void StudentIDHandler::IdPassedFilter() {
    AmazonUtilities::GetObject();
}

// Stores the nickname before it raises the accepted event, so listeners can already read it. The
// settings row and the input then show what PlayerInfo gives back, not the typed text.
void StudentIDHandler::IdSuccess() {
    IdSubmissionComplete();
    ui::SetText(successText, InputText());
    PlayerInfo::SetStudentID(InputText());
    Paint(true);
    ui::Show(resetButton, true);
    OnPlayerAcceptedEvent.Raise();
    ui::Show(settingsTick, true);
    const std::string stored = PlayerInfo::GetPlayerID();
    ui::SetText(settingsText, stored);
    SetInputText(stored);
}

// Shared end of the refusals. The texts are set before the event is raised, so a listener can read
// the reason through ErrorText.
void StudentIDHandler::Failed(const std::string& fail, const std::string& error) {
    IdSubmissionComplete();
    ui::SetText(failText, fail);
    ui::SetText(errorText, error);
    Paint(false);
    ShowFail();
}

void StudentIDHandler::IdError() {
    Failed(InputText(), NO_INTERNET);
}

void StudentIDHandler::IdFiltered() {
    // The refused text is never shown again, not even in the input.
    SetInputText("");
    Failed("----", INAPPROPRIATE);
}

// Picks the message by reachability: a device that is offline gets NO_INTERNET, while one that is
// online but got no verdict gets NOT_CHECKED.
void StudentIDHandler::IdNotChecked() {
    const bool offline =
        engine::NetworkReachability::Of(GetEngine()).Current() == engine::Reachability::NotReachable;
    Failed(InputText(), offline ? NO_INTERNET : NOT_CHECKED);
}

// Submitting nothing over a stored nickname counts as a reset and raises the reset event; with
// nothing stored, only a toast appears.
void StudentIDHandler::IdEmptySubmission() {
    IdSubmissionComplete();
    if (Prefs().HasKey(keys::PLAYER_ID)) {
        ResetId();
    } else {
        ToastMessage::Show("No Student ID Added");
    }
}

void StudentIDHandler::IdSubmissionComplete() {
    SetIdle();
}

void StudentIDHandler::ResetId() {
    DataReset();
    OnPlayerResetEvent.Raise();
}

// Deletes the nickname together with its PLAYER_DATE key and empties the row, without an event;
// ResetId is the variant that tells listeners.
void StudentIDHandler::DataReset() {
    Paint(false);
    SetInputText("");
    Prefs().DeleteKey(keys::PLAYER_ID);
    Prefs().DeleteKey(keys::PLAYER_DATE);
    ui::Show(settingsTick, false);
    ui::Show(resetButton, false);
    ui::SetText(settingsText, "-");
}

// Drops typing that was not submitted by putting the stored nickname back.
void StudentIDHandler::ClearInput() {
    SetInputText(PlayerInfo::GetPlayerID());
}

}  // namespace framework
