// The palette of the shape designer's colour buttons: swatch i is painted with colour i.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace game {

class Colors : public engine::Component {
public:
    // Red, blue, green, yellow, purple and orange: six colours that stay apart for most eyes.
    std::vector<engine::Color> colours{engine::Color::FromRgba8(220, 38, 38), engine::Color::FromRgba8(37, 99, 235),
                                       engine::Color::FromRgba8(22, 163, 74), engine::Color::FromRgba8(250, 204, 21),
                                       engine::Color::FromRgba8(147, 51, 234), engine::Color::FromRgba8(249, 115, 22)};
    std::vector<engine::Ref<engine::Image>> colourRep;

protected:
    // On creation, so that the swatches are painted before their buttons read them.
    void OnCreate() override;
};

}  // namespace game
