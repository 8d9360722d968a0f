// A coloured shape or a picture. Without a sprite the image draws a shape made in code: a
// rectangle, a rounded rectangle (cornerRadius in canvas units), an ellipse, or a polygon whose
// points are fractions of the rectangle (0,0 lower-left to 1,1 upper-right).
#pragma once

#include "engine/ui/Graphic.h"

#include <memory>
#include <vector>

namespace engine {

class Sprite;

enum class ImageShape { Rectangle, RoundedRectangle, Ellipse, Polygon };

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0;
    std::vector<Vec2> polygon;  // fractions of the rectangle, for ImageShape::Polygon
    // A sprite keeps its own proportions, an ellipse or a polygon those of a square (a circle, an
    // icon drawn in a unit square), centred in the rectangle instead of stretched to it.
    bool preserveAspect = false;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    // Loads a PNG under assets/ (see Sprite::Load); false when it cannot be read.
    bool LoadSprite(const std::string& path);
    void SetRounded(float radius) {
        shape = ImageShape::RoundedRectangle;
        cornerRadius = radius;
    }
    // The corner radius the shadow and the inset effects follow.
    float EffectiveCornerRadius() const;
    // Where the shape or the picture is drawn, in the object's local rectangle: all of it, or the
    // centred part of the proportions it keeps.
    Rect ShapeRect() const;

    void Draw(Renderer& renderer, const Affine2& map) override;
    void AddDrawState(DrawSignature& signature) const override;
    // A plain rectangle (no picture, no rounded corners) of opaque colour.
    bool PaintsOpaqueRectangle() const override;
    std::string_view KindName() const override { return "Image"; }
    void DescribeFields(nlohmann::json& fields) const override;

private:
    std::shared_ptr<Sprite> sprite;
};

}  // namespace engine
