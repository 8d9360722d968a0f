/*
 * Reads and writes the player's identity and runs its start-up steps. The static getters and
 * setters work without an instance; the surviving instance sets up the device ID on its first
 * frame, then attaches the cloud initializer, logs in and reminds the student who is signed in.
 * The save file is separate from the preferences: its path is built from the nickname by
 * SetSavePath, and DeleteCurrentUserData has nothing to delete until saveFilePath is set.
 */
#include "framework/identity/PlayerInfo.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/store/PreferenceStore.h"
#include "framework/base/Guid.h"
#include "framework/base/LocalTime.h"
#include "framework/base/PreferenceKeys.h"
#include "framework/base/StoredIdentity.h"
#include "framework/cloud/CloudSdk.h"
#include "framework/data/AmazonUtilities.h"
#include "framework/data/DataController.h"
#include "framework/identity/PlatformChecker.h"
#include "framework/kit/ToastMessage.h"

#include <filesystem>

namespace framework {

namespace {
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}
}  // namespace

std::string PlayerInfo::GetPlayerID() {
    return StoredIdentity::PlayerID();
}
std::string PlayerInfo::GetClassCode() {
    return StoredIdentity::ClassCode();
}
std::string PlayerInfo::GetDeviceID() {
    return StoredIdentity::DeviceID();
}
std::string PlayerInfo::GetSplitTest() {
    return StoredIdentity::SplitTest();
}
std::string PlayerInfo::GetGameID() {
    return DataController::CurrentGameID();
}

// Writes the date with the code, so each new code replaces the date of the one before.
void PlayerInfo::SetClassCode(const std::string& code) {
    Prefs().SetString(keys::CLASS_CODE, code);
    Prefs().SetString(keys::CLASS_DATE, LocalTime::FormatNow(YMD_TIME_FORMAT));
}

void PlayerInfo::SetStudentID(const std::string& id) {
    Prefs().SetString(keys::PLAYER_ID, id);
    Prefs().SetString(keys::PLAYER_DATE, LocalTime::FormatNow(YMD_TIME_FORMAT));
}

void PlayerInfo::SetSplitTest(const std::string& splitTest) {
    Prefs().SetString(keys::SPLIT_TEST, splitTest);
}
void PlayerInfo::SetDeviceID(const std::string& id) {
    Prefs().SetString(keys::DEVICE_ID, id);
}

// Replaces each unwanted character by an underscore, so the length stays the same: "a/b" becomes
// "a_b" and ".." becomes "__". An empty nickname stays empty.
std::string PlayerInfo::SafeFileName(const std::string& nickname) {
    std::string safe;
    for (char c : nickname) {
        // The cast matters where char is signed: the bytes of accented letters would be negative,
        // count as below 0x20 and turn into underscores.
        const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        safe.push_back(c == '/' || c == '\\' || control ? '_' : c);
    }
    // With separators gone a name cannot climb out of the folder, but "." and ".." (and names
    // made of dots) still name folders themselves.
    if (safe.find_first_not_of('.') == std::string::npos) safe = std::string(safe.size(), '_');
    return safe;
}

// The path is a snapshot of the nickname at this moment; after SetStudentID it still names the old
// file until this is called again.
void PlayerInfo::SetSavePath() {
    saveFilePath = GetEngine().App().PersistentDataPath() + "/" + SafeFileName(GetPlayerID()) + ".dat";
}

void PlayerInfo::SetSessionStart() {
    sessionStart = LocalTime::FormatNow(TIME_FORMAT);
}
void PlayerInfo::SetLevelStartTime() {
    levelStartTime = LocalTime::FormatNow(TIME_FORMAT);
}

void PlayerInfo::OnCreate() {
    if (player) {
        // A later copy removes its whole scene object, with any other components on it, not just
        // itself.
        engine::Destroy(&Object());
        return;
    }
    player = this;
    GetEngine().Scenes().MarkPersistent(Object());
}

void PlayerInfo::OnFirstFrame() {
    // Keeps a copy that is on its way out from setting up the device ID and starting a second
    // reminder.
    if (player.Get() != this) return;
    SetUpUniqueDeviceID();
    engine::Log::Info(fmt::format("Player ID: {} Class Code: {}", GetPlayerID(), GetClassCode()));
    StartTask(Reminder());
}

