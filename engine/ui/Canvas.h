// A screen-space overlay: the root object of a widget tree. Canvases draw in order of their sorting
// order (higher on top, ties in the order they were enabled) and take pointer events in the
// reverse order. The canvas scales its tree from a reference resolution so that a layout holds
// from phone to desktop sizes: its root rectangle is the screen divided by the scale factor, and
// the root's scale maps it back onto the screen, so world rectangles are in screen pixels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Describable.h"

#include <vector>

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component, public Describable {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    // 0 follows the width, 1 the height, between blends them (on a logarithmic scale).
    float matchWidthOrHeight = 0.5f;

    // Raised with the new size in canvas units when the screen changes size (not on the first
    // layout).
    Event<Vec2> sizeChanged;

    float ScaleFactor() const { return scaleFactor; }
    Vec2 CanvasSize() const { return canvasSize; }
    bool IsRootCanvas() const;
    // Lays the root out for a screen of this many pixels (the display calls it every frame).
    void ApplyScreenSize(Vec2 screen);

    // Enabled root canvases, lowest sorting order first (the drawing order).
    static std::vector<Canvas*> SortedRootCanvases();

    void AddDrawState(DrawSignature& signature) const override;

    std::string_view KindName() const override { return "Canvas"; }
    void DescribeFields(nlohmann::json& fields) const override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor = 1;
    Vec2 canvasSize{0, 0};
    Vec2 appliedScreen{0, 0};
    std::uint64_t enableSerial = 0;
};

}  // namespace engine
