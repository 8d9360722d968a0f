/*
 * Draws soft shadows for an object by handing its local rectangle, a corner radius, a size and a
 * colour to the renderer. DropShadow draws in one of two passes, behind the object or over it, as
 * inset chooses; Inset draws only over it and only while shown. Each effect also adds its own
 * settings to a DrawSignature.
 */
#include "engine/ui/DropShadow.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace engine {

namespace {
float CornerRadiusOf(const SceneObject& object) {
    // The radius is read from the image at every draw, so a shadow follows a change of shape; an
    // object with no image gets square corners.
    const Image* image = object.GetComponent<Image>();
    return image ? image->EffectiveCornerRadius() : 0;
}
}  // namespace

Vec2 DropShadow::Offset() const {
    // The trig functions take radians. With the defaults, angle -90 and distance 4, the result is
    // about (0, -4), four units down.
    float radians = angle * std::numbers::pi_v<float> / 180.0f;
    return Vec2{std::cos(radians), std::sin(radians)} * distance;
}

void DropShadow::DrawShadow(Renderer& renderer, const Affine2& map) {
    renderer.DrawShadow(map, Object().Transform().LocalRect(), CornerRadiusOf(Object()), size, Offset(), color, inset);
}

void DropShadow::DrawBehind(Renderer& renderer, const Affine2& map) {
    if (!inset) DrawShadow(renderer, map);
}

void DropShadow::DrawOver(Renderer& renderer, const Affine2& map) {
    if (inset) DrawShadow(renderer, map);
}

void DropShadow::AddDrawState(DrawSignature& signature) const {
    signature.Add(size);
    signature.Add(distance);
    signature.Add(angle);
    signature.Add(color);
    signature.Add(inset);
}

void DropShadow::DescribeFields(nlohmann::json& fields) const {
    fields["size"] = size;
    fields["distance"] = distance;
    fields["inset"] = inset;
    fields["color"] = ColorToHex(color);
}

void BlurBackdrop::Draw(Renderer& renderer, const Affine2& map) {
    renderer.DrawBlurredBackdrop(map, Object().Transform().LocalRect(), cornerRadius, DisplayedColor());
}

void BlurBackdrop::AddDrawState(DrawSignature& signature) const {
    Graphic::AddDrawState(signature);
    signature.Add(cornerRadius);
}

bool Inset::IsShown() const {
    if (alwaysOn) return true;
    const Selectable* selectable = Object().GetComponent<Selectable>();
    return selectable && selectable->IsPressed();
}

void Inset::DrawOver(Renderer& renderer, const Affine2& map) {
    if (!IsShown()) return;
    renderer.DrawShadow(map, Object().Transform().LocalRect(), CornerRadiusOf(Object()), size, {0, -distance}, color,
                        true);
}

void Inset::AddDrawState(DrawSignature& signature) const {
    // Goes in as the answer of IsShown, so a press or release changes the signature though no
    // field here does.
    signature.Add(IsShown());
    signature.Add(size);
    signature.Add(distance);
    signature.Add(color);
}

void Inset::DescribeFields(nlohmann::json& fields) const {
    fields["shown"] = IsShown();
    fields["size"] = size;
}

}  // namespace engine
