/*
 * Draws either a sprite or one of four shapes made in code, tinted with the displayed colour. A
 * sprite takes precedence: while one is set, the shape, corner radius and polygon play no part in
 * drawing. Draw asks ShapeRect where in the object's rectangle to paint, and the draw state
 * gathers what can alter the picture.
 */
#include "engine/ui/Image.h"

#include "engine/core/DrawSignature.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {
// Indexed by the value of ImageShape, so the order here must match the enum's.
constexpr const char* SHAPE_NAMES[] = {"Rectangle", "RoundedRectangle", "Ellipse", "Polygon"};
}

bool Image::LoadSprite(const std::string& path) {
    // The previous sprite goes even when loading fails; the image then draws its shape.
    sprite = Sprite::Load(path);
    return sprite != nullptr;
}

void Image::AddDrawState(DrawSignature& signature) const {
    Graphic::AddDrawState(signature);
    signature.Add(static_cast<int>(shape));
    signature.Add(cornerRadius);
    signature.Add(preserveAspect);
    signature.Add(static_cast<std::uint64_t>(sprite ? sprite->SerialNumber() : 0));
    if (shape == ImageShape::Polygon) {
        signature.Add(static_cast<std::uint64_t>(polygon.size()));
        for (Vec2 point : polygon) signature.Add(point);
    }
}

bool Image::PaintsOpaqueRectangle() const {
    // A rounded rectangle with no radius counts as square. preserveAspect needs no test, as
    // ShapeRect ignores it for both rectangle shapes.
    bool square = shape == ImageShape::Rectangle || (shape == ImageShape::RoundedRectangle && cornerRadius <= 0);
    return !sprite && square && DisplayedColor().a >= 1;
}

float Image::EffectiveCornerRadius() const {
    if (sprite) return 0;
    if (shape == ImageShape::RoundedRectangle) return cornerRadius;
    if (shape == ImageShape::Ellipse) {
        Vec2 size = Object().Transform().Size();
        // Half the shorter side: an 80x40 ellipse gives 20.
        return std::min(size.x, size.y) / 2;
    }
    return 0;
}

Rect Image::ShapeRect() const {
    const Rect local = Object().Transform().LocalRect();
    // The sprite's sides are checked here because the aspect below divides by them.
    const bool keeps = preserveAspect && (sprite ? sprite->Width() > 0 && sprite->Height() > 0
                                                 : shape == ImageShape::Ellipse || shape == ImageShape::Polygon);
    if (!keeps || local.width <= 0 || local.height <= 0) return local;
    const float aspect = sprite ? static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height()) : 1.0f;
    // The largest fit that keeps the aspect: a 400x100 sprite (aspect 4) in a 200x100 box gets
    // width min(200, 400) = 200 and height 50, moved in by 25 at top and bottom.
    const float width = std::min(local.width, local.height * aspect);
    const float height = width / aspect;
    return {local.x + (local.width - width) / 2, local.y + (local.height - height) / 2, width, height};
}

void Image::Draw(Renderer& renderer, const Affine2& map) {
    const Rect local = ShapeRect();
    Color shown = DisplayedColor();
    if (sprite) {
        renderer.DrawSprite(map, local, *sprite, shown);
        return;
    }
    switch (shape) {
    case ImageShape::Rectangle: renderer.FillRect(map, local, shown); break;
    case ImageShape::RoundedRectangle: renderer.FillRoundedRect(map, local, cornerRadius, shown); break;
    case ImageShape::Ellipse: renderer.FillEllipse(map, local, shown); break;
    case ImageShape::Polygon: {
        std::vector<Vec2> points;
        points.reserve(polygon.size());
        for (const Vec2& p : polygon) points.push_back({local.x + p.x * local.width, local.y + p.y * local.height});
        renderer.FillPolygon(map, points, shown);
        break;
    }
    }
}

void Image::DescribeFields(nlohmann::json& fields) const {
    Graphic::DescribeFields(fields);
    fields["shape"] = SHAPE_NAMES[static_cast<int>(shape)];
    if (sprite) fields["sprite"] = sprite->Source();
}

}  // namespace engine
