/*
 * Runs one named state at a time: its builder supplies fresh tweens, which are stepped each frame
 * at the rate of the "Speed" parameter. Play, SetFloat and the repeat branch of OnFrame fill the
 * same tween set, and a state ends when that set runs empty.
 */
#include "engine/ui/AnimationPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

namespace engine {

void AnimationPlayer::AddState(std::string name, StateBuilder builder, StateLoop loop) {
    states[std::move(name)] = {std::move(builder), loop};
}

bool AnimationPlayer::Play(const std::string& name) {
    auto found = states.find(name);
    if (found == states.end()) {
        Log::Warning(fmt::format("Animation: '{}' has no state '{}'", Object().Name(), name));
        return false;
    }
    tweens.Clear();
    current = name;
    playing = true;
    // Lets OnFrame notice a Play made during its tween step, even one that restarts the same
    // state, which the name alone would not show.
    ++generation;
    Start(found->second);
    return true;
}

void AnimationPlayer::Start(const State& state) {
    if (!state.builder) return;
    for (Tween& tween : state.builder()) tweens.Add(std::move(tween));
}

void AnimationPlayer::SetFloat(const std::string& name, float value) {
    floats[name] = value;
    if (name != SPEED || value >= 0 || playing) return;
    auto found = states.find(current);
    if (found == states.end()) return;
    // A finished state is played back from its end.
    Start(found->second);
    tweens.SeekToEnd();
    playing = true;
}

float AnimationPlayer::GetFloat(const std::string& name, float defaultValue) const {
    auto found = floats.find(name);
    return found == floats.end() ? defaultValue : found->second;
}

void AnimationPlayer::Stop() {
    tweens.Clear();
    playing = false;
}

void AnimationPlayer::OnFrame() {
    if (!playing) return;
    const Clock& clock = GetEngine().Time();
    unsigned before = generation;
    const float speed = GetFloat(SPEED, 1);
    // At speed 0.5 a 0.02 s frame advances the tweens by 0.01 s; at -1 it takes them back 0.02 s.
    tweens.Step(clock.DeltaTime() * speed, clock.UnscaledDeltaTime() * speed);
    if (speed != 0 && tweens.Moves(clock.TimeScale())) GetEngine().Demand().NextFrame();
    // A completion may have played another state; then that one is running now.
    if (generation != before || !tweens.Empty()) return;
    const State& state = states[current];
    // Played backwards, even a repeating state stops at its start and counts as finished.
    if (state.loop == StateLoop::Repeat && speed >= 0) {
        Start(state);
        return;
    }
    // Cleared before the event, so a listener that calls Play leaves its new state running.
    playing = false;
    stateFinished.Raise(current);
}

void AnimationPlayer::DescribeFields(nlohmann::json& fields) const {
    fields["state"] = current;
    fields["playing"] = playing;
}

}  // namespace engine
