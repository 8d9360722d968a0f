#include "engine/ui/ChangedAreas.h"

#include <algorithm>

namespace engine {

namespace {

float AreaOf(const Rect& r) { return r.width * r.height; }

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Two small areas side by side are cheaper drawn as one than walked twice over the tree.
constexpr float JOIN_SLACK = 64.0f * 64.0f;

bool WorthJoining(const Rect& a, const Rect& b) {
    if (a.Overlaps(b)) return true;
    return AreaOf(UnionOf(a, b)) <= AreaOf(a) + AreaOf(b) + JOIN_SLACK;
}

// What a blurred backdrop reads: its rectangle, and for a blur that reaches out, around it.
Rect ReadArea(const PlannedObject& planned, float backdropReach) {
    const Rect& b = *planned.bounds;
    const float by = backdropReach * planned.scale;
    return WholePixels({b.x - by, b.y - by, b.width + 2 * by, b.height + 2 * by});
}

}  // namespace

void JoinOverlapping(std::vector<Rect>& areas) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (!WorthJoining(areas[i], areas[j])) continue;
                areas[i] = UnionOf(areas[i], areas[j]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
                break;
            }
        }
    }
}

ChangedAreas::Result ChangedAreas::Find(DrawPlan& plan, Vec2 screen, const Renderer& drawing) {
    Result result;
    if (!known || screen.x != shownScreen.x || screen.y != shownScreen.y) {
        result.whole = true;
        return result;
    }
    bounds.SetOutputSize(screen);
    bounds.ReachLike(drawing);
    const float backdropReach = drawing.BackdropReach();
    std::vector<Rect> changed;
    auto add = [&](const PlannedObject& planned) {
        if (planned.bounds) changed.push_back(*planned.bounds);
    };
    std::vector<char> seen(shown.size(), 0);
    // The drawing order of the objects on screen both times: one that comes after an object it
    // used to come before has changed places with it, and is drawn again where it is and was.
    std::size_t latest = 0;
    bool any = false;
    for (PlannedObject& planned : plan.objects) {
        const auto found = shownAt.find(planned.id);
        if (found == shownAt.end()) {
            CanvasDrawer::Measure(planned, bounds);
            add(planned);
            continue;
        }
        const PlannedObject& before = shown[found->second];
        seen[found->second] = 1;
        const bool inOrder = !any || found->second > latest;
        latest = any ? std::max(latest, found->second) : found->second;
        any = true;
        if (inOrder && before.signature == planned.signature) {
            planned.bounds = before.bounds;
            planned.measured = true;
            planned.readsBackdrop = before.readsBackdrop;
            continue;
        }
        CanvasDrawer::Measure(planned, bounds);
        add(before);
        add(planned);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (!seen[i]) add(shown[i]);

    const Rect screenRect{0, 0, screen.x, screen.y};
    for (Rect& area : changed) area = IntersectionOf(WholePixels(area), screenRect);
    std::erase_if(changed, [](const Rect& r) { return r.width <= 0 || r.height <= 0; });
    JoinOverlapping(changed);
    // A backdrop that an area touches is drawn again whole, with all it reads drawn before it.
    for (bool grew = !changed.empty(); grew;) {
        grew = false;
        for (const PlannedObject& planned : plan.objects) {
            if (!planned.readsBackdrop || !planned.bounds) continue;
            const Rect reads = IntersectionOf(ReadArea(planned, backdropReach), screenRect);
            const bool touched = std::any_of(changed.begin(), changed.end(), [&](const Rect& a) { return a.Overlaps(reads); });
            const bool held = std::any_of(changed.begin(), changed.end(), [&](const Rect& a) { return Contains(a, reads); });
            if (touched && !held) {
                changed.push_back(reads);
                grew = true;
            }
        }
        if (grew) JoinOverlapping(changed);
    }
    float total = 0;
    for (const Rect& area : changed) total += AreaOf(area);
    if (total > WHOLE_SHARE * AreaOf(screenRect)) {
        result.whole = true;
        return result;
    }
    result.areas = std::move(changed);
    return result;
}

void ChangedAreas::Remember(DrawPlan plan, Vec2 screen, const Renderer& drawing) {
    bounds.SetOutputSize(screen);
    bounds.ReachLike(drawing);
    shown = std::move(plan.objects);
    shownAt.clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i].measured) CanvasDrawer::Measure(shown[i], bounds);
        shown[i].object = nullptr;  // it may be gone by the next frame; only its id is compared
        shownAt[shown[i].id] = i;
    }
    shownScreen = screen;
    known = true;
}

void ChangedAreas::Forget() {
    known = false;
    shown.clear();
    shownAt.clear();
}

}  // namespace engine
