// Base of everything that draws in a canvas: a colour (with alpha), whether the pointer can hit it
// (raycast target), and the tint a button or other selectable puts over it. The canvas drawer
// calls Draw with the map from the object's own space to screen pixels.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Affine2.h"
#include "engine/ui/Describable.h"

namespace engine {

class Canvas;
class Renderer;

class Graphic : public Component, public Describable {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // Set by a selectable (button states); multiplies the colour when drawn.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }
    Color DisplayedColor() const { return color * tint; }

    // The canvas this graphic draws in (nearest one up the parents), or null.
    Canvas* GetCanvas() const;
    // Whether a screen point hits this graphic (its rectangle, rotation included).
    virtual bool HitTest(Vec2 screen) const;

    virtual void Draw(Renderer& renderer, const Affine2& map) = 0;
    void AddDrawState(DrawSignature& signature) const override;
    void DescribeFields(nlohmann::json& fields) const override;

protected:
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();
};

}  // namespace engine
