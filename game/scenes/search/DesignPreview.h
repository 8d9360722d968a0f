// What the student has chosen so far on the shape designer, drawn as it will look in the trials:
// the target, and once chosen the symbol around it. Empty places show a dashed-looking grey.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {
class Shape;
}

namespace game::scenes::search {

class DesignPreview : public engine::Component {
public:
    engine::Ref<Shape> target;
    engine::Ref<Shape> distractor;

protected:
    void OnFrame() override;
};

// The distractors a shape trial really shows besides the chosen one: the chosen symbol's shape in
// the target's colour and the target's shape in the chosen colour. Filled when the summary shows.
class MixedDistractors : public engine::Component {
public:
    engine::Ref<Shape> sameColour;
    engine::Ref<Shape> sameShape;

protected:
    void OnEnable() override;
};

// The kind of the design in plain words, beside the model's own kind label on the trials screen.
class DesignKindLine : public engine::Component {
protected:
    void OnEnable() override;
};

// Why the design cannot go on yet, as a sentence; empty when it can.
std::string WhyNotForward();

}  // namespace game::scenes::search
