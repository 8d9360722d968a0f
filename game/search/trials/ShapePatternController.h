// The trial controller of a shape search: a target shape in a target colour among three kinds of
// distractor (the designer's distractor, the target's colour on the distractor's shape, and the
// distractor's colour on the target's shape), drawn with equal chance.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/search/saved/ShapeTarget.h"
#include "game/search/trials/SearchTrialController.h"

#include <string>
#include <vector>

namespace game {

class ButtonGroup;

class ShapePatternController : public SearchTrialController {
public:
    static engine::Ref<ShapePatternController> instance;

    ShapeTarget curTarget;
    ShapeTarget distractorVals;
    engine::Ref<ButtonGroup> colours;
    engine::Ref<ButtonGroup> shapes;
    std::string shapeObject = "ShapeSymbol";  // template of a shape symbol
    float reactionMilliseconds = 0;

    void SetTargetColour(const engine::Color& colour);
    void SetDistractorColour(const engine::Color& colour);
    void SetTargetShape(Shapes shape) { curTarget.SetShape(shape); }
    void SetDistractorShape(Shapes shape) { distractorVals.SetShape(shape); }
    bool CheckTargetSet() const { return curTarget.ShapeCreated(); }
    bool CheckDistractorsSet() const { return distractorVals.ShapeCreated(); }
    // The target's colour and shape buttons cannot be chosen again for the distractor.
    void Uninteractable();
    void ResetInteractable();
    // Adds the three distractor kinds, makes the trial panel the symbols' parent and saves the
    // design.
    void InitDistractors();
    const std::vector<ShapeTarget>& DistractorKinds() const { return distractors; }

protected:
    void OnCreate() override;
    PatternType Kind() const override { return PatternType::Shapes; }
    const std::string& TemplateName() const override { return shapeObject; }
    std::string SymbolPrefix() const override { return "shape"; }
    void ShowTarget(engine::SceneObject& symbol) override;
    void ShowDistractor(engine::SceneObject& symbol) override;
    void Answered(float milliseconds) override { reactionMilliseconds = milliseconds; }

private:
    std::vector<ShapeTarget> distractors;
};

}  // namespace game
