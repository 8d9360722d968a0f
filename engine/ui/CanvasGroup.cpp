/*
 * Supplies the drawing state of groups and masks, and answers whether a widget may be used by
 * walking from it up to the root.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

namespace engine {

void CanvasGroup::AddDrawState(DrawSignature& signature) const { signature.Add(alpha); }

// The constant records that a mask is present; its rectangle already enters the signature through
// the transform.
void RectMask::AddDrawState(DrawSignature& signature) const { signature.Add(static_cast<std::uint64_t>(0x6d61736bu)); }

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    // A single active group that is not interactable blocks everything below it; disabled groups
    // are ignored.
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
