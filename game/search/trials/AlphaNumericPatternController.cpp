/*
 * Holds the design of a letters-and-digits search and writes its characters onto a trial's
 * symbols. Text comes in as UTF-8 and is kept as UTF-16 units, so the target and each distractor
 * is a single char16_t. The setters do not compare the two; CheckValues does, and InitExperiment
 * saves without calling it, so the check belongs before it.
 */
#include "game/search/trials/AlphaNumericPatternController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/search/SearchPatternController.h"
#include "game/search/saved/CharText.h"
#include "game/ui/LabelText.h"

#include <algorithm>

namespace game {

engine::Ref<AlphaNumericPatternController> AlphaNumericPatternController::instance;

void AlphaNumericPatternController::OnCreate() { instance = this; }

bool AlphaNumericPatternController::SetTarget(std::string_view val) {
    const auto parsed = ParseSingleChar(val);
    if (!parsed) {
        engine::Log::Error(fmt::format("The target must be exactly one character, not \"{}\"; it stays as it was.", val));
        return false;
    }
    target = *parsed;
    return true;
}

void AlphaNumericPatternController::SetDistractors(std::string_view vals) { distractors = Utf16FromUtf8(vals); }

bool AlphaNumericPatternController::CheckValues() const {
    // A target of 0 means that none has been set yet.
    return target != 0 && !distractors.empty() && std::ranges::find(distractors, target) == distractors.end();
}

void AlphaNumericPatternController::InitExperiment() {
    if (SearchPatternController* model = SearchPatternController::instance.Get())
        model->SaveAlphaExperiment(target, distractors, model->numTrials);
    UseGamePanel();
}

void AlphaNumericPatternController::ShowTarget(engine::SceneObject& symbol) { SetLabelText(symbol, Utf8FromChar(target)); }

void AlphaNumericPatternController::ShowDistractor(engine::SceneObject& symbol) {
    if (distractors.empty()) {
        engine::Log::Error("A letters-and-digits trial has no distractor characters to show.");
        return;
    }
    // The draw is over places, not distinct characters: with "AAB", A comes up about twice as
    // often as B.
    const int index = GetEngine().Random().Range(0, static_cast<int>(distractors.size()));
    SetLabelText(symbol, Utf8FromChar(distractors[static_cast<std::size_t>(index)]));
}

}  // namespace game
