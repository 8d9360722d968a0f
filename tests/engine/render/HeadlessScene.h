// Test fixture: a test engine with a headless display, and helpers to place widgets on a canvas
// and to press the pointer at a widget. Shared by the ui, input and render tests.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace engine::testing {

class HeadlessScene {
public:
    // gtest's fatal assertions cannot be used in a constructor, so a display that fails to open is
    // recorded as a non-fatal failure.
    explicit HeadlessScene(int width = 1280, int height = 720, TestEngineOptions engineOptions = {})
        : engine(std::move(engineOptions)) {
        DisplayOptions options;
        options.width = width;
        options.height = height;
        display = Display::Create(engine.Get(), options);
        if (!display) ADD_FAILURE() << "no headless display";
    }

    // Declared before the display, which is created from it, so the display is destroyed first.
    TestEngine engine;
    std::unique_ptr<Display> display;

    SceneObject& CreateCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject& root = engine.CreateObject(name);
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        // Gives the canvas its size at once, so rectangles can be read before the first frame.
        canvas.ApplyScreenSize(display->ScreenSize());
        return root;
    }

    // A child with its centre at (x, y) canvas units from the parent's lower-left corner.
    static SceneObject& Place(SceneObject& parent, const std::string& name, float x, float y, float width,
                              float height) {
        SceneObject& child = parent.AddChild(name);
        RectTransform& t = child.Transform();
        // With both anchors on one corner, sizeDelta is the plain size, and the middle pivot makes
        // the position a centre. A 210 by 64 child at (150, 450) covers 45 to 255 and 418 to 482.
        t.anchorMin = {0, 0};
        t.anchorMax = {0, 0};
        t.pivot = {0.5f, 0.5f};
        t.anchoredPosition = {x, y};
        t.sizeDelta = {width, height};
        return child;
    }

    static Vec2 CentreOf(const SceneObject& object) { return object.Transform().WorldRect().Center(); }

    // Press and release are handled in separate steps, so widgets see the pointer held down for a
    // frame.
    void Tap(Vec2 at) {
        display->Input().QueuePointerDown(at);
        engine.Step();
        display->Input().QueuePointerUp(at);
        engine.Step();
    }

    // Rounds down, so 20.7 reads pixel 20 and -0.5 gives -1, where a bare cast would give 0.
    Color Pixel(Vec2 at) {
        return display->PixelAt(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
    }
};

// Compares red, green and blue but not alpha. The default tolerance is about 5 steps of 255.
inline ::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 0.02f) {
    bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                std::abs(actual.b - expected.b) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not near (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ")";
}

}  // namespace engine::testing
