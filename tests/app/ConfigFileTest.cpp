/*
 * Checks how settings are read from TOML, how environment variables override the keys, and how the
 * result is installed in an engine. Text written in a test goes through Parse, whose second
 * argument is the file name that errors quote; Load is used where the environment or a file on
 * disk matters. The environment and the current settings belong to the whole process, so tests
 * that change them put them back.
 */
#include "app/ConfigFile.h"

#include "engine/net/NetworkReachability.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestEngine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using app::ConfigFile;

// Sets or clears an environment variable for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    // Without a value when the variable was unset, which differs from set to an empty text: the
    // destructor removes the variable in the first case and restores the empty text in the second.
    std::optional<std::string> previous;
};

TEST(ConfigFile, TheDefaultConfigHoldsTheDeploymentDefaults) {
    // Keys set in the shell that runs the tests would win over the file, so both variables are
    // cleared first.
    ScopedEnv api(ConfigFile::API_KEY_VARIABLE, nullptr);
    ScopedEnv filter(ConfigFile::FILTER_KEY_VARIABLE, nullptr);
    const auto result = ConfigFile::Load(std::string(MINDLAB_ASSETS_DIR) + "/../config/mindlab.toml");
    ASSERT_TRUE(result.ok) << result.error;
    const auto& s = result.settings;
    EXPECT_EQ(s.game.id, "G7");
    EXPECT_EQ(s.game.name, "mindlab");
    EXPECT_EQ(s.services.classRegisterUrl, "http://127.0.0.1:8787/dev/class/register");
    EXPECT_EQ(s.GameDataUrl(), "http://127.0.0.1:8787/game-data");
    EXPECT_EQ(s.StudentStatusUrl(), "http://127.0.0.1:8787/student-status");
    EXPECT_EQ(s.OldGameDataUrl(), "http://127.0.0.1:8787/gameData/add");
    EXPECT_EQ(s.LanguageFilterUrl(), "http://127.0.0.1:8787/services/rest/");
    // Only the lengths of the two keys are checked, so replacing a key by one of equal length does
    // not break the test.
    EXPECT_EQ(s.services.apiKey.size(), 40u);
    EXPECT_EQ(s.services.languageFilterKey.size(), 32u);
    EXPECT_EQ(s.device.reachability, "");
}

TEST(ConfigFile, KeysMissingFromTheFileKeepTheirDefaults) {
    const auto result =
        ConfigFile::Parse("[game]\nid = \"G9\"\n[services]\ngame_data_host = \"http://h:1/\"\n", "t");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.settings.game.id, "G9");
    EXPECT_EQ(result.settings.game.name, "mindlab");
    // The host was given with a slash at its end, and the joined address still has a single one.
    EXPECT_EQ(result.settings.GameDataUrl(), "http://h:1/game-data");
    EXPECT_EQ(result.settings.OldGameDataUrl(), "http://127.0.0.1:8787/gameData/add");
}

TEST(ConfigFile, BadFilesAreRefusedWithTheFileAndKeyNamed) {
    // Each text breaks one rule: a number where a text belongs, a number where a table belongs, an
    // unknown choice, broken syntax, which is reported with its line number, and a value one byte
    // over the limit of 4096.
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {"[game]\nid = 7\n", "t.toml: [game] id must be a text"},
        {"game = 3\n", "t.toml: game must be a table"},
        {"[device]\nreachability = \"wifi\"\n", "[device] reachability must be"},
        {"[services\n", "t.toml:1:"},
        {"[game]\nname = \"" + std::string(4097, 'n') + "\"\n",
         "t.toml: [game] name is 4097 bytes long; a value may have at most 4096 bytes."},
    };
    for (const Case& c : cases) {
        const auto result = ConfigFile::Parse(c.text, "t.toml");
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

// Pairs with the 4097-byte case above: together they fix the limit to the byte.
TEST(ConfigFile, AValueOfExactlyFourKilobytesIsTaken) {
    const auto result = ConfigFile::Parse("[game]\nname = \"" + std::string(4096, 'n') + "\"\n", "t.toml");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.settings.game.name.size(), 4096u);
}

TEST(ConfigFile, AKeyIsNeverEchoedInAnError) {
    // The closing quote is missing, so the syntax error lies in the very line that holds the key,
    // where an error message could easily quote it.
    const auto result =
        ConfigFile::Parse("[services]\napi_key = \"Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E\n", "t");
    EXPECT_FALSE(result.ok);
    // Looks for the first eight characters, so a message with a shortened key fails too.
    EXPECT_EQ(result.error.find("Wq8PzNvR"), std::string::npos) << result.error;
}

TEST(ConfigFile, UnknownKeysAreIgnoredWithAWarningAndTheCloudTableIsRead) {
    // Must exist before Parse runs, or the warnings are missed.
    engine::LogCapture logs;
    const auto result = ConfigFile::Parse(
        "[game]\nnmae = \"x\"\n[cloud]\nidentity_pool_id = \"ap-southeast-2:p\"\nendpoint = "
        "\"https://id.test/\"\n"
        "pool = \"p\"\n",
        "t");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "unknown key [game] nmae"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "unknown key [cloud] pool"));
    EXPECT_EQ(result.settings.cloud.identityPoolId, "ap-southeast-2:p");
    EXPECT_EQ(result.settings.IdentityEndpoint(), "https://id.test/");
    // Settings that got no endpoint from a file fall back to the regional address.
    EXPECT_EQ(framework::GameSettings{}.IdentityEndpoint(),
              "https://cognito-identity.ap-southeast-2.amazonaws.com/");
}

TEST(ConfigFile, KeysFromTheEnvironmentWinOverTheFile) {
    support::TempDir dir;
    std::ofstream(dir.File("c.toml"))
        << "[services]\napi_key = \"fromfile\"\nlanguage_filter_key = \"filterfile\"\n";
    {
        ScopedEnv api(ConfigFile::API_KEY_VARIABLE, "fromenv");
        // An empty variable does not count as a key, so the one from the file stays.
        ScopedEnv filter(ConfigFile::FILTER_KEY_VARIABLE, "");
        const auto result = ConfigFile::Load(dir.File("c.toml").string());
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.settings.services.apiKey, "fromenv");
        EXPECT_EQ(result.settings.services.languageFilterKey, "filterfile");
    }
    EXPECT_FALSE(ConfigFile::Load(dir.File("missing.toml").string()).ok);
}

TEST(ConfigFile, ApplyInstallsTheSettingsAndTheDeviceOverrides) {
    engine::testing::TestEngine test;
    auto result =
        ConfigFile::Parse("[game]\nid = \"G5\"\n[device]\nid = \"dev-42\"\nreachability = \"none\"\n", "t");
    ASSERT_TRUE(result.ok);
    // A copy, since Apply replaces the settings of the whole process and the last line puts these
    // back.
    const framework::GameSettings before = framework::GameSettings::Current();
    ConfigFile::Apply(result.settings, test.Get());
    EXPECT_EQ(framework::GameSettings::Current().game.id, "G5");
    EXPECT_EQ(engine::Platform::DeviceUniqueIdentifier(test.Get()), "dev-42");
    EXPECT_EQ(engine::NetworkReachability::Of(test.Get()).Current(), engine::Reachability::NotReachable);
    framework::GameSettings::Install(before);
}

}  // namespace
