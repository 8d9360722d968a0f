/*
 * Repaints a tab when its page is shown or hidden, asking for the page's state each frame.
 */
#include "game/scenes/menu/TabMarker.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::scenes {

bool TabMarker::IsPageShown() const {
    engine::SceneObject* shown = page.Get();
    return shown && shown->ActiveInHierarchy();
}

void TabMarker::OnFrame() {
    bool shown = IsPageShown();
    // The colours are set on a change only; the first frame paints regardless, so the tab of an
    // initially closed page turns quiet too.
    if (shown != marked) Paint(shown);
}

void TabMarker::Paint(bool shown) {
    marked = shown;
    if (auto* face = Object().GetComponent<engine::Image>()) face->SetColor(shown ? Palette::primary : Palette::quiet);
    if (engine::SceneObject* label = Object().FindChild("label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetColor(shown ? Palette::paper : Palette::ink);
}

}  // namespace game::scenes
