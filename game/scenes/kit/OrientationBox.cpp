/*
 * Checks the root's size every frame and, when it differs from the last one applied, chooses a box
 * and writes it to the object as anchors plus an inset.
 */
#include "game/scenes/kit/OrientationBox.h"

#include "engine/core/SceneObject.h"
#include "framework/kit/CanvasResizeListener.h"

namespace game::scenes {

namespace {

// Measured at the root and not at the parent, so boxes nested in one canvas switch together.
engine::Vec2 RootSize(engine::SceneObject& object) { return object.Root().Transform().Size(); }

}  // namespace

void OrientationBox::Apply(engine::Vec2 canvasSize) {
    lastSize = canvasSize;
    // The app's one orientation rule: a square screen is portrait.
    portraitShown = !framework::CanvasResizeListener::IsLandscape(canvasSize);
    const Box& box = portraitShown ? portrait : landscape;
    engine::RectTransform& t = Object().Transform();
    t.SetAnchors({box.xMin, box.yMin}, {box.xMax, box.yMax});
    t.SetOffsetMin({inset, inset});
    t.SetOffsetMax({-inset, -inset});
}

void OrientationBox::OnEnable() { Apply(RootSize(Object())); }

void OrientationBox::OnFrame() {
    const engine::Vec2 size = RootSize(Object());
    if (size.x != lastSize.x || size.y != lastSize.y) Apply(size);
}

OrientationBox& Orient(engine::SceneObject& object, Box landscape, Box portrait, float inset) {
    OrientationBox& box = object.AddComponent<OrientationBox>();
    box.landscape = landscape;
    box.portrait = portrait;
    box.inset = inset;
    // The boxes are set only after the component was added, so they are applied here instead of
    // waiting for a change of size.
    box.Apply(RootSize(object));
    return box;
}

}  // namespace game::scenes