// On a device the ID comes from the platform and is stored once; if the platform later reports
// another, that is only logged and the stored one stays in use. Other platforms get a random ID on
// their first run. The ready event is raised in every case, so listeners need not know which
// applied.
void PlayerInfo::SetUpUniqueDeviceID() {
    const std::string stored = GetDeviceID();
    if (PlatformChecker::Current() == Platform::NotWebGL) {
        const std::string device = engine::Platform::DeviceUniqueIdentifier(GetEngine());
        if (stored.empty()) {
            SetDeviceID(device);
            engine::Log::Info("Created Device ID: " + device);
        } else if (stored != device) {
            engine::Log::Error("CorvelBase Error: Device ID has changed. This should not be possible.");
        } else {
            engine::Log::Info("Device ID: " + stored);
        }
    } else if (stored.empty()) {
        SetDeviceID(NewGuid());
    } else {
        engine::Log::Info("Device ID: " + stored);
    }
    OnDeviceIdReadyEvent.Raise();
}

// Spreads the start-up over three waits: the login follows one step after the initializer is in
// place, and the toast one step after that. An initializer that already exists is not added again.
engine::FrameTask PlayerInfo::Reminder() {
    co_await engine::Wait{REMINDER_STEP};
    engine::Log::Info("Cloud client: initializer attached.");
    if (!CloudInitializer::instance) Object().AddComponent<CloudInitializer>();
    co_await engine::Wait{REMINDER_STEP};
    AmazonUtilities::UnauthenticatedLogin();
    co_await engine::Wait{REMINDER_STEP};
    InfoReminder();
}

void PlayerInfo::InfoReminder() {
    // When the page address supplied a class and name, the toast appears only if both match what
    // is stored. The dereference relies on HasPrefill being true only while a checker exists.
    if (PlatformChecker::HasPrefill()) {
        const PlatformChecker& checker = *PlatformChecker::instance;
        if (checker.prefillClass != GetClassCode() || checker.prefillName != GetPlayerID()) return;
    }
    const bool hasName = Prefs().HasKey(keys::PLAYER_ID);
    const bool hasCode = Prefs().HasKey(keys::CLASS_CODE);
    const std::string open = "<b><color=yellow>";
    const std::string close = "</color></b>";
    if (hasName && hasCode) {
        ToastMessage::Show("Name: " + open + GetPlayerID() + close + "\nPortal Code: " + open +
                           GetClassCode() + close);
    } else if (hasName) {
        ToastMessage::Show("Name: " + open + GetPlayerID() + close + "\nNo Portal Code");
    } else if (hasCode) {
        ToastMessage::Show("Portal Code: " + open + GetClassCode() + close + "\nNo Name");
    } else {
        engine::Log::Info("No Player ID or Class Code");
    }
}

// Deletes the file at saveFilePath and leaves the preferences alone. A missing file or an unset
// path is a normal case and is only logged.
void PlayerInfo::DeleteCurrentUserData() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (saveFilePath.empty() || !engine::files::IsRegularFile(saveFilePath, error)) {
        engine::Log::Info("User does not have save data or playerID has not been set");
        return;
    }
    // saveFilePath is a public field: whatever set it, only a file directly in the data folder goes.
    const fs::path folder = engine::files::Canonical(GetEngine().App().PersistentDataPath(), error);
    const fs::path file = engine::files::Canonical(saveFilePath, error);
    // Both paths are in canonical form, so the comparison sees real locations. With a data folder
    // /d, /d/Ann.dat passes, while /d/x/Ann.dat has the parent /d/x and is refused.
    if (error || file.parent_path() != folder) {
        engine::Log::Error("Refused to delete a save file outside the data folder.");
        return;
    }
    engine::files::Remove(file, error);
    if (error) engine::Log::Error("Could not delete the save file: " + error.message());
}

// Empties the whole store, not just the identity: the device ID and the start-up mark go as well,
// and the next SetUpUniqueDeviceID has to store an ID again.
void PlayerInfo::DeletePreferences() {
    Prefs().DeleteAll();
}

}  // namespace framework
