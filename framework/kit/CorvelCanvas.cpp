/*
 * Places the settings button area for the current orientation and passes requests to open the
 * settings on to whoever subscribed to OnShowSettingsEvent. OnCreate finds the area through the
 * child order of the scene, and both layout methods do nothing without it.
 */
#include "framework/kit/CorvelCanvas.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/base/GameRestart.h"
#include "framework/kit/ResponsiveUI.h"

namespace framework {

void CorvelCanvas::OnCreate() {
    instance = this;
    // No subscriber means no settings panel is listening, so a restart is requested; the setup
    // below still runs.
    if (OnShowSettingsEvent.SubscriberCount() == 0) {
        engine::Log::Info("No settings panel: the scene was opened without the start-up scene. Restarting.");
        RebootGame();
    }
    mainPanel = Object().Child(0);
    // Follows first children twice, so reordering the canvas or its main panel would move a
    // different object.
    if (engine::SceneObject* main = mainPanel.Get(); main && main->Child(0)) settingsRect = &main->Child(0)->Transform();
    if (!settingsRect)
        engine::Log::Error("CorvelCanvas on " + Object().Name() +
                           " needs a main panel (first child) with the settings button area as its first child.");
}

void CorvelCanvas::RefreshLayout() {
    if (ResponsiveUI::IsLandscapeNow()) {
        LandscapeLayout();
    } else {
        PortraitLayout();
    }
}

void CorvelCanvas::LandscapeLayout() {
    if (settingsRect) ResponsiveUI::Apply(*settingsRect, {settingsLandscapeX, settingsLandscapeY});
}

void CorvelCanvas::PortraitLayout() {
    if (settingsRect) ResponsiveUI::Apply(*settingsRect, {settingsPortraitX, settingsPortraitY});
}

// Checks for a subscriber first, so that a request nobody would answer leaves a warning in the
// log.
void CorvelCanvas::ShowSettings() {
    if (OnShowSettingsEvent.SubscriberCount() > 0) {
        OnShowSettingsEvent.Raise();
    } else {
        engine::Log::Warning("The settings cannot open: there is no settings panel in this run.");
    }
}

void CorvelCanvas::RebootGame() { GameRestart::Request(); }

}  // namespace framework
