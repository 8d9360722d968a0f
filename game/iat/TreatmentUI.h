// The treatment screen: a strip of headline cards read one after another. Each press of the next
// button shows the next headline and slides the strip one card to the left; the next button
// comes back 3 s later, so that each headline is read. At the end of the strip the start button
// shows 3 s later instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace game {

class TreatmentUI : public engine::Component {
public:
    static constexpr float STEP = 517;        // the strip's move per press, one card and its gap
    static constexpr float END_X = -2500;     // past this the strip is at its end (the fifth press)
    static constexpr float BUTTON_DELAY = 3;  // seconds of game time

    engine::Ref<engine::SceneObject> nextButton;
    engine::Ref<engine::SceneObject> startButton;
    engine::Ref<engine::SceneObject> scrollContent;
    std::vector<engine::Ref<engine::SceneObject>> headlines;

    void ScrollRight();
    int CurrentHeadline() const { return currentHeadline; }

protected:
    void OnFirstFrame() override { ShowHeadline(currentHeadline); }

private:
    int currentHeadline = 0;
    engine::TaskHandle nextButtonTask;

    void ShowHeadline(int index);
    engine::FrameTask NextButtonTask();
    engine::FrameTask StartButtonTask();
};

}  // namespace game
