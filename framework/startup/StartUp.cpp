/*
 * Drives the start-up screen, from the choice made on the first frame to the loading of the menu
 * scene, and serves again later when a class, nickname or split entry is edited. OnFirstFrame
 * gathers the platform, the stored values and the pre-fill, and DecideFirstFrame turns them into a
 * warning, the question panel or the game start. The entry handlers report back through events,
 * and each result either opens its own panel or, while prefilling is set, counts towards the
 * combined pre-fill result. The stored STARTUP_COMPLETE value separates a first run from a later
 * visit: it decides which buttons appear, where a success leads and whether closing the info card
 * closes the screen. Main panels replace one another, so the old ones are closed before the next
 * is shown.
 */
#include "framework/startup/StartUp.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/base/GameSettings.h"
#include "framework/base/LocalTime.h"
#include "framework/data/DataController.h"
#include "framework/identity/ClassCodeHandler.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/base/PreferenceKeys.h"
#include "framework/identity/SplitTestHandler.h"
#include "framework/identity/StudentIDHandler.h"
#include "framework/kit/CanvasResizeListener.h"
#include "framework/kit/Card.h"
#include "framework/kit/UiAccess.h"

namespace framework {

namespace {

engine::PreferenceStore& Prefs() { return engine::Engine::Current().Prefs(); }
// A missing key reads as 0, so once the preference store is wiped the screen behaves as on a first
// run.
bool StartupComplete() { return Prefs().GetInt(keys::STARTUP_COMPLETE, 0) == 1; }

void SetBlur(const engine::Ref<engine::BlurBackdrop>& blur, bool enabled) {
    if (engine::BlurBackdrop* backdrop = blur.Get()) backdrop->SetEnabled(enabled);
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* target = button.Get()) target->Object().SetActive(shown);
}

}  // namespace

// Works from its arguments alone and returns the log lines with the action, so the choice can be
// checked without a scene or a preference store. The platform is tested first, then completion,
// then the pre-fill, and the first test that settles the matter wins.
StartUpDecision StartUp::DecideFirstFrame(Platform platform, bool complete, const std::string& prefillClass,
                                          const std::string& prefillName, const std::string& storedClass,
                                          const std::string& storedName) {
    using Action = StartUpDecision::Action;
    // The four warning platforms return before complete is looked at, so their warning comes back
    // even after start-up was finished. NotWebGL also returns here and ignores any pre-fill; the
    // remaining platforms go on to the tests below.
    switch (platform) {
        case Platform::WebGLIPad:
        case Platform::WebGLIPhone: return {Action::AppleWarning, {}};
        case Platform::WebGLChromeOS:
        case Platform::WebGLAndroid: return {Action::GoogleWarning, {}};
        case Platform::NotWebGL: return {complete ? Action::GameStart : Action::Question, {}};
        default: break;
    }
    if (!complete) return {Action::Question, {"Start up has not been shown, showing now"}};
    // Both values must be absent to count as no pre-fill; a single one is enough to go on to the
    // comparison.
    if (prefillClass.empty() && prefillName.empty()) return {Action::GameStart, {"No prefill data in URL"}};
    // An absent pre-fill value never equals a stored one, not even a stored "".
    const bool same = !prefillClass.empty() && prefillClass == storedClass && !prefillName.empty() &&
                      prefillName == storedName;
    // Both halves have to match. With "7B" and "Sam" stored, a pre-fill of "7B" and "Sam" starts
    // the game, while "7B" with no name opens the question panel because the empty name makes same
    // false.
    if (same) return {Action::GameStart, {"Prefill data exists in URL", "Prefill data same as save data"}};
    return {Action::Question, {"Prefill data exists in URL", "Prefill data different to save data"}};
}

