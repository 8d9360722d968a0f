// The six help panels of the start-up screen: a few plain sentences on each step, on the help
// card that opens over the art. Swiping the card away, or its close button, closes the help.
#include "game/scenes/startup/StartUpScreen.h"

#include "engine/ui/Button.h"
#include "framework/startup/StartUp.h"
#include "game/scenes/kit/KeyShortcut.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::scenes {

namespace {

using framework::StartUp;

// Builds one hidden help panel on the shared card: a title at the top, the body below it and a
// close button at the bottom. The new panel is also stored in the given field of the screen, which
// is how the screen can find it later.
void HelpPanel(engine::SceneObject& card, StartUp::ObjectRef& field, const std::string& name,
               const std::string& title, const std::string& body, StartUp& screen) {
    engine::SceneObject& panel = Area(card, name, {}, 28);
    // The field is passed by reference, so this assignment changes the screen's own member.
    field = panel;
    Fit(Label(panel, "title", {0.06f, 0.82f, 0.94f, 0.96f}, title, 36, engine::TextAnchor::MiddleLeft,
              Palette::primary, true),
        22);
    Fit(Label(panel, "body", {0.06f, 0.24f, 0.94f, 0.8f}, body, 26, engine::TextAnchor::UpperLeft, Palette::ink), 16);
    // The close handler keeps a checked reference in place of the plain one, so a press after the
    // screen is gone does nothing.
    engine::Ref<StartUp> handle(screen);
    engine::Button& close = AddButton(panel, "closeHelp", {0.06f, 0.04f, 0.94f, 0.18f}, "Got it", ButtonStyle::Primary,
                                      [handle] {
                                          if (StartUp* target = handle.Get()) target->CloseHelp();
                                      });
    // The panel the help explains stays in reach beside it; the keys close the help first.
    CloseOnKey(close, engine::Key::Return);
    CloseOnKey(close, engine::Key::Escape);
    // Panels start hidden. They fill the same card with the same box, so two active at once would
    // overlap.
    panel.SetActive(false);
}

}  // namespace

void BuildHelpPanels(engine::SceneObject& card, const StartUpParts& parts) {
    // The parts are const, but the screen in them is a reference, so its help fields can still be
    // assigned here.
    StartUp& s = parts.screen;
    // Each call pairs a field with an object name spelled the same way; keep the two in step when
    // adding a panel.
    HelpPanel(card, s.webOneHelp, "webOneHelp", "The app or the browser",
              "The app keeps your results safely on your device and works without a connection. The browser "
              "version works too, but keeps results only in this browser.",
              s);
    HelpPanel(card, s.webTwoHelp, "webTwoHelp", "Results in the browser",
              "Everything you do here is stored in this browser. If you clear its data, or use another computer, "
              "your results will not be there.",
              s);
    HelpPanel(card, s.questionHelp, "questionHelp", "What is a portal code?",
              "Your teacher can make a class and give it a short portal code. With the code, your results go to "
              "your teacher as well as staying on your device. No code? You can still do every experiment.",
              s);
    // The text quotes the label Join class, so renaming that button means changing this sentence
    // as well. The connection it asks for matches the offline and not reached answers in
    // ClassFailWords.
    HelpPanel(card, s.classHelp, "classHelp", "Joining a class",
              "Type the portal code exactly as your teacher wrote it, then tap Join class. You need an internet "
              "connection for this step. You can change or remove the code later in the settings.",
              s);
    // The rule on rude words is the one PlayerFailWords reports when a nickname is refused.
    HelpPanel(card, s.playerHelp, "playerHelp", "Choosing a nickname",
              "Your nickname is shown on the leaderboards and sent with your results. Pick something your "
              "teacher will recognise, but not your full real name. Rude words are not accepted.",
              s);
    // The wording assumes two groups, A and B, and quotes the label Save group; a change to either
    // has to be repeated here.
    HelpPanel(card, s.splitHelp, "splitHelp", "Choosing a group",
              "Some experiments compare two groups of the class. If your teacher put you in group A or B, set the "
              "switch to your group and tap Save group. If not, you can leave this.",
              s);
}

}  // namespace game::scenes
