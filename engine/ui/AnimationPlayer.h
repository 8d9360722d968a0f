// Plays named states, each a set of tweens written in code (fade in, slide out, pulse). Playing a
// state stops the one before it; a looping state starts again when its tweens end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Describable.h"
#include "engine/ui/Tween.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class StateLoop { Once, Repeat };

class AnimationPlayer : public Component, public Describable {
public:
    using StateBuilder = std::function<std::vector<Tween>()>;

    // Raised with the state's name when a state that does not loop has finished.
    Event<const std::string&> stateFinished;

    void AddState(std::string name, StateBuilder builder, StateLoop loop = StateLoop::Once);
    bool HasState(const std::string& name) const { return states.contains(name); }
    // False (with a warning naming the state) when there is no such state.
    bool Play(const std::string& name);
    void Stop();
    const std::string& CurrentState() const { return current; }
    bool IsPlaying() const { return playing; }

    // Named float parameters. "Speed" scales how fast states play (1 when unset); a negative
    // speed plays the current state backwards, from where it is, or from its end once it has
    // finished, back to its start.
    static constexpr const char* SPEED = "Speed";
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name, float defaultValue = 0) const;

    std::string_view KindName() const override { return "AnimationPlayer"; }
    void DescribeFields(nlohmann::json& fields) const override;

protected:
    void OnFrame() override;

private:
    struct State {
        StateBuilder builder;
        StateLoop loop = StateLoop::Once;
    };
    std::map<std::string, State> states;
    std::string current;
    bool playing = false;
    std::map<std::string, float> floats;
    TweenSet tweens;
    unsigned generation = 0;

    void Start(const State& state);
};

}  // namespace engine
