// One entry of the saved-experiments list: shows a saved design and, when pressed, loads it and
// goes straight to the trial panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/search/Shape.h"
#include "game/search/saved/AlphaPatternExperiment.h"
#include "game/search/saved/ShapePatternExperiment.h"

namespace game {

class SavedExperiment : public engine::Component {
public:
    engine::Ref<engine::Text> expName;
    engine::Ref<engine::Text> trialNum;
    engine::Ref<engine::Text> alphaTar;
    engine::Ref<engine::Text> alphaDis;
    engine::Ref<Shape> target;
    engine::Ref<Shape> distractor;
    engine::Ref<engine::SceneObject> shapesDisplay;
    engine::Ref<engine::SceneObject> alphaDisplay;

    void SetAlphaDisplay(const AlphaPatternExperiment& experiment);
    void SetShapeDisplay(const ShapePatternExperiment& experiment);
    void LoadExperiment();

protected:
    void OnCreate() override;

private:
    ShapeTarget t;
    ShapeTarget d;
};

}  // namespace game
