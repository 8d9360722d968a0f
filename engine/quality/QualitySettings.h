// The renderer's quality levels, 0 Low and 1 High, and the rendering configuration in use.
// Switching a level applies its configuration; the expensive part of it (anti-aliasing and the
// texture scale, which mean rebuilding render targets and textures: a visible hitch) can be left
// for later, as a level chosen in the middle of a screen may want. The renderer listens to
// renderSettingsChanged, or reads ActiveRenderSettings each frame.
#pragma once

#include "engine/core/Event.h"
#include "engine/quality/RenderSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class ExpensiveChanges { Apply, Defer };

class QualitySettings {
public:
    static constexpr int LOW = 0;
    static constexpr int HIGH = 1;
    static constexpr float MIN_TEXTURE_SCALE = 0.125f;

    // The settings of this engine, kept with it; a new engine starts afresh at High.
    static QualitySettings& Of(Engine& engine);
    // The settings of the running engine.
    static QualitySettings& Current();

    int LevelCount() const { return static_cast<int>(names.size()); }
    const std::vector<std::string>& Names() const { return names; }
    // "Low", "High"; empty for a level that does not exist.
    std::string_view Name(int level) const;
    int QualityLevel() const { return level; }

    // Returns false, with an error logged and nothing changed, for a level that does not exist.
    // With Defer, blur and shadows follow the level at once, and the expensive part waits for a
    // later switch with Apply (to any level) or for ApplyDeferredChanges.
    bool SetQualityLevel(int newLevel, ExpensiveChanges changes);
    bool HasDeferredChanges() const { return !(active == LevelRenderSettings(level)); }
    void ApplyDeferredChanges();

    // The configuration that belongs to a level (High's for a level that does not exist).
    static RenderSettings LevelRenderSettings(int level);
    const RenderSettings& ActiveRenderSettings() const { return active; }
    // Puts any configuration in use, typically that of a level, whatever the current level. A
    // texture scale outside MIN_TEXTURE_SCALE..1 (or NaN) is brought into range with a warning.
    void SetRenderSettings(const RenderSettings& settings);

    Event<int> qualityLevelChanged;                      // the new level, after its settings are in use
    Event<const RenderSettings&> renderSettingsChanged;  // the configuration now in use

private:
    std::vector<std::string> names{"Low", "High"};
    int level = HIGH;
    RenderSettings active = LevelRenderSettings(HIGH);
};

}  // namespace engine
