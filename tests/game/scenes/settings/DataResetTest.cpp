// The data reset from the settings: every participant reports ready, the store is wiped except the
// device ID, the entries are emptied and the app starts again at onboarding, with the saved designs
// kept. A participant that never gets ready calls the reset off after 10 s with nothing deleted, and
// a build without an entry still resets.
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "framework/identity/ClassCodeHandler.h"
#include "framework/identity/StudentIDHandler.h"
#include "framework/settings/CorvelSettingsPanel.h"
#include "game/results/PersistentData.h"
#include "game/scenes/menu/MenuBoards.h"
#include "game/search/saved/SavedExperimentsFile.h"
#include "tests/game/scenes/AppSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using fixture::AppSession;
using framework::CorvelSettingsPanel;

// Runs the data reset inside a whole app session over a store that an earlier session filled.
// Student writes the keys and the designs file, AtTheMenu opens a second session on the same
// folder and waits for the menu, and each test then starts the reset by button, by ResetPrefsCall
// or by calling ResetPrefs directly. What follows is judged from the store, the log and the
// panels. The keys listed here are those that must be gone after a wipe, so DeviceID is left out
// and checked by itself.
const char* const KEPT_KEYS[] = {"ClassCode", "ClassDate", "Player_ID", "Player_Date", "SplitTest", "StartupComplete",
                                 "Pattern", "Stroop", "Iat", "MusicVolume", "SoundVolume", "Music", "Sound",
                                 "GraphicsMode"};

// A student with everything stored: entries, settings, a run in each history, and a saved design.
void Student(const std::filesystem::path& data) {
    // The session is a local, so it has ended before AtTheMenu opens the same folder. What the
    // second session sees has therefore come from the store.
    AppSession first(data);
    engine::PreferenceStore& prefs = first.Engine().Prefs();
    prefs.SetInt("StartupComplete", 1);
    prefs.SetString("ClassCode", "ABC123");
    prefs.SetString("ClassDate", "2026/12/01 09:00");
    prefs.SetString("Player_ID", "sam");
    prefs.SetString("Player_Date", "2026/12/01 09:01");
    prefs.SetString("SplitTest", "B");
    // Neither volume is 1, the value expected for the music after the reset, so an untouched key
    // cannot pass for a fresh one.
    prefs.SetFloat("MusicVolume", 0.3f);
    prefs.SetFloat("SoundVolume", 0.6f);
    prefs.SetInt("Music", 0);
    prefs.SetInt("Sound", 1);
    prefs.SetInt("GraphicsMode", 0);
    // One run in each history makes the lists non-empty, which gives the later checks for empty
    // lists something to prove.
    for (const char* history : {"Pattern", "Stroop", "Iat"})
        prefs.SetString(history, R"({"myList":[{"playerID":"sam"}]})");
    // The text need not be a real designs file, as the test only compares its bytes. The temporary
    // stream closes at the end of the statement, so the file is complete before the next session
    // starts.
    std::ofstream(data / game::SavedExperimentsFile::FILE_NAME, std::ios::binary) << "designs";
}

// Gives an empty string when the file cannot be opened, so a deleted designs file fails the
// comparison instead of throwing.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DataReset : public ::testing::Test {
protected:
    support::TempDir data;

    // Uses EXPECT for the wait because ASSERT needs a function that returns void. If the menu does
    // not come up, the failure is recorded and the session is still returned.
    std::unique_ptr<AppSession> AtTheMenu() {
        Student(data.Path());
        auto app = std::make_unique<AppSession>(data.Path());
        EXPECT_TRUE(app->WaitFor([&] { return app->ActiveScene() == "Menu"; }));
        app->Seconds(0.5f);
        return app;
    }
    // Reads the instance at each call, so the tests keep no reference to a panel across the
    // restart.
    static CorvelSettingsPanel& Panel() { return *CorvelSettingsPanel::instance; }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }
};

