// The root canvas of a scene: it holds the scene's main panel (its first child), places the
// settings button (the main panel's first child) for the orientation on its first frame, opens
// the settings panel, and restarts the app when the scene was entered without the start-up scene
// having run (there is no settings panel yet). The canvas of the scene created last is instance.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"

namespace engine {
class RectTransform;
}

namespace framework {

class CorvelCanvas : public engine::Component {
public:
    static inline engine::Ref<CorvelCanvas> instance;
    // The settings panel follows this from its creation: the canvas's settings button raises it.
    // A canvas that nothing follows is in a scene opened without the start-up scene.
    static inline engine::Event<> OnShowSettingsEvent;

    engine::Ref<engine::SceneObject> mainPanel;
    engine::RectTransform* settingsRect = nullptr;
    engine::Vec2 settingsLandscapeX{0.04f, 0.12f}, settingsLandscapeY{0.82f, 0.98f};
    engine::Vec2 settingsPortraitX{0.04f, 0.24f}, settingsPortraitY{0.87f, 0.96f};

    void RefreshLayout();
    void LandscapeLayout();
    void PortraitLayout();
    void ShowSettings();
    void RebootGame();

protected:
    void OnCreate() override;
    void OnFirstFrame() override { RefreshLayout(); }
};

}  // namespace framework
