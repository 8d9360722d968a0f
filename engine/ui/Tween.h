// Tweens: a value moved from one end to another over a duration, in game time (stops while the
// time scale is 0) or real time, with an easing curve. The helpers tween a graphic's alpha or
// colour, a canvas group's alpha, and a rectangle's anchored position or scale; they hold their
// target by a handle, so a tween of a destroyed object does nothing. Tweens run on a TweenPlayer
// or an AnimationPlayer.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

#include <functional>
#include <vector>

namespace engine {

class CanvasGroup;
class Graphic;
class SceneObject;

enum class TimeMode { Game, Real };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

float ApplyEase(Ease ease, float t);

struct Tween {
    float duration = 0;
    float delay = 0;
    TimeMode timeMode = TimeMode::Game;
    Ease ease = Ease::Linear;
    std::function<void(float)> apply;  // called with the eased fraction, 0 to 1
    std::function<void()> onComplete;

    Tween& Using(TimeMode mode) { timeMode = mode; return *this; }
    Tween& WithEase(Ease curve) { ease = curve; return *this; }
    Tween& After(float seconds) { delay = seconds; return *this; }
    Tween& Then(std::function<void()> done) { onComplete = std::move(done); return *this; }

    static Tween Alpha(Graphic& graphic, float from, float to, float duration);
    static Tween GroupAlpha(CanvasGroup& group, float from, float to, float duration);
    static Tween ColorOf(Graphic& graphic, Color from, Color to, float duration);
    static Tween Position(SceneObject& object, Vec2 from, Vec2 to, float duration);
    static Tween Scale(SceneObject& object, Vec2 from, Vec2 to, float duration);
    static Tween Custom(float duration, std::function<void(float)> apply);
};

// Tweens under way, stepped by their owner once per frame.
class TweenSet {
public:
    void Add(Tween tween);
    void Clear() { running.clear(); }
    bool Empty() const { return running.empty(); }
    // Whether some tween's time runs at this time scale (real-time tweens always; game-time ones
    // stand still at scale 0): then the next frame must come at the frame rate.
    bool Moves(float timeScale) const;
    // Advances every tween by the frame's game or real time; finished ones apply their end value,
    // run their completion and leave. Negative times run tweens backwards: one that is back at its
    // start applies its start value and leaves, without running its completion.
    void Step(float gameDelta, float realDelta);
    // Puts every tween at its end (to be run backwards from there).
    void SeekToEnd();

private:
    struct Running {
        Tween tween;
        float elapsed = 0;
    };
    std::vector<Running> running;
};

}  // namespace engine
