// The clock of an experiment's recorder: the sum of the frame times of game time since the
// recorder was created, against which every response of a run is timed. It stops while the game
// is paused.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ResponseClock : public engine::Component {
public:
    // The clock's reading: a float, as the trial records hold it, of a sum kept in double
    // precision, so that hours in a scene do not round away each frame's addition.
    float ReturnTimePoint() const { return static_cast<float>(timer); }
    // The time between two readings, in milliseconds.
    static float ReturnMilliseconds(float first, float second) { return (second - first) * 1000.0f; }

protected:
    void OnFrame() override;

private:
    double timer = 0;
};

}  // namespace game
