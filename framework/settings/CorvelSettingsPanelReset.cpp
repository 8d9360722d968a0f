// The data reset of the settings panel. Confirming the warning does not wipe at once: every
// registered participant first reports that it is ready, then one deletion event clears the
// preference store except the device ID, empties the three entries, deletes the log files and
// restarts the app. A
// participant that never gets ready calls the reset off after RESET_GUARD_SECONDS, and nothing is
// deleted.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "framework/identity/ClassCodeHandler.h"
#include "framework/identity/PlayerInfo.h"
#include "framework/identity/SplitTestHandler.h"
#include "framework/identity/StudentIDHandler.h"
#include "framework/kit/OverlayClock.h"
#include "framework/kit/ToastMessage.h"
#include "framework/settings/CorvelSettingsPanel.h"

namespace framework {

void CorvelSettingsPanel::PrepareForReset() {
    if (resetting) return;
    resetting = true;
    SetShown(loadingPanel, true);
    engine::Log::Info("Preparing to reset");
    resetGuard = StartTask(CheckResetReadyStatus());
    StartTask(GetReady());
}

engine::FrameTask CorvelSettingsPanel::CheckResetReadyStatus() {
    engine::Log::Info(std::to_string(readinessChecks.size()) + " ready checks");
    const double deadline = GetEngine().Time().RealtimeExact() + RESET_GUARD_SECONDS;
    // Readiness is tested once per frame until every participant is ready or the guard runs out.
    while (!AllScriptsReadyForReset()) {
        if (GetEngine().Time().RealtimeExact() >= deadline) {
            CallOffReset();
            co_return;
        }
        co_await engine::NextFrame{};
    }
    DeleteSaveDataEvent.Raise();
}

bool CorvelSettingsPanel::AllScriptsReadyForReset() {
    // A copy: a check may unregister a participant while the walk runs.
    const std::vector<ReadinessCheck> checks = readinessChecks;
    for (const ReadinessCheck& check : checks)
        if (check && !(*check)()) return false;
    engine::Log::Info(std::to_string(checks.size()) + " scripts are ready");
    return true;
}

engine::FrameTask CorvelSettingsPanel::GetReady() {
    // Real time while the game is paused: a reset confirmed over a paused trial must not wait for
    // game time that never comes.
    co_await OverlayClock::Wait(READY_WAIT_SECONDS);
    engine::Log::Info("Settings Panel is ready");
    readyToReset = true;
}

void CorvelSettingsPanel::CallOffReset() {
    engine::Log::Error("The data reset was called off: not every part of the app was ready after " +
                       std::to_string(static_cast<int>(RESET_GUARD_SECONDS)) + " s. Nothing was deleted.");
    resetting = false;
    readyToReset = false;
    SetShown(loadingPanel, false);
    SetShown(resetPanel, false);
    SetShown(resetFailedPanel, true);
    ToastMessage::Show("Your data was not deleted. Please try again.");
}

void CorvelSettingsPanel::ResetPrefs() {
    engine::PreferenceStore& prefs = GetEngine().Prefs();
    const std::string deviceID = PlayerInfo::GetDeviceID();
    prefs.DeleteAll();
    if (engine::Slider* slider = musicSlider.Get()) slider->SetValueWithoutNotify(1);
    if (engine::Slider* slider = fxSlider.Get()) slider->SetValueWithoutNotify(1);
    // A build may leave an entry out: its keys are gone with the store all the same.
    if (StudentIDHandler* nickname = StudentIDHandler::instance.Get()) {
        nickname->DataReset();
    } else {
        engine::Log::Warning("Reset: no nickname entry in this build; its keys were cleared with the store.");
    }
    if (ClassCodeHandler* classCode = ClassCodeHandler::instance.Get()) {
        classCode->DataReset();
    } else {
        engine::Log::Warning("Reset: no class-code entry in this build; its keys were cleared with the store.");
    }
    if (SplitTestHandler* split = SplitTestHandler::instance.Get()) split->DataReset();
    SetShown(resetPanel, false);
    if (!deviceID.empty()) PlayerInfo::SetDeviceID(deviceID);
    // The log's lines name the student and their runs: they go with the rest.
    engine::Log::EraseKept();
    engine::Log::Info("Reset: the stored data and the log files were deleted; uploads already waiting are still sent.");
    RebootGame();
}

}  // namespace framework
