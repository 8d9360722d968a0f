/*
 * Checks how a player's identity is kept in the preference store and what is built on it: the
 * device identifier, the dated nickname and class code, the reminder toast and the path of the
 * save file. The static getters and setters work on the store without a PlayerInfo object, while
 * start-up, the reminder and file deletion need one in the engine. Files go to a temporary folder
 * whose "data" subfolder is the data path, which leaves room beside it for a file that must
 * survive. Short tests of the platform check and of date formatting, which the stored dates rely
 * on, close the set.
 */
#include "framework/identity/PlayerInfo.h"

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "framework/base/LocalTime.h"
#include "framework/data/DataController.h"
#include "framework/identity/PlatformChecker.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using framework::PlayerInfo;

class PlayerInfoTest : public ::testing::Test {
protected:
    // Must stay above the engine, whose initialiser reads this path. It also outlives the engine
    // on destruction.
    support::TempDir dir;
    engine::testing::TestEngine test{{.dataPath = (dir.Path() / "data").string()}};

    // Runs before a test body creates components, so they start with the temporary path and the
    // fixed identifier "device-1" in place of the machine's own.
    void SetUp() override {
        test->App().SetPersistentDataPath((dir.Path() / "data").string());
        test->App().SetDeviceIdOverride("device-1");
    }
    engine::PreferenceStore& Prefs() { return test->Prefs(); }
    // Creates the platform checker first and the player second, but steps no frame. Tests that
    // depend on first-frame work call Step themselves.
    PlayerInfo& Start() {
        test.CreateObject("platform").AddComponent<framework::PlatformChecker>();
        return test.CreateObject("player").AddComponent<PlayerInfo>();
    }
};

TEST_F(PlayerInfoTest, AFreshInstallStoresTheDeviceIdentifierAndRemindsOfNothing) {
    PlayerInfo& info = Start();
    test.Step();
    EXPECT_EQ(Prefs().GetString("DeviceID"), "device-1");
    EXPECT_TRUE(test.Logs().Contains("Created Device ID: device-1"));
    // The double space is where the empty player ID stands; the class code after it is empty too.
    EXPECT_TRUE(test.Logs().Contains("Player ID:  Class Code: "));
    // The object must move to the persistent scene in order to outlast a scene change.
    EXPECT_EQ(info.Object().GetScene(), &test->Scenes().PersistentScene());
    // Brackets the reminder's delay: silent after 0.25 s, present after a further 0.1 s, so it
    // fires between 0.25 s and 0.35 s after the first frame.
    test.StepSeconds(0.25f);
    EXPECT_FALSE(test.Logs().Contains("No Player ID or Class Code"));
    test.StepSeconds(0.1f);
    EXPECT_TRUE(test.Logs().Contains("No Player ID or Class Code"));
}

// A mismatch is reported as an error but does not overwrite the stored identifier, so "old-device"
// is still there after start-up.
TEST_F(PlayerInfoTest, AStoredDeviceIdIsKeptWhetherOrNotItMatches) {
    struct Case {
        const char* stored;
        const char* expectedLog;
        engine::LogLevel level;
    } cases[] = {
        {"device-1", "Device ID: device-1", engine::LogLevel::Info},
        {"old-device", "CorvelBase Error: Device ID has changed. This should not be possible.", engine::LogLevel::Error},
    };
    for (const Case& c : cases) {
        engine::testing::TestEngine local;
        local->App().SetDeviceIdOverride("device-1");
        local->Prefs().SetString("DeviceID", c.stored);
        local.CreateObject("player").AddComponent<PlayerInfo>();
        local.Step();
        EXPECT_EQ(local->Prefs().GetString("DeviceID"), c.stored);
        EXPECT_TRUE(local.Logs().Contains(c.level, c.expectedLog)) << c.stored;
        EXPECT_FALSE(local.Logs().Contains("Created Device ID"));
    }
}

