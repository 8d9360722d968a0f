/*
 * Chooses the words of a result panel from the current state and writes them into its texts. The
 * component calls its chooser when it is enabled and again on each frame, so the words follow a
 * state that changes while the panel is open. The functions below are such choosers: they read the
 * entry handlers or the saved group and return a complete set of words.
 */
#include "game/scenes/startup/ChosenWords.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/identity/ClassCodeHandler.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/identity/StudentIDHandler.h"

namespace game::scenes {

namespace {
// Skips a missing text and leaves an unchanged one alone, because this runs on each frame.
void Set(engine::Ref<engine::Text>& text, const std::string& value) {
    if (text && text->Content() != value) text->SetText(value);
}
}  // namespace

void ChosenWords::Apply() {
    if (!choose) return;
    const PanelWords words = choose();
    Set(title, words.title);
    Set(body, words.body);
    Set(retry, words.retry);
    if (error && error->Object().ActiveSelf() != words.showError) error->Object().SetActive(words.showError);
}

PanelWords ClassFailWords() {
    using framework::CodeCheck;
    const framework::ClassCodeHandler* entry = framework::ClassCodeHandler::instance.Get();
    // With no handler present the check counts as refused, which leads to the words after the
    // switch.
    switch (entry ? entry->LastCheck() : CodeCheck::Refused) {
    case CodeCheck::Offline:
        return {"You are offline", "We could not reach your class. Check the Wi-Fi and try again.", "Try again"};
    case CodeCheck::NotReached:
        return {"We could not reach your class",
                "Your code was not checked, so it may well be right. Check the Wi-Fi and try again in a moment.",
                "Try again", false};
    case CodeCheck::Refused: break;
    }
    return {"We could not find that class", "Check the code with your teacher, then type it again.", "Change the code"};
}

PanelWords PlayerFailWords() {
    using framework::StudentIDHandler;
    const StudentIDHandler* entry = StudentIDHandler::instance.Get();
    // The reason is read from the message on display, so the comparisons below need the exact
    // constants of the handler. Other messages get the last answer, which hides the error line.
    const std::string error = entry && entry->errorText ? entry->errorText->Content() : "";
    if (error == StudentIDHandler::INAPPROPRIATE)
        return {"Please choose another nickname", "That nickname is not allowed. Pick one without rude words.",
                "Try another"};
    if (error == StudentIDHandler::NO_INTERNET)
        return {"You are offline", "We could not check your nickname. Check the Wi-Fi and try again.", "Try again"};
    return {"We could not check your nickname",
            "The name checker did not answer, so your nickname may well be fine. Try again in a moment.", "Try again",
            false};
}

PanelWords SplitSavedWords() {
    // Read afresh on each call, so a newly saved group shows up at the next frame.
    const std::string group = framework::PlayerInfo::GetSplitTest();
    return {"You are in group " + group,
            "Your results now carry group " + group + ", so your teacher can compare the two groups.", "Done"};
}

}  // namespace game::scenes
