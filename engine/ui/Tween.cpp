/*
 * Turns elapsed time into eased fractions and hands them to callbacks. The factory functions build
 * tweens whose apply writes one property of a target. TweenSet keeps an elapsed time for each
 * tween, and Step advances it, applies the value, drops finished tweens and runs their completions
 * last. Elapsed time includes the delay, so the movement runs from delay to delay plus duration.
 */
#include "engine/ui/Tween.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    // Overshoots before settling: at t = 0.5 it gives about 1.09, so apply can receive more than 1
    // with this curve.
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1;
        float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

Tween Tween::Custom(float duration, std::function<void(float)> apply) {
    Tween tween;
    tween.duration = duration;
    tween.apply = std::move(apply);
    return tween;
}

Tween Tween::Alpha(Graphic& graphic, float from, float to, float duration) {
    Ref<Graphic> target(graphic);
    return Custom(duration, [target, from, to](float f) {
        if (Graphic* g = target.Get()) g->SetAlpha(from + (to - from) * f);
    });
}

Tween Tween::GroupAlpha(CanvasGroup& group, float from, float to, float duration) {
    Ref<CanvasGroup> target(group);
    return Custom(duration, [target, from, to](float f) {
        if (CanvasGroup* g = target.Get()) g->alpha = from + (to - from) * f;
    });
}

Tween Tween::ColorOf(Graphic& graphic, Color from, Color to, float duration) {
    Ref<Graphic> target(graphic);
    return Custom(duration, [target, from, to](float f) {
        if (Graphic* g = target.Get()) g->SetColor(LerpColor(from, to, f));
    });
}

Tween Tween::Position(SceneObject& object, Vec2 from, Vec2 to, float duration) {
    Ref<SceneObject> target(object);
    return Custom(duration, [target, from, to](float f) {
        if (SceneObject* o = target.Get()) o->Transform().anchoredPosition = Lerp(from, to, f);
    });
}

Tween Tween::Scale(SceneObject& object, Vec2 from, Vec2 to, float duration) {
    Ref<SceneObject> target(object);
    return Custom(duration, [target, from, to](float f) {
        if (SceneObject* o = target.Get()) o->Transform().scale = Lerp(from, to, f);
    });
}

void TweenSet::Add(Tween tween) {
    // The start value is set at once, without waiting for the first Step. A delayed tween leaves
    // its target alone until the delay is over.
    if (tween.apply && tween.delay <= 0) tween.apply(ApplyEase(tween.ease, 0));
    running.push_back({std::move(tween), 0});
}

void TweenSet::SeekToEnd() {
    // Moves only the clocks; nothing is applied until the next Step.
    for (Running& r : running) r.elapsed = r.tween.delay + r.tween.duration;
}

bool TweenSet::Moves(float timeScale) const {
    return std::any_of(running.begin(), running.end(), [timeScale](const Running& r) {
        return r.tween.timeMode == TimeMode::Real || timeScale > 0;
    });
}

void TweenSet::Step(float gameDelta, float realDelta) {
    // Completions may add tweens (a chain) or clear the set, so walk what was running at the start.
    std::vector<Running> walking;
    // A tween added from within an apply lands in the emptied running list and is first advanced
    // by the next Step.
    walking.swap(running);
    std::vector<std::function<void()>> completions;
    for (Running& r : walking) {
        const float delta = r.tween.timeMode == TimeMode::Game ? gameDelta : realDelta;
        r.elapsed += delta;
        float t = r.elapsed - r.tween.delay;
        if (delta < 0) {
            // With delay 1 and duration 2, a tween sought to its end stands at 3; a step of -0.5
            // gives t = 1.5 and back = 0.75. Falling into the delay counts as 0, so the delay is
            // not run through backwards. A delta of exactly 0 takes the forward path below.
            const float back = r.tween.duration > 0 ? std::max(t / r.tween.duration, 0.0f) : 0;
            if (r.tween.apply) r.tween.apply(ApplyEase(r.tween.ease, std::min(back, 1.0f)));
            // Back at its start it leaves without its completion, which belongs to its end.
            if (back > 0) running.push_back(std::move(r));
            continue;
        }
        if (t < 0) {
            running.push_back(std::move(r));
            continue;
        }
        // A tween without duration is finished as soon as its delay is over, which also avoids
        // dividing by zero.
        float fraction = r.tween.duration > 0 ? t / r.tween.duration : 1;
        if (r.tween.apply) r.tween.apply(ApplyEase(r.tween.ease, std::min(fraction, 1.0f)));
        if (fraction >= 1) {
            if (r.tween.onComplete) completions.push_back(std::move(r.tween.onComplete));
        } else {
            running.push_back(std::move(r));
        }
    }
    // By now running holds every unfinished tween, so a completion that clears the set removes
    // those too.
    for (auto& done : completions) done();
}

}  // namespace engine