// The panels that CloseMainPanels hides. A new main panel has to be added here, and the array size
// raised with it, or it stays visible behind the next one. The help panel and the enclosing
// start-up panel are left out because they are closed separately.
std::array<StartUp::ObjectRef, 20> StartUp::MainPanels() const {
    return {webWarningOne, webWarningTwo, classQuestion, classPanel,   playerPanel,   splitPanel,    quitPanel,
            noClass,       noPlayer,      classSuccess,  playerSuccess, splitSuccess, classFail,     playerFail,
            classReset,    playerReset,   splitReset,    prefillPanel, prefillComplete, loadingPanel};
}

void StartUp::Show(const ObjectRef& object, bool shown) { ui::Show(object, shown); }

// Closing comes first because the wanted panel may itself be in the closed set; the other way
// round it would be hidden again at once. Open help is closed along the way.
void StartUp::ShowOnly(const ObjectRef& panel) {
    CloseMainPanels();
    Show(panel);
}

void StartUp::OnCreate() {
    instance = this;
    // The screen is opened again later in the run, and its scene-load task must outlive the
    // start-up scene.
    GetEngine().Scenes().MarkPersistent(Object());
    FollowEntries();
}

// The entries raise how they went; the screen in use moves on to the next panel.
void StartUp::FollowEntries() {
    // The handlers hold a Ref instead of a bare pointer and look the screen up when the event is
    // raised. The comparison with instance makes a screen that has been replaced ignore the event,
    // so two screens never both react to one result.
    engine::Ref<StartUp> self(this);
    auto follow = [self](void (StartUp::*step)()) {
        return [self, step] {
            StartUp* screen = self.Get();
            if (screen && instance.Get() == screen) (screen->*step)();
        };
    };
    entryConnections.push_back(ClassCodeHandler::OnClassAcceptedEvent.Connect(follow(&StartUp::ClassAccepted)));
    entryConnections.push_back(ClassCodeHandler::OnClassFailEvent.Connect(follow(&StartUp::ShowClassFail)));
    entryConnections.push_back(ClassCodeHandler::OnClassResetEvent.Connect(follow(&StartUp::ShowClassReset)));
    entryConnections.push_back(StudentIDHandler::OnPlayerAcceptedEvent.Connect(follow(&StartUp::PlayerAccepted)));
    entryConnections.push_back(StudentIDHandler::OnPlayerFailEvent.Connect(follow(&StartUp::ShowPlayerFail)));
    entryConnections.push_back(StudentIDHandler::OnPlayerResetEvent.Connect(follow(&StartUp::ShowPlayerReset)));
    entryConnections.push_back(SplitTestHandler::OnSplitSuccessEvent.Connect(follow(&StartUp::ShowSplitSuccess)));
    entryConnections.push_back(SplitTestHandler::OnSplitResetEvent.Connect(follow(&StartUp::ShowSplitReset)));
}

// Everything connected here is undone in OnDisable, so switching the screen off and on does not
// pile up handlers.
void StartUp::OnEnable() {
    engine::Ref<StartUp> self(this);
    landscapeConnection = CanvasResizeListener::OnScreenSizeChangeLandscape.Connect([self] {
        if (StartUp* screen = self.Get()) screen->LandscapeLayout();
    });
    portraitConnection = CanvasResizeListener::OnScreenSizeChangePortrait.Connect([self] {
        if (StartUp* screen = self.Get()) screen->PortraitLayout();
    });
    if (Card* card = helpCard.Get()) {
        helpSubscription = card->panelClosedEvent.Subscribe([self] {
            if (StartUp* screen = self.Get()) screen->CloseHelp();
        });
        // The card is remembered because helpCard could point elsewhere by the time OnDisable
        // runs, and the subscription id belongs to this card's event.
        helpSubscribedCard = card;
    }
    // On a first run the info card gets no dismiss handler, so closing the card does not close the
    // screen before start-up is finished; GameStart adds the handler then.
    if (StartupComplete()) AddDismiss();
}

void StartUp::OnDisable() {
    landscapeConnection.Disconnect();
    portraitConnection.Disconnect();
    if (Card* card = helpSubscribedCard.Get()) card->panelClosedEvent.Unsubscribe(helpSubscription);
    helpSubscribedCard.Reset();
    helpSubscription = {};
    RemoveDismiss();
}

