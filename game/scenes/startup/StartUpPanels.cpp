// The twenty main panels of the start-up screen: their texts, their entry widgets and which
// operation each button runs. At most one of them shows at a time.
#include "game/scenes/startup/StartUpScreen.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/identity/ClassCodeHandler.h"
#include "framework/base/PreferenceKeys.h"
#include "framework/identity/SplitTestHandler.h"
#include "framework/identity/StudentIDHandler.h"
#include "framework/kit/Card.h"
#include "framework/startup/StartUp.h"
#include "game/scenes/kit/FollowBelow.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/startup/ChosenWords.h"

#include <span>
#include <utility>

namespace game::scenes {

namespace {

using framework::StartUp;

// The title is laid out from its top; the body follows half a line under its last line.
constexpr Box TITLE{0.08f, 0.72f, 0.86f, 0.95f};
// Boxes give left, bottom, right and top as fractions of the panel. BODY's top at 0.8 lies above
// TITLE's bottom at 0.72; the two may overlap on paper because Panel() hangs the body under the
// heading with Below().
constexpr Box BODY{0.08f, 0.56f, 0.92f, 0.8f};
constexpr Box INPUT{0.08f, 0.42f, 0.92f, 0.54f};
// The busy line fills the gap between the field (bottom 0.42) and the main button (top 0.34), so
// moving either of them means moving this too.
constexpr Box BUSY{0.08f, 0.35f, 0.92f, 0.41f};
// A result line (the code or the nickname, and the error) follows the body down to here.
constexpr Box RESULT{0.08f, 0.36f, 0.92f, 0.6f};
constexpr Box MAIN_BUTTON{0.08f, 0.22f, 0.92f, 0.34f};
constexpr Box LEFT_BUTTON{0.08f, 0.06f, 0.48f, 0.18f};
constexpr Box RIGHT_BUTTON{0.52f, 0.06f, 0.92f, 0.18f};
// Takes the row of LEFT_BUTTON and RIGHT_BUTTON together (0.06 to 0.18), so a panel uses either
// the pair or this. Two wide buttons in one panel lie on top of each other and need one switched
// off.
constexpr Box WIDE_BUTTON{0.08f, 0.06f, 0.92f, 0.18f};

// A screen operation for a button, holding the screen by a handle.
std::function<void()> Do(StartUp& screen, void (StartUp::*operation)()) {
    // A press can come after the screen is gone, so the handle is asked again each time; a null
    // result makes the press do nothing.
    engine::Ref<StartUp> handle(screen);
    return [handle, operation] {
        if (StartUp* target = handle.Get()) (target->*operation)();
    };
}

// A missing key reads as 0, so a fresh store counts as a first run, and so does any stored value
// other than 1. The store is read at each call, so the answer changes as soon as the flag is
// written.
bool FirstRun() { return engine::Engine::Current().Prefs().GetInt(framework::keys::STARTUP_COMPLETE, 0) != 1; }

// Closes a re-opened screen by sliding its card away; during onboarding goes to the next step.
std::function<void()> CloseOr(StartUp& screen, void (StartUp::*firstRunStep)()) {
    engine::Ref<StartUp> handle(screen);
    return [handle, firstRunStep] {
        StartUp* target = handle.Get();
        if (!target) return;
        // Asked at the press, not when the button is built: the same button leads to the next step
        // during onboarding and closes the card afterwards, even within one session.
        if (FirstRun()) {
            (target->*firstRunStep)();
        } else if (framework::Card* card = target->infoCard.Get()) {
            // With onboarding done and no card to slide, the press has no effect.
            card->LerpAwayInvoke();
        }
    };
}

// Slides the info card away whatever the onboarding state, unlike CloseOr(). It serves the Cancel
// buttons and the group panels' ways out, which have no onboarding step to go on to.
std::function<void()> Dismiss(StartUp& screen) {
    engine::Ref<StartUp> handle(screen);
    return [handle] {
        if (StartUp* target = handle.Get(); target && target->infoCard) target->infoCard->LerpAwayInvoke();
    };
}

// Gives null both when no child has that name and when the child carries no Text, so test the
// result before dereferencing it.
engine::Text* TextOf(engine::SceneObject& panel, const std::string& name) {
    engine::SceneObject* child = panel.FindChild(name);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Makes the shell that the builders below fill: a child of the area, recorded in the screen's
// field, with an optional heading and body. An empty string leaves that text out altogether. The
// names "title" and "body" are looked up again by EntryResults(), FailPanelWords() and
// BuildSplitPanels(), so a rename has to reach them too.
engine::SceneObject& Panel(engine::SceneObject& area, StartUp::ObjectRef& field, const std::string& name,
                           const std::string& title, const std::string& body) {
    engine::SceneObject& panel = Area(area, name, {}, 24);
    field = panel;
    engine::Text* heading = nullptr;
    if (!title.empty())
        heading = &Fit(Label(panel, "title", TITLE, title, 40, engine::TextAnchor::UpperLeft, Palette::ink, true), 28);
    if (!body.empty()) {
        engine::Text& text = Fit(Label(panel, "body", BODY, body, 24, engine::TextAnchor::UpperLeft, Palette::muted), 17);
        // Without a heading there is nothing to follow, and the body stays in its own box.
        if (heading) Below(text, *heading);
    }
    // Hidden from the start, so that no panel shows until it is switched on. The callers go on
    // adding buttons and texts to the panel after this.
    panel.SetActive(false);
    return panel;
}

// Each help button made here runs the same operation and passes nothing about its panel, so the
// choice of help is left to DynamicHelp.
void HelpFor(engine::SceneObject& panel, StartUp::ObjectRef& field, const std::string& name, StartUp& screen) {
    field = HelpButton(panel, name, Do(screen, &StartUp::DynamicHelp)).Object();
}

// The result lines of an entry's panels, each under the text above it. A panel's own words may
// change with the outcome (ChosenWords), so the lines follow whatever the body says.
void EntryResults(framework::EntryWidgets& entry, engine::SceneObject& success, engine::SceneObject& fail) {
    // Starts empty; the entry receives a reference to the text below. The success and fail panels
    // must already have their bodies when this runs, otherwise the lines stay in RESULT's fixed
    // box instead of following the sentence.
    engine::Text& successText =
        Label(success, "successText", RESULT, "", 34, engine::TextAnchor::UpperLeft, Palette::success, true);
    if (engine::Text* above = TextOf(success, "body")) Below(successText, *above);
    entry.successText = successText;
    engine::Text& failText =
        Fit(Label(fail, "failText", RESULT, "", 30, engine::TextAnchor::UpperLeft, Palette::ink, true), 20);
    if (engine::Text* above = TextOf(fail, "body")) Below(failText, *above);
    entry.failText = failText;
    // The entry's own fixed words ("Class Not Found"), kept small under the code: the panel's title
    // has already said what happened.
    engine::Text& errorText = Label(fail, "errorText", RESULT, "", 17, engine::TextAnchor::UpperLeft, Palette::muted);
    // The fail texts form a chain: failText hangs on the body and errorText on failText. A longer
    // sentence therefore pushes both lines down, and failText has to exist first.
    Below(errorText, failText, 0.3f);
    entry.errorText = errorText;
}

// Sets the fail panel's title, sentence and retry button by what went wrong.
void FailPanelWords(engine::SceneObject& fail, const std::string& retryButton, PanelWords (*choose)()) {
    // The targets are found by name at this moment, so the call must come after Panel() (title and
    // body), EntryResults() (errorText) and the AddButton() that makes the retry button. Any
    // earlier, the lookups would find nothing to change.
    auto& words = fail.AddComponent<ChosenWords>();
    words.choose = choose;
    words.title = TextOf(fail, "title");
    words.body = TextOf(fail, "body");
    // The caption is a child named "label" inside the button. If the panel has no button of that
    // name, retry keeps its default.
    if (engine::SceneObject* button = fail.FindChild(retryButton)) words.retry = TextOf(*button, "label");
    words.error = TextOf(fail, "errorText");
}

void EntryControls(framework::EntryWidgets& entry, engine::SceneObject& panel, const std::string& submitText,
                   std::function<void()> submit) {
    entry.loading = BusyIndicator(panel, "loading", BUSY);
    // The entry paints the button's face ("myButton") and switches the button ("submitButton")
    // off while it works: two objects, so that each field names its own.
    engine::SceneObject& object = Area(panel, "submitButton", MAIN_BUTTON);
    engine::SceneObject& face = Area(object, "myButton");
    engine::Image& image = Fill(face, Palette::primary, 16);
    Shadow(face, 10, 3, 0.2f);
    // The Button sits on the outer object and takes the inner face as its target graphic, which
    // keeps the two linked although they are separate objects.
    engine::Button& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    // The callback is moved into the event, so submit must not be used below this line.
    button.onClick.Subscribe(std::move(submit));
    Fit(Label(object, "label", {0.04f, 0, 0.96f, 1}, submitText, 26, engine::TextAnchor::MiddleCenter, Palette::paper,
              true),
        16)
        .wrap = false;
    // The entry gets the Button component of the outer object here and the Image of the inner face
    // next; swapping the two objects would break its painting and switching.
    entry.submitButton = button;
    entry.myButton = image;
}

// Builds the opening question and its two side panels. "Yes" runs ShowClassPanel; "No code" leads
// through noClass to the nickname; "Set up later" leads through quitPanel straight to GameStart,
// past the nickname. Both side panels offer a way back to the question.
void BuildOpening(engine::SceneObject& area, StartUp& s) {
    // Title and body are left empty because this panel draws its own: the game's name in the
    // heading's place, kept in a field of the screen, and a larger question under it.
    engine::SceneObject& question = Panel(area, s.classQuestion, "classQuestion", "", "");
    engine::Text& name = Label(question, "gameNameQuestion", TITLE, "mindlab", 44, engine::TextAnchor::UpperLeft,
                               Palette::primary, true);
    s.gameNameQuestion = name;
    Below(Fit(Label(question, "body", BODY, "Welcome! Did your teacher give you a <b>portal code</b> for your class?",
                    28, engine::TextAnchor::UpperLeft, Palette::ink),
              18),
          name);
    AddButton(question, "questionYes", MAIN_BUTTON, "Yes, I have a code", ButtonStyle::Primary,
              Do(s, &StartUp::ShowClassPanel));
    AddButton(question, "questionNo", LEFT_BUTTON, "No code", ButtonStyle::Secondary, Do(s, &StartUp::ShowNoClass));
    AddButton(question, "questionLater", RIGHT_BUTTON, "Set up later", ButtonStyle::Secondary,
              Do(s, &StartUp::ShowQuitPanel));
    HelpFor(question, s.questionHelpButton, "questionHelpButton", s);

    engine::SceneObject& noClass = Panel(area, s.noClass, "noClass", "No portal code",
                                         "That's fine. Your results stay on this device and are not sent to a "
                                         "class. You can add a code later in the settings.");
    // Going on without a code still asks for a nickname; the class step is the one left out.
    AddButton(noClass, "noClassContinue", MAIN_BUTTON, "Continue", ButtonStyle::Primary,
              Do(s, &StartUp::ShowPlayerPanel));
    AddButton(noClass, "noClassBack", WIDE_BUTTON, "Back", ButtonStyle::Secondary, Do(s, &StartUp::ShowQuestionPanel));

    engine::SceneObject& quit = Panel(area, s.quitPanel, "quitPanel", "Set up later?",
                                      "You can go straight to the experiments. Nothing is sent to a class until "
                                      "you add a portal code in the settings.");
    AddButton(quit, "quitConfirm", MAIN_BUTTON, "Go to the experiments", ButtonStyle::Primary,
              Do(s, &StartUp::GameStart));
    AddButton(quit, "quitBack", WIDE_BUTTON, "Back", ButtonStyle::Secondary, Do(s, &StartUp::ShowQuestionPanel));
}

using Step = void (StartUp::*)();
using Field = StartUp::ObjectRef StartUp::*;

// Holds bare pointers, so fill it with string literals or other text that lives as long as the
// tables below.
struct PanelText {
    const char* title;
    const char* body;
};

// One entry's four panels (the entry, its success, its failure and its removal), as the class-code
// entry and the nickname entry both have them. The prefix names the panels and their buttons:
// "class" gives classPanel, classSuccessContinue, classFailRetry, classResetClose and so on.
struct EntryPanelTable {
    std::string prefix;
    // Pointers to members of StartUp, not objects: a table row says which field to fill, and
    // BuildEntryPanels() applies it to the screen it is given.
    Field entryPanel, successPanel, failPanel, resetPanel;
    PanelText entry;
    // Spelled out in full because the field names do not follow the prefix: the "player" entry
    // uses "studentIdInput".
    const char* inputName;
    const char* placeholder;
    const char* submitLabel;
    // The entry's own way on during onboarding (beside Cancel, which a re-opened card shows instead).
    Field firstRunField;
    // Also given in full, since the two entries differ here: "classBackButton" against
    // "playerSkipButton". AddPanelKeys() lists both names.
    const char* firstRunButton;
    const char* firstRunLabel;
    // Runs through Do(), without a look at the onboarding flag, so the button itself must be
    // hidden when the card is re-opened.
    Step firstRunStep;
    Field cancelField, helpField;
    PanelText success;
    Step successContinue;
    PanelText fail;
    const char* retryLabel;
    Step retry;
    const char* skipLabel;
    // Reached during onboarding; afterwards CloseOr() slides the card away instead. The same holds
    // for resetCloseFirstRun.
    Step skipFirstRun;
    // Handed to ChosenWords on the fail panel, which may replace the fixed title, body and retry
    // label given above.
    PanelWords (*failWords)();
    PanelText reset;
    const char* resetLabel;
    Step resetContinue;
    Step resetCloseFirstRun;
};

// The initialisers must keep the order in which EntryPanelTable declares its members. Give each
// one a value: an omitted member pointer would be null, and BuildEntryPanels() applies them
// without a test. During onboarding, Back returns to the question, and closing the removal panel
// goes on to the nickname.
const EntryPanelTable CLASS_PANELS{
    .prefix = "class",
    .entryPanel = &StartUp::classPanel,
    .successPanel = &StartUp::classSuccess,
    .failPanel = &StartUp::classFail,
    .resetPanel = &StartUp::classReset,
    .entry = {"Portal code", "Type the code your teacher gave you, then tap Join class."},
    .inputName = "classCodeInput",
    .placeholder = "Portal code",
    .submitLabel = "Join class",
    .firstRunField = &StartUp::classBackButton,
    .firstRunButton = "classBackButton",
    .firstRunLabel = "Back",
    .firstRunStep = &StartUp::ShowQuestionPanel,
    .cancelField = &StartUp::classCancelButton,
    .helpField = &StartUp::classHelpButton,
    .success = {"You joined the class", "Your results will be sent to your teacher under this portal code:"},
    .successContinue = &StartUp::ClassSuccessContinue,
    .fail = {"We could not find that class", "Check the code with your teacher and try again."},
    .retryLabel = "Try again",
    .retry = &StartUp::ChangeClassCode,
    .skipLabel = "Continue without a code",
    .skipFirstRun = &StartUp::ShowNoClass,
    .failWords = ClassFailWords,
    .reset = {"Portal code removed",
              "Your results are no longer sent to a class. You can join one again at any time."},
    .resetLabel = "Join a class",
    .resetContinue = &StartUp::ShowClassPanel,
    .resetCloseFirstRun = &StartUp::ShowPlayerPanel,
};

// During onboarding the Skip button, the fail panel's skip and the removal panel's Done all lead
// to ShowNoPlayer, so leaving without a nickname passes the noPlayer panel. Retry simply shows the
// entry again, where the class table runs ChangeClassCode.
const EntryPanelTable PLAYER_PANELS{
    .prefix = "player",
    .entryPanel = &StartUp::playerPanel,
    .successPanel = &StartUp::playerSuccess,
    .failPanel = &StartUp::playerFail,
    .resetPanel = &StartUp::playerReset,
    .entry = {"Nickname", "Pick a nickname for the class leaderboards. Please don't use your real name."},
    .inputName = "studentIdInput",
    .placeholder = "Nickname",
    .submitLabel = "Save nickname",
    .firstRunField = &StartUp::playerSkipButton,
    .firstRunButton = "playerSkipButton",
    .firstRunLabel = "Skip",
    .firstRunStep = &StartUp::ShowNoPlayer,
    .cancelField = &StartUp::playerCancelButton,
    .helpField = &StartUp::playerHelpButton,
    .success = {"Nickname saved", "Your results will appear under this name:"},
    .successContinue = &StartUp::PlayerSuccessContinue,
    .fail = {"Please choose another nickname", "That nickname is not allowed. Pick one without rude words."},
    .retryLabel = "Try another",
    .retry = &StartUp::ShowPlayerPanel,
    .skipLabel = "Continue without a nickname",
    .skipFirstRun = &StartUp::ShowNoPlayer,
    .failWords = PlayerFailWords,
    .reset = {"Nickname removed", "Your results are now stored and sent without a name."},
    .resetLabel = "Choose a nickname",
    .resetContinue = &StartUp::ShowPlayerPanel,
    .resetCloseFirstRun = &StartUp::ShowNoPlayer,
};

// What the entry component does with its field: the typing is over, or the entry is submitted.
struct EntryActions {
    // Runs from the text field's end-of-edit event, while submit is given to the main button.
    std::function<void()> endEdit;
    std::function<void()> submit;
};

// Builds one entry's panels from its table row and returns its text field.
engine::InputField& BuildEntryPanels(engine::SceneObject& area, StartUp& s, framework::EntryWidgets& entry,
                                     const EntryPanelTable& t, const EntryActions& actions) {
    // Read s.*t.entryPanel below as s.*(t.entryPanel): the table names the member and s supplies
    // the object. With the prefix "class", p + "Panel" gives "classPanel" and p + "FailRetry"
    // gives "classFailRetry".
    const std::string& p = t.prefix;
    engine::SceneObject& panel = Panel(area, s.*t.entryPanel, p + "Panel", t.entry.title, t.entry.body);
    engine::InputField& input = AddInput(panel, t.inputName, INPUT, t.placeholder);
    // The callback is copied because actions is a temporary of the caller, gone once this function
    // returns. The event's text is dropped, since EndEdit takes no argument.
    input.onEndEdit.Subscribe([endEdit = actions.endEdit](const std::string&) { endEdit(); });
    // The field's edge shows the entry's state: teal while empty, green once a value is stored.
    entry.myBackground = *input.Object().GetComponent<engine::Image>();
    EntryControls(entry, panel, t.submitLabel, actions.submit);
    // This button and Cancel below fill the same box, so one of them has to be off at any time.
    // Both are stored in the screen's fields so that they can be switched.
    s.*t.firstRunField = AddButton(panel, t.firstRunButton, WIDE_BUTTON, t.firstRunLabel,
                                   ButtonStyle::Secondary, Do(s, t.firstRunStep))
                             .Object();
    s.*t.cancelField =
        AddButton(panel, p + "CancelButton", WIDE_BUTTON, "Cancel", ButtonStyle::Secondary, Dismiss(s))
            .Object();
    HelpFor(panel, s.*t.helpField, p + "HelpButton", s);

    engine::SceneObject& success =
        Panel(area, s.*t.successPanel, p + "Success", t.success.title, t.success.body);
    engine::SceneObject& fail = Panel(area, s.*t.failPanel, p + "Fail", t.fail.title, t.fail.body);
    // Needs both panels built, and must come before FailPanelWords(), which looks up the errorText
    // made here.
    EntryResults(entry, success, fail);
    AddButton(success, p + "SuccessContinue", MAIN_BUTTON, "Continue", ButtonStyle::Success,
              Do(s, t.successContinue));
    AddButton(fail, p + "FailRetry", MAIN_BUTTON, t.retryLabel, ButtonStyle::Primary, Do(s, t.retry));
    // The skip goes through CloseOr(), so on a re-opened card it closes the card instead of taking
    // an onboarding step.
    AddButton(fail, p + "FailSkip", WIDE_BUTTON, t.skipLabel, ButtonStyle::Secondary,
              CloseOr(s, t.skipFirstRun));
    // Last of the fail panel's steps, as it searches for the retry button by the name given above;
    // keep the two names equal.
    FailPanelWords(fail, p + "FailRetry", t.failWords);

    engine::SceneObject& reset = Panel(area, s.*t.resetPanel, p + "Reset", t.reset.title, t.reset.body);
    AddButton(reset, p + "ResetContinue", MAIN_BUTTON, t.resetLabel, ButtonStyle::Primary,
              Do(s, t.resetContinue));
    AddButton(reset, p + "ResetClose", WIDE_BUTTON, "Done", ButtonStyle::Secondary,
              CloseOr(s, t.resetCloseFirstRun));
    // Returned rather than stored, because the two handlers keep it in differently named members,
    // classCodeInput and studentIdInput; the shared EntryWidgets members are filled above.
    return input;
}

// Binds a handler to the two callbacks. It is a template because the handlers share EndEdit but
// name their submit method differently, SubmitCode and SubmitId, so that one is passed in.
template <class Entry>
EntryActions ActionsOf(Entry& entry, void (Entry::*submit)()) {
    // Both callbacks hold this handle and do nothing once the handler is gone.
    engine::Ref<Entry> handler(entry);
    return {[handler] {
                if (handler) handler->EndEdit();
            },
            [handler, submit] {
                if (handler) (handler.Get()->*submit)();
            }};
}

void BuildClassPanels(engine::SceneObject& area, const StartUpParts& parts) {
    framework::ClassCodeHandler& entry = parts.classCode;
    // The parts are passed as const, yet the handler can be filled in: the member is a reference,
    // and const does not reach through it.
    entry.classCodeInput = BuildEntryPanels(area, parts.screen, entry, CLASS_PANELS,
                                            ActionsOf(entry, &framework::ClassCodeHandler::SubmitCode));
}

void BuildPlayerPanels(engine::SceneObject& area, const StartUpParts& parts) {
    StartUp& s = parts.screen;
    framework::StudentIDHandler& entry = parts.nickname;
    entry.studentIdInput = BuildEntryPanels(area, s, entry, PLAYER_PANELS,
                                            ActionsOf(entry, &framework::StudentIDHandler::SubmitId));

    // Stands outside the table because the four common panels have no place for it; its class
    // counterpart, noClass, is made in BuildOpening(). Its main button runs GameStart, and Back
    // returns to the nickname entry.
    engine::SceneObject& none = Panel(area, s.noPlayer, "noPlayer", "No nickname",
                                      "Without a nickname your results are kept on this device and sent to your "
                                      "class without a name, so your teacher cannot tell them apart. You can add "
                                      "one later in the settings.");
    AddButton(none, "noPlayerContinue", MAIN_BUTTON, "Go to the experiments", ButtonStyle::Primary,
              Do(s, &StartUp::GameStart));
    AddButton(none, "noPlayerBack", WIDE_BUTTON, "Back", ButtonStyle::Secondary, Do(s, &StartUp::ShowPlayerPanel));
}

// Built by hand instead of from a table: the group is chosen with a switch, not typed, and there
// is no fail panel. Cancel and both Done buttons use Dismiss(), so they close the card without
// asking whether onboarding is finished.
void BuildSplitPanels(engine::SceneObject& area, const StartUpParts& parts) {
    StartUp& s = parts.screen;
    framework::SplitTestHandler& entry = parts.split;
    engine::Ref<framework::SplitTestHandler> handler(entry);

    engine::SceneObject& panel = Panel(area, s.splitPanel, "splitPanel", "Your group",
                                       "If your teacher split the class into two groups, choose yours: tap the "
                                       "switch, or slide it.");
    engine::Slider& slider = AddSwitch(panel, "abSlider", {0.08f, 0.38f, 0.92f, 0.54f}, "abHandle", "abText");
    entry.abSlider = slider;
    // Relies on AddSwitch() giving the handle an Image, and on a child with the name passed for
    // the text, "abText". Change that name in both places together.
    entry.abHandle = *slider.Handle()->GetComponent<engine::Image>();
    entry.abText = *slider.Handle()->FindChild("abText")->GetComponent<engine::Text>();
    entry.lightBlue = {0.62f, 0.82f, 0.96f, 1};
    entry.lightRed = {0.97f, 0.66f, 0.62f, 1};
    // The operation belongs to the handler and not to the screen, so Do() does not fit; the lambda
    // tests its own handle in the same way.
    AddButton(panel, "splitSubmit", MAIN_BUTTON, "Save group", ButtonStyle::Primary, [handler] {
        if (handler) handler->SubmitSplit();
    });
    AddButton(panel, "splitCancel", WIDE_BUTTON, "Cancel", ButtonStyle::Secondary, Dismiss(s));
    HelpFor(panel, s.splitHelpButton, "splitHelpButton", s);

    engine::SceneObject& success = Panel(area, s.splitSuccess, "splitSuccess", "Group saved",
                                         "Your results now carry your group, so your teacher can compare the two.");
    AddButton(success, "splitSuccessContinue", MAIN_BUTTON, "Done", ButtonStyle::Success, Dismiss(s));
    // The saved panel's words depend on the outcome as well. It has no retry button and no error
    // line, so those two targets are left unset.
    auto& saved = success.AddComponent<ChosenWords>();
    saved.choose = SplitSavedWords;
    saved.title = TextOf(success, "title");
    saved.body = TextOf(success, "body");
    engine::SceneObject& reset = Panel(area, s.splitReset, "splitReset", "Group removed",
                                       "Your results no longer carry a group.");
    AddButton(reset, "splitResetContinue", MAIN_BUTTON, "Choose a group", ButtonStyle::Primary,
              Do(s, &StartUp::ShowSplitPanel));
    AddButton(reset, "splitResetClose", WIDE_BUTTON, "Done", ButtonStyle::Secondary, Dismiss(s));
}

// The browser build's panels: the store warnings and the address pre-fill. A device build never
// shows them, but the screen keeps one structure for every build.
void BuildBrowserPanels(engine::SceneObject& area, StartUp& s) {
    // No title or body is passed, as this panel shows the game's name and a larger sentence, like
    // the opening question.
    engine::SceneObject& one = Panel(area, s.webWarningOne, "webWarningOne", "", "");
    engine::Text& webName =
        Label(one, "gameNameWeb", TITLE, "mindlab", 44, engine::TextAnchor::UpperLeft, Palette::primary, true);
    s.gameNameWeb = webName;
    Below(Fit(Label(one, "body", BODY, "This works best in the app. Get it free from your store.", 28,
                    engine::TextAnchor::UpperLeft, Palette::ink),
              18),
          webName);
    // Both store buttons fill MAIN_BUTTON, so one at most should show. The screen keeps a
    // reference to each for that choice.
    s.appleButton = AddButton(one, "appleButton", MAIN_BUTTON, "App Store", ButtonStyle::Primary, Do(s, &StartUp::AppleStore));
    s.googleButton =
        AddButton(one, "googleButton", MAIN_BUTTON, "Google Play", ButtonStyle::Primary, Do(s, &StartUp::GoogleStore));
    AddButton(one, "webOneContinue", WIDE_BUTTON, "Use the browser", ButtonStyle::Secondary,
              Do(s, &StartUp::ShowWarningTwo));
    HelpFor(one, s.webOneHelpButton, "webOneHelpButton", s);

    engine::SceneObject& two = Panel(area, s.webWarningTwo, "webWarningTwo", "In the browser",
                                     "Your results are kept in this browser only. Clearing its data removes them.");
    // From here the browser's path joins the common one at the opening question.
    AddButton(two, "webTwoContinue", MAIN_BUTTON, "Continue", ButtonStyle::Primary, Do(s, &StartUp::ShowQuestionPanel));
    HelpFor(two, s.webTwoHelpButton, "webTwoHelpButton", s);

    // Has no button, so a tap cannot leave it; the screen has to move on by itself. The two texts
    // start empty and are stored for it to fill.
    engine::SceneObject& prefill = Panel(area, s.prefillPanel, "prefillPanel", "Setting things up",
                                         "Using the class and nickname from the page address:");
    s.prefillClassText = Label(prefill, "prefillClassText", {0.08f, 0.42f, 0.92f, 0.54f}, "", 28);
    s.prefillNameText = Label(prefill, "prefillNameText", {0.08f, 0.3f, 0.92f, 0.42f}, "", 28);

    // The empty body leaves the space under the title to the two result lines, stacked from 0.62
    // down to 0.38, just above the main button's top at 0.34.
    engine::SceneObject& done = Panel(area, s.prefillComplete, "prefillComplete", "All set", "");
    s.prefillClassResults = Label(done, "prefillClassResults", {0.08f, 0.5f, 0.92f, 0.62f}, "", 28);
    s.prefillNameResults = Label(done, "prefillNameResults", {0.08f, 0.38f, 0.92f, 0.5f}, "", 28);
    AddButton(done, "prefillContinue", MAIN_BUTTON, "Continue", ButtonStyle::Primary, Do(s, &StartUp::PrefillContinue));
}

// On a keyboard, Return presses each panel's main action and Escape its way back: Back or Cancel,
// and on a result the one way on. The opening question has no way back, so Escape leaves it be. A shortcut presses
// only the button a tap would reach, so only the panel on show answers; a panel's text field
// submits on Return itself, and its Back waits until the field lets go.
void AddPanelKeys(engine::SceneObject& area) {
    // A new panel answers Return only if its button's name is added here. "submitButton" serves
    // the class and the nickname panel alike, because EntryControls() gives both the same name and
    // the search below goes panel by panel. The names on webWarningOne are in neither list.
    static constexpr const char* MAIN_ACTIONS[] = {
        "questionYes",          "noClassContinue",    "quitConfirm",           "submitButton",
        "classSuccessContinue", "classFailRetry",     "classResetContinue",    "playerSuccessContinue",
        "playerFailRetry",      "playerResetContinue", "noPlayerContinue",     "splitSubmit",
        "splitSuccessContinue", "splitResetContinue", "webTwoContinue",        "prefillContinue"};
    // The class, nickname and group success buttons and the two retry buttons stand in both lists,
    // so Return and Escape do the same there. On a fail panel Escape therefore tries again and
    // does not skip.
    static constexpr const char* WAYS_BACK[] = {
        "noClassBack",        "quitBack",           "classBackButton",      "classCancelButton",
        "classFailRetry",   "classSuccessContinue", "classResetClose",  "playerSkipButton",     "playerCancelButton",
        "playerFailRetry",  "playerSuccessContinue", "playerResetClose", "noPlayerBack",        "splitCancel",
        "splitSuccessContinue", "splitResetClose"};
    for (engine::SceneObject* panel : area.Children()) {
        // The spans give both arrays one type, so one loop can pair each list with its key
        // whatever the lengths.
        for (const auto& [names, key] : {std::pair{std::span<const char* const>(MAIN_ACTIONS), engine::Key::Return},
                                         std::pair{std::span<const char* const>(WAYS_BACK), engine::Key::Escape}}) {
            for (const char* name : names) {
                // Most names miss in a given panel and are passed over. In classPanel,
                // "submitButton" gets Return, while "classBackButton" and "classCancelButton" both
                // get Escape, of which the one on show answers.
                engine::SceneObject* object = panel->FindChild(name);
                if (engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr)
                    PressOnKey(*button, key);
            }
        }
    }
}

}  // namespace

// Adds 4 browser panels, 3 opening, 4 class, 5 nickname, 3 group and 1 loading panel, which makes
// the twenty. The builders do not depend on each other's panels, since buttons name operations of
// the screen and not objects.
void BuildMainPanels(engine::SceneObject& area, const StartUpParts& parts) {
    StartUp& s = parts.screen;
    BuildBrowserPanels(area, s);
    BuildOpening(area, s);
    BuildClassPanels(area, parts);
    BuildPlayerPanels(area, parts);
    BuildSplitPanels(area, parts);
    Panel(area, s.loadingPanel, "loadingPanel", "Getting the experiments ready…", "");
    // Must stay last: it walks the area's children as they are now, so a panel added afterwards
    // would get no keys.
    AddPanelKeys(area);
}

}  // namespace game::scenes
