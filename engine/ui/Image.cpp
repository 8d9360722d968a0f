/*
 * Paints either a sprite or a shape made in code; a sprite, when set, wins and Draw ignores the
 * shape. The corner radius given to shadows and the test for an opaque rectangle keep to the same
 * precedence. AddDrawState gathers the settings Draw uses, so a field newly used there belongs in
 * the signature too.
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
// Indexed by the value of ImageShape, so the order must match the enum and a new shape needs its
// name here.
constexpr const char* SHAPE_NAMES[] = {"Rectangle", "RoundedRectangle", "Ellipse", "Polygon"};
}

bool Image::LoadSprite(const std::string& path) {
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
    bool square = shape == ImageShape::Rectangle || (shape == ImageShape::RoundedRectangle && cornerRadius <= 0);
    return !sprite && square && DisplayedColor().a >= 1;
}

float Image::EffectiveCornerRadius() const {
    if (sprite) return 0;
    if (shape == ImageShape::RoundedRectangle) return cornerRadius;
    if (shape == ImageShape::Ellipse) {
        // Half the shorter side is the largest radius that fits the rectangle: a 100x40 ellipse
        // gives 20.
        Vec2 size = Object().Transform().Size();
        return std::min(size.x, size.y) / 2;
    }
    return 0;
}

void Image::Draw(Renderer& renderer, const Affine2& map) {
    Rect local = Object().Transform().LocalRect();
    Color shown = DisplayedColor();
    if (sprite) {
        // The size test keeps a zero height out of the division below and a zero aspect out of the
        // next one.
        if (preserveAspect && sprite->Width() > 0 && sprite->Height() > 0) {
            float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
            // Fits the whole picture and centres it: a square sprite in a 200x100 box gets width
            // min(200, 100) = 100 and height 100, and x moves in by 50.
            float width = std::min(local.width, local.height * aspect);
            float height = width / aspect;
            local = {local.x + (local.width - width) / 2, local.y + (local.height - height) / 2, width, height};
        }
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