void StartUp::AddDismiss() {
    Card* card = infoCard.Get();
    // Subscribing twice would close the screen twice per swipe.
    if (!card || dismissSubscription) return;
    engine::Ref<StartUp> self(this);
    dismissSubscription = card->panelClosedEvent.Subscribe([self] {
        if (StartUp* screen = self.Get()) screen->CloseAllPanels();
    });
    dismissSubscribedCard = card;
}

// Clearing the id matters as much as unsubscribing: AddDismiss returns early while an id is held,
// so a stale one would keep the handler from being added again.
void StartUp::RemoveDismiss() {
    if (Card* card = dismissSubscribedCard.Get()) card->panelClosedEvent.Unsubscribe(dismissSubscription);
    dismissSubscribedCard.Reset();
    dismissSubscription = {};
}

void StartUp::OnFirstFrame() {
    PlatformChecker* checker = PlatformChecker::instance.Get();
    // The platform is detected even when there is no checker in the scene; the checker merely
    // keeps a copy. Without one the pre-fill reads as empty, which counts as absent.
    const Platform platform = PlatformChecker::DetectOperatingSystem();
    if (checker) checker->currentPlatform = platform;
    const std::string prefillClass = checker ? checker->prefillClass : "";
    const std::string prefillName = checker ? checker->prefillName : "";
    engine::Log::Info("Saved Class: " + PlayerInfo::GetClassCode() + " Prefill Class: " + prefillClass);
    engine::Log::Info("Saved Name: " + PlayerInfo::GetPlayerID() + " Prefill Name: " + prefillName);
    const bool complete = StartupComplete();
    engine::Log::Info(std::string("Start Up Complete: ") + (complete ? "True" : "False"));
    CheckDates();
    SetGameDetails();
    SetBlur(myBlur, false);
    Show(backgroundPanel);
    Show(foregroundPanel);

    const StartUpDecision decision = DecideFirstFrame(platform, complete, prefillClass, prefillName,
                                                      PlayerInfo::GetClassCode(), PlayerInfo::GetPlayerID());
    for (const std::string& line : decision.logs) engine::Log::Info(line);
    switch (decision.action) {
        case StartUpDecision::Action::GameStart: GameStart(); break;
        // The start-up panel and its buttons are set up before the question panel, which may begin
        // submitting the pre-fill straight away.
        case StartUpDecision::Action::Question:
            ShowStartUp(false);
            ShowQuestionPanel();
            break;
        case StartUpDecision::Action::AppleWarning:
        // Both warnings use the same panel and differ only in which store button is active.
        case StartUpDecision::Action::GoogleWarning: {
            const bool apple = decision.action == StartUpDecision::Action::AppleWarning;
            ShowStartUp(false);
            ShowButton(appleButton, apple);
            ShowButton(googleButton, !apple);
            ShowWarningOne();
            break;
        }
    }
}

// Reports the age of the class code to the log and changes nothing, so a missing or unreadable
// date has no effect on the flow.
void StartUp::CheckDates() {
    const std::string stored = Prefs().GetString(keys::CLASS_DATE);
    if (stored.empty()) {
        engine::Log::Info("No class date stored.");
        return;
    }
    const auto date = LocalTime::ParseExact(stored, PlayerInfo::YMD_TIME_FORMAT);
    if (!date) {
        engine::Log::Warning("Stored date string could not be parsed.");
        return;
    }
    // Whole days, cut off twice: first to full hours, then by integer division. 47 hours 59
    // minutes gives 47 / 24 = 1, and 48 hours gives 2, the first value to reach the two-day
    // message.
    const auto days = std::chrono::duration_cast<std::chrono::hours>(LocalTime::Now() - *date).count() / 24;
    engine::Log::Info("Days since stored date: " + std::to_string(days));
    engine::Log::Info(days >= 2 ? "Greater than 2 days since last class code entry, can reset class code."
                                : "Less than 2 days since last class code entry, can keep class code.");
}

