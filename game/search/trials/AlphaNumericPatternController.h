// The trial controller of a letters-and-digits search: one target character among distractor
// characters, each trial's distractors drawn from the design's characters (repeats weight the draw).
#pragma once

#include "engine/core/Ref.h"
#include "game/search/trials/SearchTrialController.h"

#include <string>
#include <string_view>

namespace game {

class AlphaNumericPatternController : public SearchTrialController {
public:
    static engine::Ref<AlphaNumericPatternController> instance;

    char16_t target = 0;
    std::u16string distractors;
    std::string alphaNumObject = "AlphaSymbol";  // template of a character symbol

    // The text as exactly one character; any other text is logged and leaves the target as it was.
    bool SetTarget(std::string_view val);
    void SetDistractors(std::string_view vals);
    // A target, at least one distractor, and the target not among them.
    bool CheckValues() const;
    // Saves the design and makes the trial panel the symbols' parent.
    void InitExperiment();

protected:
    void OnCreate() override;
    PatternType Kind() const override { return PatternType::Alphanumeric; }
    const std::string& TemplateName() const override { return alphaNumObject; }
    std::string SymbolPrefix() const override { return "AlphaSymbol"; }
    void ShowTarget(engine::SceneObject& symbol) override;
    void ShowDistractor(engine::SceneObject& symbol) override;
};

}  // namespace game
