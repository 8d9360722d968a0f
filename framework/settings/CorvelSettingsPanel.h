// The app-wide settings overlay: a draggable card with five tabs (the product tab, options, audio,
// about, credits) over a blurred backdrop, a reset warning, a loading cover, a hidden debug panel
// and a short-lived panel shown while data is being sent. It owns the volume and graphics sliders,
// chooses the graphics level (CorvelSettingsPanelGraphics.cpp) and runs the data reset
// (CorvelSettingsPanelReset.cpp). The first panel persists for the run; a second destroys itself.
// Its objects sit at fixed child positions, looked up on creation (see LookUpHierarchy).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class BlurBackdrop;
class Button;
class Slider;
class Text;
}  // namespace engine

namespace framework {

class Card;

class CorvelSettingsPanel : public engine::Component {
public:
    using AudioToggle = engine::Event<float>;
    using GraphicsToggle = engine::Event<float>;
    using DeleteSaveData = engine::Event<>;
    using ReadinessCheck = std::shared_ptr<std::function<bool()>>;
    using ObjectRef = engine::Ref<engine::SceneObject>;

    static inline engine::Ref<CorvelSettingsPanel> instance;
    static inline AudioToggle SFXAudioToggleEvent;
    static inline AudioToggle MusicAudioToggleEvent;
    static inline GraphicsToggle GraphicsQualityToggleEvent;
    static inline DeleteSaveData DeleteSaveDataEvent;
    static inline engine::Event<> PrepareToResetEvent;

    static constexpr int SORTING_ORDER = 2;
    // Presses in a row, on one tab, that open the hidden test push or the debug panel.
    static constexpr int HIDDEN_PRESS_COUNT = 7;
    static constexpr float PUSH_DISPLAY_SECONDS = 8;
    static constexpr int PERFORMANCE_SAMPLES = 1000;
    static constexpr float OUTLIER_SECONDS = 0.1f;
    static constexpr float GOOD_AVERAGE_SECONDS = 0.033f;
    static constexpr float READY_WAIT_SECONDS = 0.1f;
    // A participant that has not reported ready by then will not: the reset is called off.
    static constexpr float RESET_GUARD_SECONDS = 10;
    static constexpr const char* GRAPHICS_MODE = "GraphicsMode";

    ObjectRef settingsBlurPanel, debugPanel, pushDisplayPanel, settingsPanel, resetPanel, loadingPanel;
    ObjectRef settingsButtons, settingsPanels;
    ObjectRef corvelPanel, optionsPanel, audioPanel, aboutPanel, creditsPanel;
    ObjectRef corvelButton, optionsButton, audioButton, aboutButton, creditsButton;
    ObjectRef additionalSettingsButton, additionalCreditsButton, howToPlayButton;
    engine::Ref<engine::Text> versionText, corvelBaseText, graphicsText, idText, creditsText, pushDisplayText;
    engine::Ref<engine::Slider> musicSlider, fxSlider, graphicsSlider;
    engine::Ref<Card> cardPanel;
    engine::Ref<engine::BlurBackdrop> myBlur;
    ObjectRef additionalSettingsPanel, additionalCreditsPanel, howToPlayPanel;
    ObjectRef resetFailedPanel;

    engine::Color submitColour1, emptyColour1, submitColour2, emptyColour2, buttonUpColour, buttonDownColour;

    ObjectRef blurSource;
    std::vector<ReadinessCheck> readinessChecks;
    bool readyToReset = false;
    ReadinessCheck readinessCheck;
    int debugTaps = 0;
    int pushTaps = 0;
    float averageFrameTime = 0;

    void ShowSettings();
    void HideSettings();
    bool IsOpen() const;
    void PanelSwap();
    void ShowCorvel() { ShowTab(corvelPanel, corvelButton); }
    void ShowOptions() { ShowTab(optionsPanel, optionsButton); }
    void ShowAudio() { ShowTab(audioPanel, audioButton); }
    void ShowAbout() { ShowTab(aboutPanel, aboutButton); }
    void ShowCredits() { ShowTab(creditsPanel, creditsButton); }
    void ShowAdditionalSettings() { SetShown(additionalSettingsPanel, true); }
    void HideAdditionalSettings() { SetShown(additionalSettingsPanel, false); }
    void ShowAdditionalCredits() { SetShown(additionalCreditsPanel, true); }
    void HideAdditionalCredits() { SetShown(additionalCreditsPanel, false); }
    void ShowHowToPlay() { SetShown(howToPlayPanel, true); }
    void HideHowToPlay() { SetShown(howToPlayPanel, false); }
    void ShowResetWarning() { SetShown(resetPanel, true); }
    void HideResetWarning() { SetShown(resetPanel, false); }

    static void SetMusicToggle(float value) { MusicAudioToggleEvent.Raise(value); }
    static void SetFXToggle(float value) { SFXAudioToggleEvent.Raise(value); }
    static void SetGraphicsToggle(float value) { GraphicsQualityToggleEvent.Raise(value); }
    void SetMusicVolume(float value);
    void SetFXVolume(float value);
    void OpenWebLink(const std::string& link);
    void UpdateIdText();

    void PushPress();
    void SecretPush();
    void DebugPress();
    void SecretDebug();
    void PushDisplay();
    void HidePushDisplay();
    // Starts the push display on the panel of this run, when there is one.
    static void StartPushDisplay();
    void RebootGame();

    // Graphics quality (CorvelSettingsPanelGraphics.cpp).
    void CheckGraphics();
    void SetGraphics(float level);
    void SetHighGraphics();
    void SetLowGraphics();
    bool IsPerformanceTestRunning() const { return IsTaskRunning(performanceTest); }

    // The data reset (CorvelSettingsPanelReset.cpp).
    static void ResetPrefsCall() { PrepareToResetEvent.Raise(); }
    void PrepareForReset();
    bool AllScriptsReadyForReset();
    void ResetPrefs();
    void HideResetFailed() { SetShown(resetFailedPanel, false); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    std::vector<engine::SubscriptionId> subscriptions;
    // What the data and identity code tell the panel, followed for as long as it lives.
    std::vector<engine::Event<>::Connection> followed;
    engine::SubscriptionId cardSubscription;
    engine::TaskHandle performanceTest;
    engine::TaskHandle resetGuard;
    engine::TaskHandle pushDisplayTask;
    bool resetting = false;

    bool IsTheInstance() const { return instance.Get() == this; }
    void SetColours();
    void LookUpHierarchy();
    void CreateOptionalPanels();
    void LoadVolumes();
    void ShowTab(const ObjectRef& page, const ObjectRef& button);
    void PaintTab(const ObjectRef& button, bool down);
    static void SetShown(const ObjectRef& object, bool shown);
    void RefreshPushDisplayText();
    engine::FrameTask ShowPushDisplayPanel();
    engine::FrameTask PerformanceTest();
    void ApplyGraphicsLevel(int level);
    engine::FrameTask CheckResetReadyStatus();
    engine::FrameTask GetReady();
    engine::FrameTask ResetGuard();
    void CallOffReset();
};

}  // namespace framework