void StartUp::SetGameDetails() {
    DataController* hub = DataController::instance.Get();
    if (!hub) return;
    // An empty path leaves the sprite that the scene already has. The names below are written
    // without such a test.
    auto picture = [](const ImageRef& image, const std::string& path) {
        if (engine::Image* target = image.Get(); target && !path.empty()) target->LoadSprite(path);
    };
    picture(gameSticker, hub->GAME_STICKER);
    picture(gameLogo, hub->GAME_LOGO);
    picture(gamePushLogo, hub->GAME_LOGO);
    ui::SetText(gameNameWeb, hub->GAME_NAME);
    ui::SetText(gameNameQuestion, hub->GAME_NAME);
}

// Sets the frame for one of three situations. A first run gets skip and back buttons and no blur;
// a later visit gets cancel buttons and blur; an unskippable edit gets blur but none of these
// buttons, whatever is stored. The caller chooses the panel inside it afterwards.
void StartUp::ShowStartUp(bool unskippable) {
    Show(startUpPanel);
    const bool complete = StartupComplete();
    const bool cancel = !unskippable && complete;
    const bool firstRun = !unskippable && !complete;
    SetBlur(myBlur, !firstRun);
    Show(playerCancelButton, cancel);
    Show(classCancelButton, cancel);
    Show(playerSkipButton, firstRun);
    Show(classBackButton, firstRun);
}

void StartUp::ShowQuestionPanel() {
    CloseMainPanels();
    if (!PlatformChecker::HasPrefill()) {
        engine::Log::Info("Showing Question Panel: No Prefill detected");
        prefilling = false;
        Show(classQuestion);
        return;
    }
    engine::Log::Info("Showing Question Panel: Prefill detected");
    // Set before Prefill submits anything, because the result handlers read this flag to choose
    // between collecting the result and opening an ordinary success or failure panel.
    prefilling = true;
    Prefill();
}

// Submits whichever values are present through the same entry handlers a typed value uses. The
// results come back through the events connected in FollowEntries and end in PrefillResultArrived.
void StartUp::Prefill() {
    const PlatformChecker& checker = *PlatformChecker::instance;
    const std::string prefillClass = checker.prefillClass;
    const std::string prefillName = checker.prefillName;
    Show(prefillPanel);
    // Both flags are set before either submission starts: each result arrives on a later frame
    // and must find the other's flag already in place.
    waitingForClass = !prefillClass.empty();
    waitingForName = !prefillName.empty();
    ui::SetText(prefillClassText, prefillClass.empty() ? "No class code found" : prefillClass);
    ui::SetText(prefillNameText, prefillName.empty() ? "No nickname found" : prefillName);
    if (ClassCodeHandler* entry = ClassCodeHandler::instance.Get(); entry && waitingForClass) {
        if (engine::InputField* input = entry->classCodeInput.Get()) input->SetTextWithoutNotify(prefillClass);
        entry->SubmitCode();
    }
    if (StudentIDHandler* entry = StudentIDHandler::instance.Get(); entry && waitingForName) {
        if (engine::InputField* input = entry->studentIdInput.Get()) input->SetTextWithoutNotify(prefillName);
        entry->SubmitId();
    }
}

// Acceptance and failure both arrive here, since either one ends the wait. With both values
// submitted, the class result clears its flag but the name is still awaited; the name result then
// completes. With just a name submitted, waitingForClass was false from the start and the first
// result completes.
void StartUp::PrefillResultArrived(bool classResult) {
    (classResult ? waitingForClass : waitingForName) = false;
    if (!waitingForClass && !waitingForName) PrefillComplete();
}

