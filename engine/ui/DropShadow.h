// A shadow of the object's rectangle (following the rounded corners of its image): cast behind it
// and offset by distance in the direction of angle, or, inset, an inner shadow along its edges
// drawn over it. size is how far the shadow fades out; under the Low quality level the shadow is
// hard-edged.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Describable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEffect.h"

namespace engine {

class DropShadow : public Component, public UiEffect, public Describable {
public:
    float size = 12;
    float distance = 4;
    float angle = -90;  // degrees; -90 casts straight down
    Color color{0, 0, 0, 0.25f};
    bool inset = false;

    Vec2 Offset() const;
    void DrawBehind(Renderer& renderer, const Affine2& map) override;
    void DrawOver(Renderer& renderer, const Affine2& map) override;

    void AddDrawState(DrawSignature& signature) const override;
    std::string_view KindName() const override { return "DropShadow"; }
    void DescribeFields(nlohmann::json& fields) const override;

private:
    void DrawShadow(Renderer& renderer, const Affine2& map);
};

// A translucent blurred backdrop: what is drawn behind the rectangle, blurred and tinted with the
// colour (whose alpha says how much of it shows). Under the Low quality level a plain translucent
// fill of the colour.
class BlurBackdrop : public Graphic {
public:
    float cornerRadius = 0;

    void Draw(Renderer& renderer, const Affine2& map) override;
    void AddDrawState(DrawSignature& signature) const override;
    std::string_view KindName() const override { return "BlurBackdrop"; }
};

// The held-in look of a pressed button: an inner shadow over the button while it is pressed (or
// always, with alwaysOn).
class Inset : public Component, public UiEffect, public Describable {
public:
    float size = 8;
    float distance = 3;
    Color color{0, 0, 0, 0.3f};
    bool alwaysOn = false;

    bool IsShown() const;
    void DrawOver(Renderer& renderer, const Affine2& map) override;

    void AddDrawState(DrawSignature& signature) const override;
    std::string_view KindName() const override { return "Inset"; }
    void DescribeFields(nlohmann::json& fields) const override;
};

}  // namespace engine
