/*
 * Writes a snapshot of the graphics level, frame time, screen, sound output, version and frame
 * count into one text whenever the component is enabled; the figures then stand still until it is
 * enabled again.
 */
#include "game/scenes/settings/SettingsDebugInfo.h"

#include "engine/core/SceneObject.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/quality/QualitySettings.h"
#include "engine/ui/Text.h"
#include "framework/settings/CorvelSettingsPanel.h"

#include <fmt/format.h>

namespace game::scenes {

void SettingsDebugInfo::OnEnable() {
    engine::Text* text = lines.Get();
    if (!text) return;
    engine::Engine& e = GetEngine();
    const engine::QualitySettings& quality = engine::QualitySettings::Current();
    const framework::CorvelSettingsPanel* panel = framework::CorvelSettingsPanel::instance.Get();
    const engine::AudioSystem* audio = engine::AudioSystem::Existing();
    // Without a settings panel the frame time reads 0.0000 s, and without an audio system the
    // output reads "not started", so the other lines still appear.
    text->SetText(fmt::format("Graphics level: {}\nAverage frame time: {:.4f} s\nScreen: {:.0f} x {:.0f}\n"
                              "Sound output: {}\nVersion: {}\nFrames: {}",
                              quality.Name(quality.QualityLevel()), panel ? panel->averageFrameTime : 0.0f,
                              e.App().ScreenSize().x, e.App().ScreenSize().y,
                              audio ? std::string(audio->BackendName()) : std::string("not started"),
                              e.App().Version(), e.Time().FrameCount()));
}

}  // namespace game::scenes