void StartUp::PrefillComplete() {
    // From here on, entry results open their ordinary panels again, which a correction made after
    // the pre-fill relies on.
    prefilling = false;
    Show(prefillPanel, false);
    Show(prefillComplete);
    const std::string storedClass = PlayerInfo::GetClassCode();
    const ClassCodeHandler* classEntry = ClassCodeHandler::instance.Get();
    // The results carry no outcome of their own, so each half is read from what is stored now: a
    // value gives the synced text, an empty one the entry's error text.
    ui::SetText(prefillClassResults, storedClass.empty()
                                         ? "Class Error: " + (classEntry ? classEntry->ErrorText() : std::string())
                                         : "Class Synced: " + storedClass);
    const std::string storedName = PlayerInfo::GetPlayerID();
    const StudentIDHandler* nameEntry = StudentIDHandler::instance.Get();
    ui::SetText(prefillNameResults, !storedName.empty()
                                        ? "Nickname Synced: " + storedName
                                        : "Nickname Error: " + (nameEntry ? nameEntry->ErrorText() : std::string()));
}

// Sends the player to whatever is still missing. With a class stored and no nickname the player
// panel opens; with both stored the game starts; with neither the question panel is shown again.
void StartUp::PrefillContinue() {
    const bool noClassStored = PlayerInfo::GetClassCode().empty();
    const bool noNameStored = PlayerInfo::GetPlayerID().empty();
    if (noClassStored && noNameStored) {
        ShowQuestionPanel();
    } else if (noClassStored) {
        ShowClassPanel();
    } else if (noNameStored) {
        ShowPlayerPanel();
    } else {
        GameStart();
    }
}

void StartUp::ClassAccepted() {
    if (prefilling) PrefillResultArrived(true); else ShowClassSuccess();
}

void StartUp::ChangeClassCode() {
    ShowClassPanel();
    if (ClassCodeHandler* entry = ClassCodeHandler::instance.Get()) entry->SelectTypedCode();
}

// A failure during the pre-fill must be counted like a success, otherwise the combined result
// would wait for an answer that has already come.
void StartUp::ShowClassFail() {
    if (prefilling) PrefillResultArrived(true); else ShowOnly(classFail);
}

void StartUp::ShowClassReset() { ShowOnly(classReset); }

void StartUp::PlayerAccepted() {
    if (prefilling) PrefillResultArrived(false); else ShowPlayerSuccess();
}

void StartUp::ShowPlayerFail() {
    if (prefilling) PrefillResultArrived(false); else ShowOnly(playerFail);
}

void StartUp::ShowPlayerReset() { ShowOnly(playerReset); }
void StartUp::ShowSplitSuccess() { ShowOnly(splitSuccess); }
void StartUp::ShowSplitReset() { ShowOnly(splitReset); }

// Opens the help page that belongs to the main panel now on screen. The first active panel in the
// list wins, so the panel must be shown before this is called. The help buttons stay hidden until
// CloseHelp brings them back.
void StartUp::DynamicHelp() {
    HideHelpButtons();
    Show(helpPanel);
    const std::pair<const ObjectRef*, const ObjectRef*> pairs[] = {
        {&webWarningOne, &webOneHelp}, {&webWarningTwo, &webTwoHelp}, {&classQuestion, &questionHelp},
        {&classPanel, &classHelp},     {&playerPanel, &playerHelp},   {&splitPanel, &splitHelp}};
    for (const auto& [panel, help] : pairs) {
        engine::SceneObject* shown = panel->Get();
        if (shown && shown->ActiveInHierarchy()) {
            Show(*help);
            return;
        }
    }
}

void StartUp::SetHelpButtons(bool shown) {
    for (const ObjectRef* button : {&webOneHelpButton, &webTwoHelpButton, &questionHelpButton, &classHelpButton,
                                    &playerHelpButton, &splitHelpButton})
        Show(*button, shown);
}

void StartUp::CloseHelpPanels() {
    for (const ObjectRef* help : {&webOneHelp, &webTwoHelp, &questionHelp, &classHelp, &playerHelp, &splitHelp})
        Show(*help, false);
}