TEST_F(DataReset, OnlyTheDeviceIdStaysTheHistoriesStartEmptyTheDesignsStayAndOnboardingRunsAgain) {
    auto app = AtTheMenu();
    const std::string deviceID = app->Engine().Prefs().GetString("DeviceID");
    ASSERT_EQ(deviceID, "device-under-test");
    // Without this check, a history that had never loaded would also look empty at the end.
    ASSERT_FALSE(game::PersistentData::instance->patternWrapper.myList.empty());
    // What the store holds right after the wipe, before the restart makes new keys.
    std::map<std::string, bool> afterWipe;
    // The handler fills the map, and the wait below takes a map with entries as the sign that the
    // wipe is done. It holds references to locals of the test, so it is disconnected as soon as
    // that wait is over.
    auto probe = CorvelSettingsPanel::DeleteSaveDataEvent.Connect([&] {
        for (const char* key : KEPT_KEYS) afterWipe[key] = app->Engine().Prefs().HasKey(key);
        // This entry holds a comparison, not mere presence: a new ID under the same key would give
        // false.
        afterWipe["DeviceID"] = app->Engine().Prefs().GetString("DeviceID") == deviceID;
    });

    app->Tap("settingsButton");
    app->Seconds(0.3f);
    app->Tap("optionsButton");
    app->Tap("resetRow/resetButton");
    EXPECT_TRUE(Shown(Panel().resetPanel));
    app->Tap("confirmResetButton");
    EXPECT_TRUE(app->Test().Logs().Contains("Preparing to reset"));
    EXPECT_TRUE(app->Test().Logs().Contains("1 ready checks"));
    EXPECT_TRUE(Shown(Panel().loadingPanel)) << "the loading cover shows while the protocol runs";
    ASSERT_TRUE(app->WaitFor([&] { return !afterWipe.empty(); }));
    probe.Disconnect();
    EXPECT_TRUE(app->Test().Logs().Contains("Settings Panel is ready"));
    EXPECT_TRUE(app->Test().Logs().Contains("1 scripts are ready"));
    EXPECT_TRUE(afterWipe["DeviceID"]);
    for (const char* key : KEPT_KEYS) EXPECT_FALSE(afterWipe[key]) << key << " survived the reset";

    ASSERT_TRUE(app->WaitFor([&] { return app->Shown("classQuestion"); })) << "the next start runs onboarding";
    EXPECT_EQ(app->ActiveScene(), "StartUp");
    EXPECT_EQ(app->Engine().Prefs().GetString("DeviceID"), deviceID);
    EXPECT_FALSE(app->Engine().Prefs().HasKey("ClassCode"));
    // The history of the new run, as the menu makes it, reads the wiped store.
    game::scenes::EnsureResultsHistory();
    ASSERT_TRUE(game::PersistentData::instance);
    EXPECT_TRUE(game::PersistentData::instance->patternWrapper.myList.empty());
    EXPECT_TRUE(game::PersistentData::instance->stroopWrapper.myList.empty());
    EXPECT_TRUE(game::PersistentData::instance->iatWrapper.myList.empty());
    EXPECT_EQ(FileText(data.Path() / game::SavedExperimentsFile::FILE_NAME), "designs");
    EXPECT_TRUE(Panel().IsPerformanceTestRunning()) << "the graphics are decided afresh";
    // The default of -1 separates a stored 1 from a missing key.
    EXPECT_EQ(app->Engine().Prefs().GetFloat("MusicVolume", -1), 1);
    EXPECT_EQ(Panel().musicSlider->Value(), 1);
}

TEST_F(DataReset, AnEmptyDeviceIdIsNotWrittenBack) {
    auto app = AtTheMenu();
    // The key is removed first, so that the reset finds no ID to carry over. HasKey is used
    // afterwards because GetString could not tell a missing key from an empty one.
    app->Engine().Prefs().DeleteKey("DeviceID");
    Panel().ResetPrefs();
    EXPECT_FALSE(app->Engine().Prefs().HasKey("DeviceID"));
    EXPECT_FALSE(app->Engine().Prefs().HasKey("Player_ID"));
}

TEST_F(DataReset, AParticipantThatNeverGetsReadyCallsTheResetOffAfterTenSecondsWithNothingDeleted) {
    auto app = AtTheMenu();
    // Joins the one check that is already in the list and can never pass, so only the time limit
    // can end the wait.
    Panel().readinessChecks.push_back(std::make_shared<std::function<bool()>>([] { return false; }));
    Panel().ShowSettings();
    CorvelSettingsPanel::ResetPrefsCall();
    // Stops just short of the 10 s limit. The 0.4 s below brings the total to 10.2 s, so the two
    // groups of checks lie on either side of it.
    app->Seconds(9.8f);
    EXPECT_TRUE(Shown(Panel().loadingPanel));
    EXPECT_FALSE(app->Test().Logs().Contains("scripts are ready"));
    app->Seconds(0.4f);
    EXPECT_TRUE(app->Test().Logs().Contains(engine::LogLevel::Error, "The data reset was called off"));
    EXPECT_FALSE(Shown(Panel().loadingPanel));
    EXPECT_TRUE(Shown(Panel().resetFailedPanel)) << "the student is told that the reset did not run";
    EXPECT_EQ(app->Engine().Prefs().GetString("ClassCode"), "ABC123");
    EXPECT_EQ(app->Engine().Prefs().GetString("Player_ID"), "sam");
    EXPECT_FALSE(game::PersistentData::instance->patternWrapper.myList.empty());
    // One more second shows that no late restart follows the calling off.
    app->Seconds(1);
    EXPECT_EQ(app->ActiveScene(), "Menu");

    // Once the blocker is gone, the next try goes through.
    app->Tap("resetFailedPanel/card/okButton");
    EXPECT_FALSE(Shown(Panel().resetFailedPanel));
    // Keeps the first check and drops the one added above.
    Panel().readinessChecks.resize(1);
    CorvelSettingsPanel::ResetPrefsCall();
    ASSERT_TRUE(app->WaitFor([&] { return app->Shown("classQuestion"); }));
    EXPECT_FALSE(app->Engine().Prefs().HasKey("ClassCode"));
}

TEST_F(DataReset, ABuildWithoutTheNicknameOrClassCodeEntryStillResetsAndRestarts) {
    auto app = AtTheMenu();
    engine::Destroy(framework::StudentIDHandler::instance.Get());
    engine::Destroy(framework::ClassCodeHandler::instance.Get());
    // The step lets the destruction take effect before the instance is tested for null.
    app->Test().Step();
    ASSERT_FALSE(framework::StudentIDHandler::instance);
    CorvelSettingsPanel::ResetPrefsCall();
    ASSERT_TRUE(app->WaitFor([&] { return app->Shown("classQuestion"); }));
    EXPECT_TRUE(app->Test().Logs().Contains("Reset: no nickname entry in this build"));
    EXPECT_TRUE(app->Test().Logs().Contains("Reset: no class-code entry in this build"));
    EXPECT_EQ(app->Engine().Prefs().GetString("DeviceID"), "device-under-test");
    EXPECT_FALSE(app->Engine().Prefs().HasKey("Player_ID"));
}

}  // namespace
