/*
 * Moves the renderer between quality levels. SetQualityLevel mixes the level's own configuration
 * with the one in use and hands the result to SetRenderSettings; ApplyDeferredChanges goes the
 * same way, so the range check and renderSettingsChanged sit in one place. The level and the
 * active configuration are separate state and may disagree while changes are deferred.
 */
#include "engine/quality/QualitySettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <memory>

namespace engine {

QualitySettings& QualitySettings::Of(Engine& engine) {
    return engine.Parts().Get<QualitySettings>();
}

QualitySettings& QualitySettings::Current() {
    return Of(Engine::Current());
}

std::string_view QualitySettings::Name(int at) const {
    if (at < 0 || at >= LevelCount()) return {};
    return names[static_cast<std::size_t>(at)];
}

RenderSettings QualitySettings::LevelRenderSettings(int at) {
    if (at == LOW) return RenderSettings{false, false, false, 0.5f};
    return RenderSettings{true, true, true, 1.0f};
}

bool QualitySettings::SetQualityLevel(int newLevel, ExpensiveChanges changes) {
    if (newLevel < 0 || newLevel >= LevelCount()) {
        Log::Error(
            fmt::format("There is no quality level {}: the levels are 0 to {}.", newLevel, LevelCount() - 1));
        return false;
    }
    RenderSettings target = LevelRenderSettings(newLevel);
    // Starting from the active settings keeps the expensive fields under Defer: High to Low turns
    // blur and soft shadows off but leaves anti-aliasing on and the scale at 1.
    RenderSettings next = active;
    next.blur = target.blur;
    next.softShadows = target.softShadows;
    if (changes == ExpensiveChanges::Apply) {
        next.polygonAntialiasing = target.polygonAntialiasing;
        next.textureScale = target.textureScale;
    }
    bool levelChanged = newLevel != level;
    // Stored before SetRenderSettings raises its event, so that a listener there already reads the
    // new level.
    level = newLevel;
    SetRenderSettings(next);
    if (levelChanged) {
        Log::Info(fmt::format("Quality level {} ({})", level, Name(level)));
        qualityLevelChanged.Raise(level);
    }
    return true;
}

void QualitySettings::ApplyDeferredChanges() {
    SetRenderSettings(LevelRenderSettings(level));
}

void QualitySettings::SetRenderSettings(const RenderSettings& settings) {
    RenderSettings checked = settings;
    // The negated test also catches NaN, which fails both comparisons and becomes 1; 0.05 becomes
    // 0.125.
    if (!(checked.textureScale >= MIN_TEXTURE_SCALE && checked.textureScale <= 1)) {
        checked.textureScale = checked.textureScale < MIN_TEXTURE_SCALE ? MIN_TEXTURE_SCALE : 1.0f;
        Log::Warning(fmt::format("A texture scale of {} is out of range ({} to 1): {} is used.",
                                 settings.textureScale, MIN_TEXTURE_SCALE, checked.textureScale));
    }
    if (checked == active) return;
    active = checked;
    renderSettingsChanged.Raise(active);
}

}  // namespace engine