// Runs when the help card is closed and also from CloseMainPanels, so every change of main panel
// ends with help shut and its buttons back.
void StartUp::CloseHelp() {
    Show(helpPanel, false);
    CloseHelpPanels();
    ShowHelpButtons();
}

void StartUp::CloseMainPanels() {
    for (const ObjectRef& panel : MainPanels()) Show(panel, false);
    CloseHelp();
}

void StartUp::CloseStartPanel() { Show(startUpPanel, false); }

// The handler behind closing the info card once AddDismiss has run. The inputs are cleared as
// well, so that an abandoned entry is not waiting when the screen is next opened.
void StartUp::CloseAllPanels() {
    ResetInputs();
    CloseMainPanels();
    CloseHelpPanels();
    CloseStartPanel();
}

void StartUp::ResetInputs() {
    engine::Log::Info("Resetting Input Fields");
    if (ClassCodeHandler* entry = ClassCodeHandler::instance.Get()) entry->ClearInput();
    if (StudentIDHandler* entry = StudentIDHandler::instance.Get()) entry->ClearInput();
    if (SplitTestHandler* entry = SplitTestHandler::instance.Get()) entry->ClearInput();
}

void StartUp::SlideInfoCardAway() {
    if (Card* card = infoCard.Get()) card->LerpAwayInvoke();
}

// On a first run the class step leads to the nickname step, and PlayerSuccessContinue leads from
// there to GameStart. On a later visit a single entry was being edited, so the card just slides
// away.
void StartUp::ClassSuccessContinue() {
    if (!StartupComplete()) ShowPlayerPanel(); else SlideInfoCardAway();
}

void StartUp::PlayerSuccessContinue() {
    if (!StartupComplete()) GameStart(); else SlideInfoCardAway();
}

// Takes one of two routes to the menu. When start-up was done earlier, the scene loads without the
// loading panel and the art is destroyed at once. Otherwise completion is stored and the art stays
// up until the load has ended, to be animated out.
void StartUp::GameStart() {
    if (Prefs().GetInt(keys::STARTUP_COMPLETE, 0) != 0) {
        StartTask(LoadSceneTask(MENU_SCENE, false));
        if (engine::SceneObject* art = foregroundPanel.Get()) engine::Destroy(art);
        if (engine::SceneObject* art = backgroundPanel.Get()) engine::Destroy(art);
        return;
    }
    // OnEnable skipped this because start-up was not complete yet. From here on, closing the info
    // card closes the whole screen.
    AddDismiss();
    Prefs().SetInt(keys::STARTUP_COMPLETE, 1);
    StartTask(LoadSceneTask(MENU_SCENE, true));
}

engine::FrameTask StartUp::LoadSceneTask(int sceneNumber, bool animate) {
    if (animate) ShowLoadingPanel();
    std::shared_ptr<engine::SceneOperation> load = GetEngine().Scenes().LoadSceneAsync(sceneNumber);
    while (true) {
        // The state is read before the wait, so one more frame passes after the load reports that
        // it is done: seen as done in frame 10, the loop ends in frame 11. A null operation counts
        // as done and also costs one frame.
        const bool done = !load || load->IsDone();
        co_await engine::NextFrame{};
        if (done) break;
    }
    if (animate) AnimateCloseStartPanel();
}

void StartUp::AnimateCloseStartPanel() { StartTask(CloseTask()); }

// Clears the screen in stages: the card slides off, the art plays its exit animations, and the art
// is destroyed. A missing object or animation player skips its own step without stopping the
// others.
engine::FrameTask StartUp::CloseTask() {
    SlideInfoCardAway();
    co_await engine::Wait{CLOSE_WAIT};
    auto play = [](const ObjectRef& panel, const char* state) {
        engine::SceneObject* art = panel.Get();
        engine::AnimationPlayer* player = art ? art->GetComponent<engine::AnimationPlayer>() : nullptr;
        if (player) player->Play(state);
    };
    play(foregroundPanel, "ForegroundOut");
    play(backgroundPanel, "BackgroundOut");
    // Gives the exit animations time to play; destroying the art right after Play would cut them
    // off.
    co_await engine::Wait{ART_OUT_SECONDS};
    if (engine::SceneObject* art = foregroundPanel.Get()) engine::Destroy(art);
    if (engine::SceneObject* art = backgroundPanel.Get()) engine::Destroy(art);
}

