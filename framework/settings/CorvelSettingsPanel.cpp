/*
 * Runs the one settings window of the app, which survives scene changes. OnCreate claims the
 * instance, finds the child objects by position and follows the app-wide events; OnEnable and
 * OnDisable pair the subscriptions to the panel's own events; OnFirstFrame fills in what depends
 * on the upload hub and the audio. Opening the window hides the main panel of the current
 * CorvelCanvas and closing it brings that panel back. The same object also shows the note that
 * results are being sent, driven by the push events whether or not the settings are open.
 */
#include "framework/settings/CorvelSettingsPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioControl.h"
#include "framework/base/GameRestart.h"
#include "framework/data/AmazonUtilities.h"
#include "framework/data/DataController.h"
#include "framework/data/DummyPush.h"
#include "framework/data/UploadOutbox.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/kit/Card.h"
#include "framework/kit/CorvelCanvas.h"
#include "framework/kit/EntryColours.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>

namespace framework {

namespace {

// The object at a path of child positions below root; null, with an error naming the path, when
// the panel's objects are not laid out as expected.
engine::SceneObject* ChildAt(engine::SceneObject* root, std::initializer_list<std::size_t> path) {
    engine::SceneObject* at = root;
    for (std::size_t index : path) {
        // A null root ends the walk without a log line. LookUpHierarchy passes the results of
        // earlier lookups as roots, so a missing parent is not reported again for everything below
        // it.
        if (!at) return nullptr;
        at = at->Child(index);
    }
    if (!at) {
        std::string where;
        // The path is written out from the root, so {1, 0} reads /1/0.
        for (std::size_t index : path) where += "/" + std::to_string(index);
        engine::Log::Error("CorvelSettingsPanel: no object at child " + where + " of " +
                           (root ? root->Name() : std::string("(none)")) + ". Check the panel's layout.");
    }
    return at;
}

template <class T>
T* ComponentAt(engine::SceneObject* root, std::initializer_list<std::size_t> path) {
    engine::SceneObject* object = ChildAt(root, path);
    // An object that exists but lacks the component gives null without a log line, so callers test
    // the result.
    return object ? object->GetComponent<T>() : nullptr;
}

engine::PreferenceStore& Prefs() { return engine::Engine::Current().Prefs(); }

}  // namespace

void CorvelSettingsPanel::OnCreate() {
    // A panel on its way out (a restart destroys it at the end of this frame) counts as gone.
    if (CorvelSettingsPanel* first = instance.Get(); first && !first->Object().IsBeingDestroyed()) {
        engine::Log::Info("A settings panel already exists; the new one removes itself.");
        engine::Destroy(&Object());
        // Leaves before instance or any handle is set. OnEnable and OnFirstFrame start with an
        // IsTheInstance check, so that a duplicate waiting for its destruction does not subscribe
        // or build panels.
        return;
    }
    instance = this;
    Object().SetParent(nullptr);
    if (engine::Canvas* canvas = Object().GetComponent<engine::Canvas>()) canvas->sortingOrder = SORTING_ORDER;
    GetEngine().Scenes().MarkPersistent(Object());
    SetColours();
    LookUpHierarchy();
    // Must come after LookUpHierarchy, which fills these handles; SetShown does nothing on an
    // empty one.
    SetShown(debugPanel, false);
    SetShown(pushDisplayPanel, false);
    engine::Ref<CorvelSettingsPanel> self(this);
    // Wraps a method as an event handler that holds only a weak handle. The second test matters
    // after a restart: once a new panel has taken instance, an old one that still exists ignores
    // the event, so one event is not handled twice.
    auto follow = [self](void (CorvelSettingsPanel::*step)()) {
        return [self, step] {
            CorvelSettingsPanel* panel = self.Get();
            if (panel && instance.Get() == panel) (panel->*step)();
        };
    };
    // These connections are made once here and not in OnEnable, and OnDisable leaves them alone,
    // so a disabled panel still follows pushes, the device ID and requests to open.
    followed.push_back(AmazonUtilities::OnPushStartedEvent.Connect(follow(&CorvelSettingsPanel::PushDisplay)));
    followed.push_back(AmazonUtilities::OnPushFinishedEvent.Connect(follow(&CorvelSettingsPanel::HidePushDisplay)));
    followed.push_back(PlayerInfo::OnDeviceIdReadyEvent.Connect(follow(&CorvelSettingsPanel::UpdateIdText)));
    followed.push_back(CorvelCanvas::OnShowSettingsEvent.Connect(follow(&CorvelSettingsPanel::ShowSettings)));
}

void CorvelSettingsPanel::SetColours() {
    submitColour1 = EntryColours::submitColour1;
    emptyColour1 = EntryColours::emptyColour1;
    submitColour2 = EntryColours::submitColour2;
    emptyColour2 = EntryColours::emptyColour2;
    // The two tab colours, used by PaintTab, swap green and blue: 0.46 and 0.56 for a tab that is
    // up, 0.56 and 0.46 for the one that is down. The up colour has the same values as
    // emptyColour1.
    buttonUpColour = {0.09f, 0.46f, 0.56f, 1};
    buttonDownColour = {0.09f, 0.56f, 0.46f, 1};
}

// The child positions here are a contract with whoever builds the panel: inserting or reordering a
// child shifts the handles after it. Parents are looked up before their children. Positions add up
// along the way, so idText is found from the root at /0/1/2/0/2/1: blur panel, card, pages, first
// page, then {2, 1} within it.
void CorvelSettingsPanel::LookUpHierarchy() {
    engine::SceneObject* root = &Object();
    settingsBlurPanel = ChildAt(root, {0});
    if (settingsBlurPanel) myBlur = settingsBlurPanel->GetComponent<engine::BlurBackdrop>();
    resetFailedPanel = ChildAt(root, {1});
    debugPanel = ChildAt(root, {2});
    pushDisplayPanel = ChildAt(root, {3});
    engine::SceneObject* blur = settingsBlurPanel.Get();
    settingsPanel = ChildAt(blur, {1});
    resetPanel = ChildAt(blur, {2});
    loadingPanel = ChildAt(blur, {3});
    engine::SceneObject* card = settingsPanel.Get();
    if (card) cardPanel = card->GetComponent<Card>();
    settingsButtons = ChildAt(card, {1, 0});
    settingsPanels = ChildAt(card, {2});
    engine::SceneObject* pages = settingsPanels.Get();
    corvelPanel = ChildAt(pages, {0});
    optionsPanel = ChildAt(pages, {1});
    audioPanel = ChildAt(pages, {2});
    aboutPanel = ChildAt(pages, {3});
    creditsPanel = ChildAt(pages, {4});
    engine::SceneObject* buttons = settingsButtons.Get();
    corvelButton = ChildAt(buttons, {0});
    optionsButton = ChildAt(buttons, {1});
    audioButton = ChildAt(buttons, {2});
    aboutButton = ChildAt(buttons, {3});
    creditsButton = ChildAt(buttons, {4});
    additionalSettingsButton = ChildAt(optionsPanel.Get(), {1, 1});
    versionText = ComponentAt<engine::Text>(optionsPanel.Get(), {2, 1});
    corvelBaseText = ComponentAt<engine::Text>(audioPanel.Get(), {2, 1});
    additionalCreditsButton = ChildAt(creditsPanel.Get(), {2});
    howToPlayButton = ChildAt(aboutPanel.Get(), {1, 0});
    musicSlider = ComponentAt<engine::Slider>(audioPanel.Get(), {1, 0, 0});
    fxSlider = ComponentAt<engine::Slider>(audioPanel.Get(), {1, 1, 0});
    graphicsSlider = ComponentAt<engine::Slider>(optionsPanel.Get(), {1, 0, 0});
    // The text sits on the slider's handle, so it can only be looked up once the slider is found.
    if (engine::Slider* slider = graphicsSlider.Get()) graphicsText = ComponentAt<engine::Text>(slider->Handle(), {0});
    idText = ComponentAt<engine::Text>(corvelPanel.Get(), {2, 1});
    creditsText = ComponentAt<engine::Text>(creditsPanel.Get(), {1, 0});
    // Inactive objects are searched too, so the text is found whether the note was built shown or
    // hidden.
    if (engine::SceneObject* push = pushDisplayPanel.Get()) pushDisplayText = push->GetComponentInChildren<engine::Text>(engine::Inactive::Include);
    if (engine::Text* version = versionText.Get())
        version->SetText("Version: " + GetEngine().App().Version());
}

void CorvelSettingsPanel::OnEnable() {
    if (!IsTheInstance()) return;
    engine::Ref<CorvelSettingsPanel> self(this);
    // The handlers capture a handle instead of this, so an event raised after the panel is gone
    // does nothing.
    auto bind = [self](void (CorvelSettingsPanel::*handler)(float)) {
        return [self, handler](float value) {
            if (CorvelSettingsPanel* panel = self.Get()) (panel->*handler)(value);
        };
    };
    auto bindVoid = [self](void (CorvelSettingsPanel::*handler)()) {
        return [self, handler] {
            if (CorvelSettingsPanel* panel = self.Get()) (panel->*handler)();
        };
    };
    // OnDisable unsubscribes by position in this list and expects exactly five entries. A new
    // event needs its entry here, its line there and a changed count.
    subscriptions = {SFXAudioToggleEvent.Subscribe(bind(&CorvelSettingsPanel::SetFXVolume)),
                     MusicAudioToggleEvent.Subscribe(bind(&CorvelSettingsPanel::SetMusicVolume)),
                     GraphicsQualityToggleEvent.Subscribe(bind(&CorvelSettingsPanel::SetGraphics)),
                     DeleteSaveDataEvent.Subscribe(bindVoid(&CorvelSettingsPanel::ResetPrefs)),
                     PrepareToResetEvent.Subscribe(bindVoid(&CorvelSettingsPanel::PrepareForReset))};
    // Kept apart from the list above because it belongs to the card's event. Closing the card by
    // its own means thus also runs HideSettings, which brings the main panel back.
    if (Card* card = cardPanel.Get()) cardSubscription = card->panelClosedEvent.Subscribe(bindVoid(&CorvelSettingsPanel::HideSettings));
    // Held by a shared pointer because std::function objects cannot be compared with each other;
    // the pointer lets OnDisable find and erase this very check. The check answers false until
    // readyToReset is set, and also when the panel is gone.
    readinessCheck = std::make_shared<std::function<bool()>>([self] {
        CorvelSettingsPanel* panel = self.Get();
        return panel && panel->readyToReset;
    });
    readinessChecks.push_back(readinessCheck);
}

void CorvelSettingsPanel::OnDisable() {
    // The list is empty when OnEnable returned early, and then there is nothing to unsubscribe.
    if (subscriptions.size() == 5) {
        SFXAudioToggleEvent.Unsubscribe(subscriptions[0]);
        MusicAudioToggleEvent.Unsubscribe(subscriptions[1]);
        GraphicsQualityToggleEvent.Unsubscribe(subscriptions[2]);
        DeleteSaveDataEvent.Unsubscribe(subscriptions[3]);
        PrepareToResetEvent.Unsubscribe(subscriptions[4]);
    }
    subscriptions.clear();
    if (Card* card = cardPanel.Get()) card->panelClosedEvent.Unsubscribe(cardSubscription);
    std::erase(readinessChecks, readinessCheck);
    readinessCheck.reset();
}

// LoadData builds the hub in its own OnCreate, which may run after this panel's, so the hub is
// first read here.
void CorvelSettingsPanel::OnFirstFrame() {
    if (!IsTheInstance()) return;
    CreateOptionalPanels();
    LoadVolumes();
    CheckGraphics();
    if (DataController* hub = DataController::instance.Get()) {
        // Empty credits leave the text as it was built, while corvelHash is written whatever it
        // holds.
        if (!hub->credits.empty())
            if (engine::Text* text = creditsText.Get()) text->SetText(hub->credits);
        if (engine::Text* text = corvelBaseText.Get()) text->SetText(hub->corvelHash);
    } else {
        engine::Log::Error("CorvelSettingsPanel: there is no upload hub (DataController) yet; the optional panels "
                           "and credits stay as built.");
    }
}

void CorvelSettingsPanel::CreateOptionalPanels() {
    DataController* hub = DataController::instance.Get();
    // One row for each optional panel: the hub's field with the template name, and this panel's
    // fields for the created object and for the button that opens it. A further optional panel
    // needs only another row.
    struct Optional {
        std::string DataController::*templateName;
        ObjectRef CorvelSettingsPanel::*instanceField;
        ObjectRef CorvelSettingsPanel::*buttonField;
    };
    for (const Optional& optional : {Optional{&DataController::additionalSettingsPrefab,
                                              &CorvelSettingsPanel::additionalSettingsPanel,
                                              &CorvelSettingsPanel::additionalSettingsButton},
                                     Optional{&DataController::additionalCreditsPrefab,
                                              &CorvelSettingsPanel::additionalCreditsPanel,
                                              &CorvelSettingsPanel::additionalCreditsButton},
                                     Optional{&DataController::howToPlayPrefab, &CorvelSettingsPanel::howToPlayPanel,
                                              &CorvelSettingsPanel::howToPlayButton}}) {
        // No hub counts as an empty name, so all three buttons are hidden in that case.
        const std::string name = hub ? hub->*optional.templateName : std::string();
        // The panel becomes a direct child of the root, beside the blur panel and not under it.
        // The lookups by position are finished by now, so the added child does not disturb them.
        engine::SceneObject* made =
            name.empty() ? nullptr : GetEngine().Templates().Instantiate(name, &Object());
        this->*optional.instanceField = made;
        // The button is shown only if its panel was really created, so a name whose template
        // yields nothing hides the button too.
        SetShown(this->*optional.buttonField, made != nullptr);
        if (made) made->SetActive(false);
    }
}

void CorvelSettingsPanel::LoadVolumes() {
    // A first run has no stored value, so full volume, 1, is written and then read back; later
    // runs get what the sliders last saved.
    auto stored = [](const char* key) {
        if (!Prefs().HasKey(key)) Prefs().SetFloat(key, 1);
        return Prefs().GetFloat(key, 1);
    };
    const float music = stored(audiokeys::MUSIC_VOLUME);
    const float fx = stored(audiokeys::SOUND_VOLUME);
    // Set without notification, so that loading a stored volume is not announced as if the student
    // had moved the slider.
    if (engine::Slider* slider = musicSlider.Get()) slider->SetValueWithoutNotify(music);
    if (engine::Slider* slider = fxSlider.Get()) slider->SetValueWithoutNotify(fx);
    if (AudioControl* control = AudioControl::instance.Get()) {
        control->AssignMusicVolume(music);
        control->AssignFxVolume(fx);
    } else {
        engine::Log::Warning("CorvelSettingsPanel: no AudioControl; the stored volumes are not applied.");
    }
}

void CorvelSettingsPanel::ShowSettings() {
    ShowCorvel();
    SetShown(settingsBlurPanel, true);
    // The canvas is looked up at each call, since this panel outlives scenes and each scene may
    // bring its own canvas.
    if (CorvelCanvas* canvas = CorvelCanvas::instance.Get()) SetShown(canvas->mainPanel, false);
}

// Undoes ShowSettings. The optional panels are hidden one by one because they hang under the root,
// so hiding the blur panel does not take them along.
void CorvelSettingsPanel::HideSettings() {
    SetShown(settingsBlurPanel, false);
    if (CorvelCanvas* canvas = CorvelCanvas::instance.Get()) SetShown(canvas->mainPanel, true);
    for (const ObjectRef& optional : {additionalSettingsPanel, additionalCreditsPanel, howToPlayPanel})
        SetShown(optional, false);
}

bool CorvelSettingsPanel::IsOpen() const {
    engine::SceneObject* blur = settingsBlurPanel.Get();
    // Reads the state with the parents included, so a disabled settings object counts as closed
    // even if its blur panel is still switched on.
    return blur && blur->ActiveInHierarchy();
}

// Clears all tabs before ShowTab turns one on, so no caller needs to know which page was open.
void CorvelSettingsPanel::PanelSwap() {
    for (const ObjectRef& page : {corvelPanel, optionsPanel, audioPanel, aboutPanel, creditsPanel})
        SetShown(page, false);
    for (const ObjectRef& button : {corvelButton, optionsButton, audioButton, aboutButton, creditsButton})
        PaintTab(button, false);
    // Changing tabs starts both hidden counts over, so the presses have to be made without a tab
    // change in between.
    debugTaps = 0;
    pushTaps = 0;
}

void CorvelSettingsPanel::ShowTab(const ObjectRef& page, const ObjectRef& button) {
    PanelSwap();
    SetShown(page, true);
    PaintTab(button, true);
}

void CorvelSettingsPanel::PaintTab(const ObjectRef& button, bool down) {
    engine::SceneObject* object = button.Get();
    if (!object) return;
    if (engine::Image* image = object->GetComponent<engine::Image>())
        image->SetColor(down ? buttonDownColour : buttonUpColour);
    // Keeps the inset effect on for the selected tab, so that it goes on looking pressed; the
    // others lose it again.
    if (engine::Inset* inset = object->GetComponent<engine::Inset>()) inset->alwaysOn = down;
}

void CorvelSettingsPanel::SetShown(const ObjectRef& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
}

void CorvelSettingsPanel::SetMusicVolume(float value) {
    // Stored before it is applied, so the choice is kept even in a run without an AudioControl and
    // LoadVolumes finds it under the same key.
    Prefs().SetFloat(audiokeys::MUSIC_VOLUME, value);
    if (AudioControl* control = AudioControl::instance.Get()) control->AssignMusicVolume(value);
}

void CorvelSettingsPanel::SetFXVolume(float value) {
    Prefs().SetFloat(audiokeys::SOUND_VOLUME, value);
    if (AudioControl* control = AudioControl::instance.Get()) control->AssignFxVolume(value);
}

void CorvelSettingsPanel::OpenWebLink(const std::string& link) {
    GetEngine().App().OpenUrl(link);
}

void CorvelSettingsPanel::UpdateIdText() {
    // Runs when the device ID is announced as ready; until then the label keeps the text it was
    // built with, unless something else calls this.
    if (engine::Text* text = idText.Get()) text->SetText("ID: " + PlayerInfo::GetDeviceID());
}

void CorvelSettingsPanel::PushPress() {
    // Counts before it compares, so the press that reaches the limit already acts: with a limit of
    // 3, two presses do nothing and the third sends. SecretPush sets the count back to 0, so the
    // next send needs the full number again.
    if (++pushTaps >= HIDDEN_PRESS_COUNT) SecretPush();
}

void CorvelSettingsPanel::SecretPush() {
    pushTaps = 0;
    if (DummyPush* pusher = DummyPush::testDataPusher.Get()) {
        pusher->PushTest();
    } else {
        engine::Log::Warning("The test push was not sent: there is no DummyPush in this run.");
    }
}

void CorvelSettingsPanel::DebugPress() {
    if (++debugTaps >= HIDDEN_PRESS_COUNT) SecretDebug();
}

void CorvelSettingsPanel::SecretDebug() {
    debugTaps = 0;
    // Toggles, so the same run of presses that opens the debug panel closes it again.
    if (engine::SceneObject* panel = debugPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}

// The handle is kept so that HidePushDisplay can end the wait before its time is up.
void CorvelSettingsPanel::PushDisplay() { pushDisplayTask = StartTask(ShowPushDisplayPanel()); }

// One note at a time: the outcome's toast replaces the sending note.
void CorvelSettingsPanel::HidePushDisplay() {
    // The task is stopped before the panel is hidden; left running, one that is still in its
    // two-frame gap would show the note again after the push had finished.
    if (IsTaskRunning(pushDisplayTask)) StopTask(pushDisplayTask);
    SetShown(pushDisplayPanel, false);
}

void CorvelSettingsPanel::StartPushDisplay() {
    // Static, so callers need no panel of their own; without an instance nothing is shown.
    if (CorvelSettingsPanel* panel = instance.Get()) panel->PushDisplay();
}

void CorvelSettingsPanel::RefreshPushDisplayText() {
    engine::Text* text = pushDisplayText.Get();
    if (!text) return;
    std::string line = "Sending your results to your class…";
    // Shown as a send starts, before it is kept: the count is of the others still waiting.
    const std::size_t waiting = UploadOutbox::Current().WaitingCount();
    // With 2 waiting, a second line says "2 more waiting to be sent"; with 0 the note stays at one
    // line.
    if (waiting > 0) line += fmt::format("\n{} more waiting to be sent", waiting);
    text->SetText(line);
}

engine::FrameTask CorvelSettingsPanel::ShowPushDisplayPanel() {
    // Shown already: hide it for a frame, so that a new send reads as a new message.
    if (engine::SceneObject* panel = pushDisplayPanel.Get(); panel && panel->ActiveSelf()) {
        // The old note stands one more frame, is hidden for the next, and the new one appears
        // after that.
        co_await engine::NextFrame{};
        SetShown(pushDisplayPanel, false);
        co_await engine::NextFrame{};
    }
    // The line is written anew for every send, while the panel is hidden, because the number
    // waiting may have changed since the last one.
    RefreshPushDisplayText();
    SetShown(pushDisplayPanel, true);
    // The longest the note stays up for one send; HidePushDisplay may cut this short.
    co_await engine::Wait{PUSH_DISPLAY_SECONDS};
    SetShown(pushDisplayPanel, false);
}

void CorvelSettingsPanel::RebootGame() { GameRestart::Request(); }

}  // namespace framework
