#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

namespace engine {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent())
        if (auto* group = at->GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled() && !group->interactable)
            return false;
    return true;
}

void CanvasGroup::DescribeFields(nlohmann::json& fields) const {
    fields["alpha"] = alpha;
    fields["interactable"] = interactable;
    fields["blocksRaycasts"] = blocksRaycasts;
}

}  // namespace engine
