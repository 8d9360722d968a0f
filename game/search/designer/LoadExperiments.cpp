/*
 * Rebuilds the list of saved designs each time it is enabled: old entries are destroyed, the model
 * re-reads its file, and one template copy is made for each design of the current kind.
 */
#include "game/search/designer/LoadExperiments.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/search/SearchPatternController.h"
#include "game/search/designer/SavedExperiment.h"

namespace game {

void LoadExperiments::OnEnable() {
    // Only children with a SavedExperiment are removed, so other children of the list stay.
    for (engine::SceneObject* child : Object().Children())
        if (child->GetComponent<SavedExperiment>()) engine::Destroy(child);
    SearchPatternController* model = SearchPatternController::instance.Get();
    if (!model) return;
    // If the file cannot be read, the entries are built from the designs the model already holds.
    model->LoadExperiments();
    engine::ObjectTemplates& templates = GetEngine().Templates();
    // Gives null when the template yields no object or one without a SavedExperiment; the loops
    // then skip that design.
    const auto entry = [&]() -> SavedExperiment* {
        engine::SceneObject* object = templates.Instantiate(experiment, &Object());
        SavedExperiment* saved = object ? object->GetComponent<SavedExperiment>() : nullptr;
        if (object && !saved) engine::Log::Warning("The template \"" + experiment + "\" has no SavedExperiment.");
        return saved;
    };
    if (model->ReturnCurrentPattern() == PatternType::Shapes) {
        for (const auto& design : model->shapeExperiments)
            if (SavedExperiment* saved = entry()) saved->SetShapeDisplay(design);
    } else {
        for (const auto& design : model->alphaExperiments)
            if (SavedExperiment* saved = entry()) saved->SetAlphaDisplay(design);
    }
}

}  // namespace game