// Passing false keeps the edit optional: with start-up complete, the cancel buttons are shown.
void StartUp::SettingsEditClass() {
    ShowStartUp(false);
    ShowClassPanel();
}

void StartUp::SettingsEditPlayer() {
    ShowStartUp(false);
    ShowPlayerPanel();
}

void StartUp::SettingsEditSplit() {
    ShowStartUp(false);
    ShowSplitPanel();
}

// The class panel has to be open first, because DynamicHelp picks its page from the active panel.
void StartUp::SettingsClassHelp() {
    SettingsEditClass();
    DynamicHelp();
}

void StartUp::SettingsPlayerHelp() {
    SettingsEditPlayer();
    DynamicHelp();
}

void StartUp::SettingsSplitHelp() {
    SettingsEditSplit();
    DynamicHelp();
}

// For an edit that must be completed: no cancel or skip button is shown, and the dismiss handler
// is removed so that closing the info card does not close the screen. FinishUnskippableEdit has to
// follow, or the card stays without that handler.
void StartUp::UnskippableEditClass() {
    ShowStartUp(true);
    ShowClassPanel();
    RemoveDismiss();
}

void StartUp::UnskippableEditPlayer() {
    ShowStartUp(true);
    ShowPlayerPanel();
    RemoveDismiss();
}

// Harmless if the handler is already in place, since AddDismiss returns when it holds a
// subscription.
void StartUp::FinishUnskippableEdit() { AddDismiss(); }

void StartUp::AppleStore() {
    if (DataController* hub = DataController::instance.Get()) GetEngine().App().OpenUrl(hub->APPLE_LINK);
}

void StartUp::GoogleStore() {
    if (DataController* hub = DataController::instance.Get()) GetEngine().App().OpenUrl(hub->GOOGLE_LINK);
}

void StartUp::ContactUs() {
    GetEngine().App().OpenUrl(GameSettings::Current().game.contactUrl);
}

void StartUp::RefreshLayout() {
    const engine::Vec2 screen = GetEngine().App().ScreenSize();
    // A square screen counts as portrait: 1024 by 768 is landscape, 800 by 800 is not.
    const bool landscape = screen.x > screen.y;
    engine::Log::Info(landscape ? "Canvas dimensions changed: Landscape" : "Canvas dimensions changed: Portrait");
    ApplyLayout(landscape);
}

void StartUp::LandscapeLayout() { ApplyLayout(true); }
void StartUp::PortraitLayout() { ApplyLayout(false); }

// Places the four areas by their anchors for one orientation. The resize events call it with a
// known orientation, while RefreshLayout works it out from the screen size. An area missing from
// the scene is passed over.
void StartUp::ApplyLayout(bool landscape) {
    const std::pair<const ObjectRef*, const AreaAnchors*> areas[] = {
        {&infoRect, &infoAnchors}, {&artRect, &artAnchors}, {&helpRect, &helpAnchors}, {&iconRect, &iconAnchors}};
    for (const auto& [area, anchors] : areas) {
        engine::SceneObject* object = area->Get();
        if (!object) continue;
        const engine::Vec2 x = landscape ? anchors->landscapeX : anchors->portraitX;
        const engine::Vec2 y = landscape ? anchors->landscapeY : anchors->portraitY;
        // The stored pairs run along an axis, but the call takes corners, so they are regrouped. A
        // horizontal pair of 0 and 0.5 with a vertical pair of 0 and 1 becomes the corners (0, 0)
        // and (0.5, 1).
        object->Transform().SetAnchors({x.x, y.x}, {x.y, y.y});
    }
}

}  // namespace framework
