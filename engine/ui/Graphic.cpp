/*
 * Supplies the shared behaviour of graphics: the tinted colour goes into the draw signature and
 * the description, and hits are tested against the object's transform.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

std::string ColorToHex(const Color& color) {
    // Each channel is clamped, then rounded rather than cut: alpha 0.25 gives 63.75, so 64,
    // written as 40.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

Canvas* Graphic::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

void Graphic::AddDrawState(DrawSignature& signature) const { signature.Add(DisplayedColor()); }

bool Graphic::HitTest(Vec2 screen) const { return Object().Transform().ContainsWorldPoint(screen); }

void Graphic::DescribeFields(nlohmann::json& fields) const {
    fields["color"] = ColorToHex(color);
    // A white tint leaves the colour as it is, so this entry would only repeat the first.
    if (tint != Color::White()) fields["displayedColor"] = ColorToHex(DisplayedColor());
    fields["raycastTarget"] = raycastTarget;
    fields["enabled"] = Enabled();
}

}  // namespace engine
