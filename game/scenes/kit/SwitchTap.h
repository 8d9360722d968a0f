// Flips a two-position switch (a slider of whole numbers from 0 to 1) on a tap, as a switch on a
// phone does: a tap anywhere on it that did not already move the knob (a tap on the knob, or on
// the middle of the track, which rounds to where the knob is) moves the knob to the other end.
// A slide, or a tap on the far end, moves it once and is left as it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::scenes {

class SwitchTap : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float valueAtPress = 0;
    bool pressed = false;
    engine::Event<>::Connection pressConnection;
    engine::Event<>::Connection releaseConnection;

    void Press();
    void Release();
};

}  // namespace game::scenes
