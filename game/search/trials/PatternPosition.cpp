/*
 * Gives a spawned symbol its place once, then makes it visible. OnCreate hides the symbol and
 * records the spawn marker's position, which Place later compares with the symbol's own to tell
 * whether it has been moved yet. Place runs from both the physics step and the frame step;
 * whichever comes first does the work and positionSet turns the other away. Search draws the
 * random places and tests each against the other colliders.
 */
#include "game/search/trials/PatternPosition.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace game {

namespace {

// Squared distance, so a symbol within 0.00001 units of the marker counts as not yet moved.
constexpr float AT_SPAWN_SQUARED = 1e-10f;

}  // namespace

void PatternPosition::OnCreate() {
    engine::Canvas* canvas = Object().GetComponentInParent<engine::Canvas>();
    parent = canvas ? &canvas->Object() : &Object().Root();
    engine::Engine& engine = GetEngine();
    if (engine::SceneObject* marker = engine.Scenes().FindWithTag("Spawn"))
        spawnPosition = marker->Transform().anchoredPosition;
    const engine::Vec2 size = Object().Transform().Size();
    engine::BoxCollider* collider = Object().GetComponent<engine::BoxCollider>();
    if (!collider) collider = &Object().AddComponent<engine::BoxCollider>();
    collider->size = {size.x + spacing, size.y + spacing};
    engine::CanvasGroup& group = Object().AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    // Place raises only alpha, so the symbol still lets presses through once it is visible.
    group.blocksRaycasts = false;
    hidden = group;
}

bool PatternPosition::OverlapsAnotherAtCurrentPlace(bool firstOnly) const {
    const engine::BoxCollider* own = Object().GetComponent<engine::BoxCollider>();
    const engine::Vec2 centre = Object().Transform().WorldPosition();
    const engine::Vec2 size = Object().Transform().Size();
    if (firstOnly) {
        const engine::BoxCollider* first = engine::Physics2D::OverlapBox(centre, size);
        return first && first != own;
    }
    static thread_local std::vector<engine::BoxCollider*> hits;
    engine::Physics2D::OverlapBoxAll(centre, size, hits);
    // The symbol's own collider lies at the tested place too, so it must not count as a hit.
    for (const engine::BoxCollider* hit : hits)
        if (hit != own) return true;
    return false;
}

void PatternPosition::Place() {
    if (positionSet) return;
    const engine::Vec2 offset = Object().Transform().anchoredPosition - spawnPosition;
    // A symbol still at the marker is moved even when nothing overlaps it; one already elsewhere
    // and free stays put.
    if (OverlapsAnotherAtCurrentPlace(true) || offset.x * offset.x + offset.y * offset.y < AT_SPAWN_SQUARED) Search();
    positionSet = true;
    if (engine::CanvasGroup* group = hidden.Get()) group->alpha = 1;
}

void PatternPosition::Search() {
    engine::Engine& engine = GetEngine();
    engine::Vec2 centre;
    if (engine::SceneObject* panel = engine.Scenes().FindWithTag("ExperimentPanel"))
        centre = panel->Transform().anchoredPosition;
    const engine::Vec2 area = parent ? parent->Transform().Size() : engine::Vec2{};
    const engine::Vec2 size = Object().Transform().Size();
    engine::RectTransform& rect = Object().Transform();
    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        // The margin is a full symbol size: with centre 0, an area 800 wide and a symbol of 50, x
        // runs from -350 to 350.
        const float x = engine.Random().Range(centre.x - area.x / 2 + size.x, centre.x + area.x / 2 - size.x);
        const float y =
            engine.Random().Range(centre.y - area.y / 2 + size.y + BOTTOM_BAND, centre.y + area.y / 2 - size.y);
        rect.anchoredPosition = {x, y};
        if (!OverlapsAnotherAtCurrentPlace(false)) return;
    }
    // The symbol keeps the last place drawn, and Place still shows it there, overlap or not.
    engine::Log::Info("Couldn't find " + Object().Name());
}

}  // namespace game
