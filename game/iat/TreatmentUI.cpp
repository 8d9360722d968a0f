/*
 * Steps through the headline cards: a press shows the next card, moves the strip and starts a
 * delayed task that brings back the next button, or the start button at the end.
 */
#include "game/iat/TreatmentUI.h"

namespace game {

void TreatmentUI::ShowHeadline(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < headlines.size() && headlines[static_cast<std::size_t>(index)])
        headlines[static_cast<std::size_t>(index)]->SetActive(true);
}

void TreatmentUI::ScrollRight() {
    ++currentHeadline;
    ShowHeadline(currentHeadline);
    // NextButtonTask gives up at once while the button is active, so the button has to be hidden
    // before the task starts.
    if (nextButton) nextButton->SetActive(false);
    nextButtonTask = StartTask(NextButtonTask());
    engine::RectTransform& strip = Object().Transform();
    strip.anchoredPosition.x -= STEP;
    if (strip.anchoredPosition.x < END_X) {
        if (nextButton) nextButton->SetActive(false);
        // Without this the pending task would bring the next button back beside the start button.
        // From x = 0, four presses reach -2068 and the fifth -2585, past END_X.
        StopTask(nextButtonTask);
        StartTask(StartButtonTask());
    }
}

engine::FrameTask TreatmentUI::NextButtonTask() {
    if (!nextButton || nextButton->ActiveInHierarchy()) co_return;
    co_await engine::Wait{BUTTON_DELAY};
    if (nextButton) nextButton->SetActive(true);
}

engine::FrameTask TreatmentUI::StartButtonTask() {
    co_await engine::Wait{BUTTON_DELAY};
    if (startButton) startButton->SetActive(true);
}

}  // namespace game