// Runs without a PlayerInfo object, which shows that the getters need only the store. GetSplitTest
// falls back to "-" when the key is absent, but a stored empty string comes back as it is.
TEST_F(PlayerInfoTest, GettersReadTheStoreWithTheirAbsentValues) {
    EXPECT_EQ(PlayerInfo::GetPlayerID(), "");
    EXPECT_EQ(PlayerInfo::GetClassCode(), "");
    EXPECT_EQ(PlayerInfo::GetDeviceID(), "");
    EXPECT_EQ(PlayerInfo::GetSplitTest(), "-");
    EXPECT_EQ(PlayerInfo::GetGameID(), "");
    Prefs().SetString("SplitTest", "");
    EXPECT_EQ(PlayerInfo::GetSplitTest(), "");
    // The game ID comes from the DataController, not from the store, and is empty until one
    // exists.
    auto& hub = test.CreateObject("hub").AddComponent<framework::DataController>();
    hub.GAME_ID = "G7";
    EXPECT_EQ(PlayerInfo::GetGameID(), "G7");
}

TEST_F(PlayerInfoTest, SettersStoreTheValueAndTheLocalDate) {
    // Stored dates have no seconds, so a value parses to the start of its minute: a date set at
    // 14:07:42 reads back as 14:07:00, earlier than the moment of the call. The minute of slack
    // absorbs that.
    const auto before = std::chrono::system_clock::now() - std::chrono::minutes(1);
    PlayerInfo::SetClassCode("ABC123");
    PlayerInfo::SetStudentID("sam");
    EXPECT_EQ(Prefs().GetString("ClassCode"), "ABC123");
    EXPECT_EQ(Prefs().GetString("Player_ID"), "sam");
    for (const char* key : {"ClassDate", "Player_Date"}) {
        const std::string date = Prefs().GetString(key);
        EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2})"))) << date;
        auto parsed = framework::LocalTime::ParseExact(date, PlayerInfo::YMD_TIME_FORMAT);
        ASSERT_TRUE(parsed);
        EXPECT_GE(*parsed, before);
    }
}

// The fourth row separates empty from absent: a stored empty name still gets a "Name:" line, while
// a missing code gives "No Portal Code".
TEST_F(PlayerInfoTest, TheReminderNamesWhatIsStored) {
    struct Case {
        const char* name;
        const char* code;
        const char* toast;
    } cases[] = {
        {"sam", "ABC", "Toast: Name: <b><color=yellow>sam</color></b>\nPortal Code: <b><color=yellow>ABC</color></b>"},
        {"sam", nullptr, "Toast: Name: <b><color=yellow>sam</color></b>\nNo Portal Code"},
        {nullptr, "ABC", "Toast: Portal Code: <b><color=yellow>ABC</color></b>\nNo Name"},
        {"", nullptr, "Toast: Name: <b><color=yellow></color></b>\nNo Portal Code"},
    };
    PlayerInfo& info = Start();
    for (const Case& c : cases) {
        // One PlayerInfo serves the whole table, so the store and the log are emptied between rows
        // to keep an earlier name or toast from matching.
        Prefs().DeleteAll();
        if (c.name) Prefs().SetString("Player_ID", c.name);
        if (c.code) Prefs().SetString("ClassCode", c.code);
        test.Logs().Clear();
        info.InfoReminder();
        EXPECT_TRUE(test.Logs().Contains(c.toast)) << c.toast << "\n" << test.Logs().Joined();
    }
}

// One differing value is enough: the name matches but "XYZ" is not "ABC", so nothing is shown.
// Once both agree, the same call produces the toast.
TEST_F(PlayerInfoTest, APrefillThatDiffersSuppressesTheReminder) {
    PlayerInfo& info = Start();
    Prefs().SetString("Player_ID", "sam");
    Prefs().SetString("ClassCode", "ABC");
    framework::PlatformChecker::instance->prefillName = "sam";
    framework::PlatformChecker::instance->prefillClass = "XYZ";
    info.InfoReminder();
    EXPECT_FALSE(test.Logs().Contains("Toast:"));
    framework::PlatformChecker::instance->prefillClass = "ABC";
    info.InfoReminder();
    EXPECT_TRUE(test.Logs().Contains("Toast: Name:"));
}

TEST_F(PlayerInfoTest, ASecondIdentityRemovesItselfAndTheFirstStays) {
    PlayerInfo& first = Start();
    engine::SceneObject& second = test.CreateObject("player2");
    second.AddComponent<PlayerInfo>();
    // The reference turns false when the object is destroyed. The plain reference above must not
    // be used after the step.
    engine::Ref<engine::SceneObject> secondRef(second);
    test.Step();
    EXPECT_EQ(PlayerInfo::player.Get(), &first);
    // The whole scene object goes, not just the duplicate component, and the duplicate writes no
    // device identifier of its own.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(test.Logs().Count("Created Device ID"), 1u);
}

