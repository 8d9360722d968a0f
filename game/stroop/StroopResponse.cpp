#include "game/stroop/StroopResponse.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputRouter.h"
#include "engine/input/InputState.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenPlayer.h"
#include "game/audio/GameSounds.h"
#include "game/stroop/ExperimentColours.h"
#include "game/stroop/StroopDataController.h"
#include "game/stroop/StroopPatternController.h"

#include <array>

namespace game {

engine::Ref<StroopResponse> StroopResponse::instance;

void StroopResponse::OnFirstFrame() {
    engine::Ref<StroopResponse> self(this);
    const std::array buttons{redButton, blueButton, purpleButton, greenButton, orangeButton, blackButton};
    for (int selection = 0; selection < COLOUR_COUNT; ++selection) {
        engine::Button* button = buttons[static_cast<std::size_t>(selection)].Get();
        if (!button) {
            engine::Log::Warning("The Stroop answer button of " +
                                 std::string(ColourName(static_cast<ExperimentColours>(selection))) + " is not set.");
            continue;
        }
        // The handler holds a handle, not the component: the button may outlive it.
        button->onClick.Subscribe([self, selection] {
            if (self) self->DetermineResponse(selection);
        });
    }
}

// The keys 1 to 6 answer as the six buttons, in their order, while the buttons are on screen, the
// game is not paused (a question over the trial stops game time) and a tap would reach the button
// (the settings over the trial leave game time running).
void StroopResponse::OnFrame() {
    if (!answersOpen || !ButtonsShown() || GetEngine().Time().TimeScale() <= 0) return;
    const std::array buttons{redButton, blueButton, purpleButton, greenButton, orangeButton, blackButton};
    for (const engine::KeyboardEvent& event : engine::InputState::Current().KeyboardEvents()) {
        if (!event.isText || event.text.size() != 1) continue;
        const int selection = event.text[0] - '1';
        if (selection < 0 || selection >= COLOUR_COUNT) continue;
        const engine::Button* button = buttons[static_cast<std::size_t>(selection)].Get();
        if (!button || !engine::InputRouter::ReachesAtCentre(button->Object())) continue;
        DetermineResponse(selection);
        return;
    }
}

bool StroopResponse::ButtonsShown() const { return redButton && redButton->Object().ActiveInHierarchy(); }

void StroopResponse::DetermineResponse(int selection) {
    // A second press before the next word would record the same word twice.
    if (!answersOpen || selection < 0 || selection >= COLOUR_COUNT) return;
    StroopPatternController* controller = StroopPatternController::instance.Get();
    StroopDataController* recorder = StroopDataController::instance.Get();
    if (!controller || !recorder) {
        engine::Log::Error("A Stroop answer cannot be taken: the trial controller or the recorder is missing.");
        return;
    }
    answersOpen = false;
    chosenWord = std::string(ColourName(static_cast<ExperimentColours>(selection)));
    responseMilliseconds = StroopDataController::ReturnMilliseconds(controller->spawnTime, recorder->ReturnTimePoint());
    const bool right = controller->isWord ? chosenWord == controller->randomColorText
                                          : selection == static_cast<int>(controller->rand);
    isCorrect = right ? 1 : 0;
    if (right) {
        ShowMark(sprite1, RIGHT_TINT);
        GameSounds::PlayRight();
    } else {
        ShowMark(sprite2, WRONG_TINT);
        GameSounds::PlayWrong();
    }
    recorder->SaveTest(isCorrect, responseMilliseconds, controller->isWord, controller->wordOrder, controller->match,
                       controller->randTest);
    FadeWord();
    waitTask = StartTask(Wait());
}

void StroopResponse::ShowMark(const std::shared_ptr<engine::Sprite>& sprite, engine::Color tint) {
    if (!image) return;
    image->SetSprite(sprite);
    image->SetColor(tint);
}

void StroopResponse::FadeWord() {
    if (!text) return;
    text->SetAlpha(0.05f);
    engine::TweenPlayer::On(text->Object()).Play(engine::Tween::Alpha(*text, 0.05f, 0, FADE_SECONDS));
}

void StroopResponse::NextWordShown() {
    if (waitTask) StopTask(waitTask);
    waitTask = {};
    if (text) {
        engine::TweenPlayer::On(text->Object()).StopAll();
        text->SetAlpha(1);
    }
    StroopPatternController* controller = StroopPatternController::instance.Get();
    answersOpen = controller && !controller->RunOver();
}

engine::FrameTask StroopResponse::Wait() {
    co_await engine::WaitRealtime{FEEDBACK_SECONDS};
    ShowMark(nullptr, CLEARED_MARK);
    // This task is ending: the next word must not stop it while it runs.
    waitTask = {};
    if (StroopPatternController* controller = StroopPatternController::instance.Get()) controller->SpawnExperiment();
}

}  // namespace game
