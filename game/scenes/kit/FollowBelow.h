// Keeps a text's top edge half a line below the drawn lines of the text above it, so that a title
// that wraps to a second line pushes the text under it down instead of running into it. The text
// above is laid out from its top (upper alignment); the follower keeps its own bottom edge.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game::scenes {

class FollowBelow : public engine::Component {
public:
    engine::Ref<engine::Text> above;
    float gapLines = 0.5f;  // of the text above's font size

    void Place();

protected:
    void OnEnable() override { Place(); }
    void OnFrame() override { Place(); }
};

// Makes `text` follow below `above`, and returns it.
engine::Text& Below(engine::Text& text, engine::Text& above, float gapLines = 0.5f);

}  // namespace game::scenes
