// Game time (scaled, stops at time scale 0), real time since start-up (never scaled), the frame
// time of the current frame and the frame count. The frame loop advances it once per frame;
// nothing else in the code reads the wall clock for frame timing.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float PHYSICS_STEP = 0.02f;

    float Time() const { return static_cast<float>(gameTime); }
    double TimeExact() const { return gameTime; }
    float DeltaTime() const { return inPhysicsStep ? PHYSICS_STEP * timeScale : deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float RealtimeSinceStartup() const { return static_cast<float>(realTime); }
    double RealtimeExact() const { return realTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    std::int64_t FrameCount() const { return frameCount; }

    // Starts a new frame that took realSeconds of real time.
    void Advance(float realSeconds);
    void SetInPhysicsStep(bool inside) { inPhysicsStep = inside; }

private:
    double gameTime = 0;
    double realTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace engine
