// Takes the answers of the Stroop trials: the six colour buttons (and the keys 1 to 6 in the
// buttons' order), judges each answer for the task, records it, shows a tick or a cross, fades the
// word, and shows the next word 0.2 s later. Only the first answer to a word counts: later presses
// before the next word are ignored, so a double tap cannot record a word twice.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace game {

class StroopResponse : public engine::Component {
public:
    static constexpr float FEEDBACK_SECONDS = 0.2f;
    static constexpr float FADE_SECONDS = 0.05f;
    static constexpr engine::Color RIGHT_TINT{0, 1, 0, 1};
    static constexpr engine::Color WRONG_TINT{1, 0, 0, 1};
    // The colour of the cleared mark: the trial screen's own background, so that it vanishes.
    static constexpr engine::Color CLEARED_MARK{0.9647059f, 0.9647059f, 0.9647059f, 1};

    static engine::Ref<StroopResponse> instance;

    engine::Ref<engine::Button> redButton, blueButton, purpleButton, greenButton, orangeButton, blackButton;
    int isCorrect = 0;
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> sprite1;
    std::shared_ptr<engine::Sprite> sprite2;
    engine::Ref<engine::Text> text;
    float responseMilliseconds = 0;

    // Judges and records an answer: selection 0 (red) to 5 (black).
    void DetermineResponse(int selection);
    // The next word is on screen: the pending wait ends, the word shows fully, answers count again.
    void NextWordShown();
    bool AcceptsAnswers() const { return answersOpen; }

protected:
    void OnCreate() override { instance = this; }
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::string chosenWord;
    engine::TaskHandle waitTask{};
    bool answersOpen = false;

    engine::FrameTask Wait();
    void ShowMark(const std::shared_ptr<engine::Sprite>& sprite, engine::Color tint);
    void FadeWord();
    bool ButtonsShown() const;
};

}  // namespace game
