// The graphics level of the settings panel: High or Low, stored under "GraphicsMode" and shown on
// the options tab's slider. With nothing stored, a phone or tablet browser starts Low, and every
// other platform starts High and measures its own frame time over 1000 frames of real time.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/quality/QualitySettings.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/identity/PlatformChecker.h"
#include "framework/settings/CorvelSettingsPanel.h"
#include "framework/settings/PerformanceSamples.h"

namespace framework {

namespace {

bool IsTouchBrowser(Platform platform) {
    return platform == Platform::WebGLIPad || platform == Platform::WebGLChromeOS ||
           platform == Platform::WebGLAndroid || platform == Platform::WebGLIPhone;
}

}  // namespace

void CorvelSettingsPanel::CheckGraphics() {
    engine::PreferenceStore& prefs = GetEngine().Prefs();
    if (prefs.HasKey(GRAPHICS_MODE)) {
        if (prefs.GetInt(GRAPHICS_MODE) == 1) {
            SetHighGraphics();
        } else {
            SetLowGraphics();
        }
        return;
    }
    if (IsTouchBrowser(PlatformChecker::Current())) {
        SetLowGraphics();
        return;
    }
    SetHighGraphics();
    StopTask(performanceTest);
    performanceTest = StartTask(PerformanceTest());
}

void CorvelSettingsPanel::SetGraphics(float level) {
    if (level == 1) {
        SetHighGraphics();
    } else {
        SetLowGraphics();
    }
}

void CorvelSettingsPanel::SetHighGraphics() { ApplyGraphicsLevel(engine::QualitySettings::HIGH); }
void CorvelSettingsPanel::SetLowGraphics() { ApplyGraphicsLevel(engine::QualitySettings::LOW); }

void CorvelSettingsPanel::ApplyGraphicsLevel(int level) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    if (quality.QualityLevel() != level) quality.SetQualityLevel(level, engine::ExpensiveChanges::Apply);
    // Always, so that a configuration changed by hand goes back to the one of the level.
    quality.SetRenderSettings(engine::QualitySettings::LevelRenderSettings(level));
    const bool high = level == engine::QualitySettings::HIGH;
    if (engine::Slider* slider = graphicsSlider.Get()) slider->SetValueWithoutNotify(high ? 1.0f : 0.0f);
    GetEngine().Prefs().SetInt(GRAPHICS_MODE, high ? 1 : 0);
    if (engine::Text* text = graphicsText.Get()) text->SetText(high ? "High" : "Low");
    engine::Log::Info(high ? "High Graphics" : "Low Graphics");
}

engine::FrameTask CorvelSettingsPanel::PerformanceTest() {
    const engine::Clock& clock = GetEngine().Time();
    PerformanceSamples samples(OUTLIER_SECONDS);
    while (samples.Taken() < PERFORMANCE_SAMPLES) {
        // The clock's real time moves on once per frame, at its start: the real time of the frame
        // that just ended is its unscaled frame time (the first sample too, which a note taken
        // inside the frame would read as nothing).
        co_await engine::EndOfFrame{};
        const double sample = clock.UnscaledDeltaTime();
        if (!samples.Add(sample))
            engine::Log::Info("Performance test skipped unusually long frame: " + PerformanceSamples::FloatText(sample));
    }
    engine::Log::Info("Skipped " + std::to_string(samples.Skipped()));
    if (samples.Counted() == 0) {
        engine::Log::Warning("No valid frames were measured.");
        SetLowGraphics();
        co_return;
    }
    averageFrameTime = static_cast<float>(samples.Average());
    engine::Log::Info("Average frame time: " + PerformanceSamples::FloatText(averageFrameTime));
    if (averageFrameTime > GOOD_AVERAGE_SECONDS) {
        engine::Log::Info("Performance is bad");
        SetLowGraphics();
    } else {
        engine::Log::Info("Performance is good");
        SetHighGraphics();
    }
}

}  // namespace framework
