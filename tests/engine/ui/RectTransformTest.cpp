// The rectangle layout: anchors, offsets and pivot against a parent, a parent that changes size,
// and rotation and scale through the parent chain.
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// The tolerance leaves room for float rounding, as 0.04f times 1280 need not come out as exactly
// 51.2.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// The expected rectangles follow one rule. The size is the anchors' span of the parent plus
// sizeDelta; the pivot point lies at the pivot's share of that span plus anchoredPosition; the
// lower-left corner is that point less pivot times size. For the upper-right case the point is
// (400 - 10, 200 - 10) = (390, 190), and taking off 50 by 30 gives (340, 160).
TEST(RectTransform, AnchorsOffsetsAndPivotPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec2 parentSize;
        Rect expectedWorld;
    };
    // Parent at the screen origin; its lower-left corner is (0, 0).
    const Case cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {400, 200}, {150, 75, 100, 50}},
        {"lower-left pivot moves the rectangle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {400, 200}, {200, 100, 100, 50}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {400, 200}, {10, 10, 380, 180}},
        {"stretch across the top band", {0, 0.75f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}, {400, 200}, {0, 150, 400, 50}},
        {"anchored to the upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {400, 200}, {340, 160, 50, 30}},
        {"same anchors in a larger parent", {0, 0.75f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}, {800, 400}, {0, 300, 800, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine engine;
        SceneObject& parent = engine.CreateObject("parent");
        parent.Transform().SetRootRect({0, 0, c.parentSize.x, c.parentSize.y});
        parent.Transform().Stretch();
        SceneObject& child = parent.AddChild("child");
        RectTransform& t = child.Transform();
        t.SetAnchors(c.anchorMin, c.anchorMax);
        t.pivot = c.pivot;
        t.anchoredPosition = c.anchoredPosition;
        t.sizeDelta = c.sizeDelta;
        ExpectRectNear(t.WorldRect(), c.expectedWorld);
        // The corner offsets describe the same rectangle.
        Vec2 min = t.OffsetMin();
        Vec2 max = t.OffsetMax();
        // Both corners were read before either is written, so the second write does not use a
        // value that the first has changed. Writing them back must leave the rectangle as it was.
        t.SetOffsetMin(min);
        t.SetOffsetMax(max);
        ExpectRectNear(t.WorldRect(), c.expectedWorld);
    }
}

TEST(RectTransform, StretchedChildFollowsAParentThatChangesSize) {
    TestEngine engine;
    SceneObject& root = engine.CreateObject("root");
    root.Transform().SetRootRect({0, 0, 1280, 720});
    root.Transform().Stretch();
    SceneObject& panel = root.AddChild("panel");
    panel.Transform().SetAnchors({0.04f, 0.82f}, {0.12f, 0.98f});
    panel.Transform().sizeDelta = {0, 0};
    ExpectRectNear(panel.Transform().WorldRect(), {51.2f, 590.4f, 102.4f, 115.2f});
    // No frame is stepped after the change, so WorldRect has to take in the new root size at once:
    // 0.04 * 720 = 28.8 and 0.82 * 1280 = 1049.6.
    root.Transform().SetRootRect({0, 0, 720, 1280});
    ExpectRectNear(panel.Transform().WorldRect(), {28.8f, 1049.6f, 57.6f, 204.8f});
}

TEST(RectTransform, RotationAndScaleOfTheParentCarryToChildren) {
    TestEngine engine;
    SceneObject& root = engine.CreateObject("root");
    root.Transform().SetRootRect({0, 0, 1000, 1000});
    root.Transform().sizeDelta = {200, 100};  // centred at (500, 500)
    root.Transform().rotation = 90;
    root.Transform().scale = {2, 2};
    SceneObject& child = root.AddChild("child");
    child.Transform().SetAnchors({1, 0.5f}, {1, 0.5f});  // the parent's right edge, middle
    child.Transform().sizeDelta = {10, 10};

    Vec2 centre = child.Transform().WorldPosition();
    EXPECT_NEAR(centre.x, 500, 0.01f);  // right edge (+100) turned a quarter anticlockwise, doubled
    EXPECT_NEAR(centre.y, 700, 0.01f);
    EXPECT_NEAR(child.Transform().WorldRotation(), 90, 0.01f);
    EXPECT_NEAR(child.Transform().WorldScale().x, 2, 0.01f);
    // The 10 by 10 child is doubled to 20 by 20, and a quarter turn leaves the bounds of a square
    // unchanged, so they run from 490 to 510 and from 690 to 710.
    ExpectRectNear(child.Transform().WorldRect(), {490, 690, 20, 20});

    EXPECT_TRUE(child.Transform().ContainsWorldPoint({495, 705}));
    EXPECT_FALSE(child.Transform().ContainsWorldPoint({515, 700}));
    Vec2 local = child.Transform().WorldToLocal({500, 700});
    EXPECT_NEAR(local.x, 0, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);

    // The target has to be taken back through the parent's scale and rotation. (400, 500) is
    // (-100, 0) from the parent's centre; halved and turned back a quarter, it is (0, 50) in the
    // parent's own terms.
    child.Transform().SetWorldPosition({400, 500});
    EXPECT_NEAR(child.Transform().WorldPosition().x, 400, 0.01f);
    EXPECT_NEAR(child.Transform().WorldPosition().y, 500, 0.01f);
}

}  // namespace
}  // namespace engine::testing
