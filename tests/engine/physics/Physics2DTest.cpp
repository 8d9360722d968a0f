/*
 * Checks which box colliders a query box finds as they are moved, switched on and off, destroyed,
 * or placed during a physics step. Colliders get into a registry shared through the static
 * Physics2D calls by being added to an object in a running engine, and the engine's shutdown
 * empties it again. Queries work from the colliders' current places, so a move counts at once,
 * without a step in between. Two small components run such queries from inside a physics step,
 * where the result depends on which object steps first.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::TestEngine;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    TestEngine engine{{0.02f, 1, ""}};

    // A root object whose pivot sits at this world position, with a collider of this size.
    BoxCollider& AddBox(const std::string& name, Vec2 worldPosition, Vec2 size) {
        SceneObject& object = engine.CreateObject(name);
        object.Transform().SetWorldPosition(worldPosition);
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        // Set after the collider was added, so queries have to use the size as it is when they
        // run.
        collider.size = size;
        return collider;
    }
};

// The centre and size are those of the query box. Edges that only touch do not overlap: at x 120
// and 20 wide the box starts at 110, where the collider ends, and misses; at 119.9 it starts at
// 109.9 and hits. A box of no size still hits when it lies strictly inside, and a NaN centre hits
// nothing.
struct OverlapCase {
    const char* name;
    Vec2 centre;
    Vec2 size;
    bool overlaps;
};

// The collider in every case: centred on (100, 100), 20 wide and 10 tall, so x 90..110, y 95..105.
const OverlapCase OVERLAP_CASES[] = {
    {"same box", {100, 100}, {20, 10}, true},
    {"inside", {100, 100}, {2, 2}, true},
    {"enclosing", {100, 100}, {500, 500}, true},
    {"right edge touching", {120, 100}, {20, 10}, false},
    {"left edge touching", {80, 100}, {20, 10}, false},
    {"top edge touching", {100, 110}, {20, 10}, false},
    {"bottom edge touching", {100, 90}, {20, 10}, false},
    {"corner touching", {120, 110}, {20, 10}, false},
    {"just over the right edge", {119.9f, 100}, {20, 10}, true},
    {"just over the top edge", {100, 109.9f}, {20, 10}, true},
    {"apart", {200, 100}, {20, 10}, false},
    {"point inside", {95, 97}, {0, 0}, true},
    {"point on the edge", {110, 100}, {0, 0}, false},
    {"negative size counts as positive", {119, 100}, {-20, -10}, true},
    {"thin sliver overlapping", {100, 105}, {40, 0.5f}, true},
    {"not a number", {NAN, 100}, {20, 10}, false},
};

TEST_F(Physics2DTest, QueriesFollowTheTableOfTouchingAndOverlappingBoxes) {
    BoxCollider& collider = AddBox("box", {100, 100}, {20, 10});
    for (const OverlapCase& c : OVERLAP_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Physics2D::OverlapBox(c.centre, c.size), c.overlaps ? &collider : nullptr);
        EXPECT_EQ(Physics2D::OverlapBoxAll(c.centre, c.size).size(), c.overlaps ? 1u : 0u);
    }
}

TEST_F(Physics2DTest, WorldBoxFollowsParentsOffsetAndScaleButNotRotation) {
    SceneObject& panel = engine.CreateObject("panel");
    panel.Transform().SetWorldPosition({300, 200});
    panel.Transform().scale = {2, 2};
    SceneObject& symbol = panel.AddChild("symbol");
    symbol.Transform().anchoredPosition = {10, -5};
    // Must change nothing in the results: the box stays parallel to the axes, and the offset is
    // not turned either.
    symbol.Transform().rotation = 45;
    BoxCollider& collider = symbol.AddComponent<BoxCollider>();
    collider.size = {30, 20};
    collider.offset = {5, 0};

    // Pivot at 300 + 2*10 = 320, 200 - 2*5 = 190; offset 2*5 to the right; size doubled.
    Rect box = collider.WorldBox();
    // x and y are the corner with the smallest coordinates: the centre is (330, 190), so the box
    // spans x 300..360 and y 170..210.
    EXPECT_FLOAT_EQ(box.x, 320 + 10 - 30);
    EXPECT_FLOAT_EQ(box.y, 190 - 20);
    EXPECT_FLOAT_EQ(box.width, 60);
    EXPECT_FLOAT_EQ(box.height, 40);
    // The right edge is at 360: the first query reaches from 358.5 to 359.5 and hits, the second
    // starts at 360.5 and misses.
    EXPECT_EQ(Physics2D::OverlapBox({359, 190}, {1, 1}), &collider);
    EXPECT_EQ(Physics2D::OverlapBox({361, 190}, {1, 1}), nullptr);
}

TEST_F(Physics2DTest, AllReturnsEveryOverlappingColliderInEnableOrderAndFirstTheEarliest) {
    BoxCollider& a = AddBox("a", {0, 0}, {10, 10});
    BoxCollider& far = AddBox("far", {500, 500}, {10, 10});
    BoxCollider& b = AddBox("b", {8, 0}, {10, 10});
    BoxCollider& c = AddBox("c", {4, 4}, {10, 10});
    (void)far;

    // The query spans x 3..5 and y -1..1. Box a covers x -5..5, b x 3..13 and c -1..9 on both
    // axes, so all three overlap it.
    EXPECT_EQ(Physics2D::OverlapBoxAll({4, 0}, {2, 2}), (std::vector<BoxCollider*>{&a, &b, &c}));
    EXPECT_EQ(Physics2D::OverlapBox({4, 0}, {2, 2}), &a);

    // Re-enabling moves a collider to the end of the order.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapBoxAll({4, 0}, {2, 2}), (std::vector<BoxCollider*>{&b, &c, &a}));

    // Starts with an entry already in it. The result holds far just once, so the query replaces
    // what was there instead of adding to it, and a miss leaves the vector empty.
    std::vector<BoxCollider*> reused{&far};
    EXPECT_EQ(Physics2D::OverlapBoxAll({500, 500}, {1, 1}, reused), 1u);
    EXPECT_EQ(reused, (std::vector<BoxCollider*>{&far}));
    EXPECT_EQ(Physics2D::OverlapBoxAll({-500, 0}, {1, 1}, reused), 0u);
    EXPECT_TRUE(reused.empty());
}

TEST_F(Physics2DTest, DisabledCollidersAndInactiveObjectsAreNotSeenUntilTheyComeBack) {
    BoxCollider& own = AddBox("own", {0, 0}, {10, 10});
    SceneObject& parent = engine.CreateObject("parent");
    SceneObject& child = parent.AddChild("child");
    child.Transform().SetWorldPosition({0, 0});
    BoxCollider& childCollider = child.AddComponent<BoxCollider>();
    childCollider.size = {10, 10};
    ASSERT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}).size(), 2u);

    own.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}), (std::vector<BoxCollider*>{&childCollider}));
    parent.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}), nullptr);
    // The object goes inactive before its collider is enabled again, so enabling alone must not
    // bring it back: both have to be on.
    own.Object().SetActive(false);
    own.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}), nullptr) << "enabled, but its object is inactive";

    own.Object().SetActive(true);
    parent.SetActive(true);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}).size(), 2u);
}

TEST_F(Physics2DTest, ColliderOnAnObjectThatStartsInactiveIsSeenOnceActivated) {
    SceneObject& object = engine.CreateObject("late");
    object.SetActive(false);
    BoxCollider& collider = object.AddComponent<BoxCollider>();
    // Placed while inactive; the place must hold when the collider joins the queries later.
    object.Transform().SetWorldPosition({50, 50});
    EXPECT_EQ(Physics2D::OverlapBox({50, 50}, {1, 1}), nullptr);
    object.SetActive(true);
    EXPECT_EQ(Physics2D::OverlapBox({50, 50}, {1, 1}), &collider);
}

TEST_F(Physics2DTest, DestroyedCollidersAreNotSeenInTheFrameOfTheDestroyAndAreFreedAfterIt) {
    BoxCollider& keep = AddBox("keep", {0, 0}, {10, 10});
    BoxCollider& gone = AddBox("gone", {0, 0}, {10, 10});
    SceneObject& parent = engine.CreateObject("parent");
    BoxCollider& childOfGone = parent.AddChild("child").AddComponent<BoxCollider>();
    childOfGone.Object().Transform().SetWorldPosition({0, 0});
    BoxCollider& removedComponent = AddBox("component", {0, 0}, {10, 10});
    std::size_t before = Physics2D::ColliderCount();

    // Three ways for a collider to go: with its own object, with its object's parent, and alone
    // while its object stays.
    Destroy(&gone.Object());
    Destroy(&parent);
    Destroy(&removedComponent);
    // No frame has run yet, so Destroy hides the colliders from queries at once. The registry's
    // count is checked only after Step, when it has dropped by three.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}), (std::vector<BoxCollider*>{&keep}));
    engine.Step();
    EXPECT_EQ(Physics2D::ColliderCount(), before - 3);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}), (std::vector<BoxCollider*>{&keep}));
}

// Does not use the fixture, whose engine would outlive the test body; the inner block ends the
// engine before the last count.
TEST(Physics2DTeardownTest, EngineShutdownEmptiesTheRegistry) {
    {
        TestEngine engine;
        engine.CreateObject("a").AddComponent<BoxCollider>();
        engine.CreateObject("b").AddComponent<BoxCollider>();
        EXPECT_EQ(Physics2D::ColliderCount(), 2u);
    }
    EXPECT_EQ(Physics2D::ColliderCount(), 0u);
}

// Moves its object to a target during its physics step and records what a query there saw, the
// way a symbol is placed next to symbols placed a moment earlier in the same step.
class MoveThenQuery : public Component {
public:
    Vec2 target;
    std::vector<BoxCollider*> seen;

protected:
    void OnPhysicsStep() override {
        // After its move a mover sees at least its own collider, so seen is filled in the first
        // step and later steps stop here.
        if (!seen.empty()) return;
        Object().Transform().SetWorldPosition(target);
        Physics2D::OverlapBoxAll(target, {4, 4}, seen);
    }
};

TEST_F(Physics2DTest, PlacesSetEarlierInTheSamePhysicsStepAreSeen) {
    std::vector<MoveThenQuery*> movers;
    std::vector<BoxCollider*> colliders;
    for (int i = 0; i < 3; ++i) {
        SceneObject& object = engine.CreateObject("mover" + std::to_string(i));
        object.Transform().SetWorldPosition({-1000, -1000});
        auto& collider = object.AddComponent<BoxCollider>();
        collider.size = {10, 10};
        colliders.push_back(&collider);
        auto& mover = object.AddComponent<MoveThenQuery>();
        mover.target = {200, 300};
        movers.push_back(&mover);
    }
    engine.Step();  // one frame of 0.02 s: exactly one physics step
    EXPECT_EQ(movers[0]->seen, (std::vector<BoxCollider*>{colliders[0]}));
    // Movers step in the order they were created, so each sees the ones before it and itself, but
    // not those still waiting at the old place.
    EXPECT_EQ(movers[1]->seen, (std::vector<BoxCollider*>{colliders[0], colliders[1]}));
    EXPECT_EQ(movers[2]->seen, colliders);
    EXPECT_EQ(Physics2D::OverlapBox({-1000, -1000}, {50, 50}), nullptr) << "nothing is left at the old place";
}

// Places its object at a free random spot in its first physics step: up to 40 draws, each
// checked against every other collider; the collider is 10 larger than the query box.
class RandomPlacer : public Component {
public:
    Vec2 symbolSize{40, 40};
    bool placed = false;
    bool found = false;

protected:
    // The BoxCollider must be on the object before this runs, since the lookup is not checked. A
    // symbol of 40 by 40 gets a collider of 50 by 50.
    void OnCreate() override { Object().GetComponent<BoxCollider>()->size = symbolSize + Vec2{10, 10}; }
    void OnPhysicsStep() override {
        if (placed) return;
        // Set before the search, so a placer tries in one step only, even if all 40 draws fail;
        // found tells how it went.
        placed = true;
        RandomSource& random = Engine::Current().Random();
        std::vector<BoxCollider*> hits;
        for (int draw = 0; draw < 40 && !found; ++draw) {
            Vec2 at{random.Range(100.0f, 1180.0f), random.Range(100.0f, 620.0f)};
            Object().Transform().SetWorldPosition(at);
            Physics2D::OverlapBoxAll(at, symbolSize, hits);
            // The object has already been moved to the spot, so its own collider is among the
            // hits. A free spot gives exactly that one hit; a second one means a neighbour is too
            // close and another draw is needed.
            found = hits.size() == 1 && hits[0] == Object().GetComponent<BoxCollider>();
        }
    }
};

TEST_F(Physics2DTest, ThirtyTwoSymbolsPlacedInOneStepKeepTheirGapsFromEachOther) {
    std::vector<RandomPlacer*> placers;
    for (int i = 0; i < 32; ++i) {
        SceneObject& object = engine.CreateObject("shape" + std::to_string(i));
        object.AddComponent<BoxCollider>();
        placers.push_back(&object.AddComponent<RandomPlacer>());
    }
    engine.Step();
    for (std::size_t i = 0; i < placers.size(); ++i) {
        ASSERT_TRUE(placers[i]->found) << "symbol " << i << " found no free place";
        for (std::size_t j = 0; j < i; ++j) {
            Vec2 a = placers[i]->Object().Transform().WorldPosition();
            Vec2 b = placers[j]->Object().Transform().WorldPosition();
            // The query box reaches 20 from its centre and another symbol's collider 25, so no
            // overlap means centres at least 45 apart on one axis. That leaves 5 between two
            // symbols 40 wide.
            bool apart = std::fabs(a.x - b.x) >= 45 || std::fabs(a.y - b.y) >= 45;
            EXPECT_TRUE(apart) << "symbols " << i << " and " << j << " are less than 5 apart";
        }
    }
}

}  // namespace
