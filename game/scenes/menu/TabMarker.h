// Marks the tab whose page is showing: the tab of the open page is painted in the primary colour,
// the others in the quiet one, so a student sees which board or page is open.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game::scenes {

class TabMarker : public engine::Component {
public:
    engine::Ref<engine::SceneObject> page;

    bool Marked() const { return marked; }

protected:
    void OnFirstFrame() override { Paint(IsPageShown()); }
    void OnFrame() override;

private:
    bool marked = false;

    bool IsPageShown() const;
    void Paint(bool shown);
};

}  // namespace game::scenes