TEST_F(PlayerInfoTest, ANicknameCannotPointTheSaveFileOutsideTheDataFolder) {
    namespace fs = std::filesystem;
    PlayerInfo& info = Start();
    const fs::path data = dir.Path() / "data";
    // Sits one level above the data folder, exactly where "../victim" plus ".dat" would lead if
    // the nickname were joined to the path unchanged.
    std::ofstream(dir.Path() / "victim.dat") << "keep";
    for (const char* nickname : {"../victim", "..", "a/../../victim", "..\\victim"}) {
        Prefs().SetString("Player_ID", nickname);
        info.SetSavePath();
        // The parent must equal the data folder itself, so a subfolder made from a slash in the
        // nickname fails as well.
        EXPECT_EQ(fs::path(info.GetSavePath()).parent_path(), data) << nickname;
        std::ofstream(info.GetSavePath()) << "mine";
        info.DeleteCurrentUserData();
        EXPECT_FALSE(fs::exists(info.GetSavePath())) << nickname;
    }
    EXPECT_TRUE(fs::exists(dir.Path() / "victim.dat"));

    // Sets the path directly, going around SetSavePath, to show that DeleteCurrentUserData checks
    // the location again before it removes a file.
    info.saveFilePath = (dir.Path() / "victim.dat").string();
    info.DeleteCurrentUserData();
    EXPECT_TRUE(fs::exists(dir.Path() / "victim.dat"));
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error, "Refused to delete a save file outside the data folder."));
}

// Two situations give the same message: no save path set yet, and a path set to "sam.dat" with no
// such file. Hence the count of 2.
TEST_F(PlayerInfoTest, DeletingWithoutASaveFileOnlyLogs) {
    PlayerInfo& info = Start();
    info.DeleteCurrentUserData();
    Prefs().SetString("Player_ID", "sam");
    info.SetSavePath();
    EXPECT_EQ(info.GetSavePath(), (dir.Path() / "data" / "sam.dat").string());
    info.DeleteCurrentUserData();
    EXPECT_EQ(test.Logs().Count("User does not have save data or playerID has not been set"), 2u);
}

TEST_F(PlayerInfoTest, DeletePreferencesClearsTheDeviceIdTooAndTheNextStartMakesItAgain) {
    Start();
    test.Step();
    PlayerInfo::player->DeletePreferences();
    EXPECT_FALSE(Prefs().HasKey("DeviceID"));
    // Called directly in place of a restart. The override from SetUp is still active, so the same
    // "device-1" is stored again.
    PlayerInfo::player->SetUpUniqueDeviceID();
    EXPECT_EQ(Prefs().GetString("DeviceID"), "device-1");
}

// No frame is stepped, so the platform must be known as soon as the component is added.
TEST(PlatformChecker, TheDeviceBuildIsKnownFromCreationWithoutAPrefill) {
    engine::testing::TestEngine test;
    auto& checker = test.CreateObject("platform").AddComponent<framework::PlatformChecker>();
    EXPECT_EQ(checker.currentPlatform, framework::Platform::NotWebGL);
    EXPECT_EQ(static_cast<int>(framework::Platform::NotWebGL), 8);
    EXPECT_FALSE(framework::PlatformChecker::HasPrefill());
}

TEST(LocalTime, FormatsAndParsesThePatternsExactly) {
    const auto parsed = framework::LocalTime::ParseExact("2024/03/05 14:07", "yyyy/MM/dd HH:mm");
    ASSERT_TRUE(parsed);
    // The parsed pattern has no seconds or fraction, so both come out as zero in the longer
    // format.
    EXPECT_EQ(framework::LocalTime::Format(*parsed, "MM/dd/yyyy HH:mm:ss.fff"), "03/05/2024 14:07:00.000");
    EXPECT_EQ(framework::LocalTime::Format(*parsed, "yyyy/MM/dd HH:mm"), "2024/03/05 14:07");
    // Parsing is strict about width, trailing characters and the calendar: a one-digit month, an
    // extra space, month 13 and 31 February are refused, not adjusted.
    for (const char* bad : {"2024/3/05 14:07", "2024/03/05 14:07 ", "2024/13/05 14:07", "2024/02/31 10:00", "", "x"})
        EXPECT_FALSE(framework::LocalTime::ParseExact(bad, "yyyy/MM/dd HH:mm")) << bad;
}

}  // namespace
