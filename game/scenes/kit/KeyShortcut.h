// Presses a button when its key goes down on a keyboard (Return on a screen's main action,
// Escape on its way back), as a tap would: while no text field has the keyboard and the button is
// the top-most thing at its own centre, so a button under a dialog or under another screen is not
// pressed. Shortcuts look during the frame's own steps and press at the frame's end, so the Escape
// that opens a question does not also answer it, whatever order the shortcuts run in.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/Key.h"

namespace engine {
class Button;
}

namespace game::scenes {

class KeyShortcut : public engine::Component {
public:
    engine::Key key = engine::Key::Return;
    // Presses in the frame's own step instead of at its end: for an experiment's answer keys, so
    // that a key is timed by the recorder's clock as the tap's click is, before the clock's step.
    bool atOnce = false;
    // On something open over a screen whose own buttons can still be reached (a help card beside
    // the panel it explains): this shortcut answers its key alone, and the screen's shortcuts of
    // that key wait until it is closed.
    bool overScreen = false;

protected:
    void OnFrame() override;

private:
    engine::FrameTask PressAtEndOfFrame();
};

// Adds the shortcut to the button's object.
void PressOnKey(engine::Button& button, engine::Key key);
// The same for an answer button of a trial: the press comes at once (see atOnce).
void AnswerOnKey(engine::Button& button, engine::Key key);
// The same for a button of something open over the screen (see overScreen).
void CloseOnKey(engine::Button& button, engine::Key key);

}  // namespace game::scenes
