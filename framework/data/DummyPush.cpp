/*
 * Builds a small test upload in the old and in the current envelope, logs each text and posts it
 * to the address for its layout. PushTest runs PushTestOld first, so one call sends both. The old
 * envelope comes from the builders in AmazonUtilities, while the current one is formatted from the
 * structs here. Both posts run as frame tasks on this component.
 */
#include "framework/data/DummyPush.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonFormatter.h"
#include "framework/base/GameSettings.h"
#include "framework/base/LocalTime.h"
#include "framework/base/StoredIdentity.h"
#include "framework/data/AmazonUtilities.h"

namespace framework {

namespace {

struct TestGameData {
    std::string test = "test";
    template <class V>
    void Fields(V& v) {
        v("test", test);
    }
};

// The current envelope's layout (player part, then the service's table around it) with the test
// game data in it; the run envelopes of the game use the same field order.
struct TestPlayerDataClean {
    // The members are filled in by PushTest; Fields gives the key and place of each, so a change
    // there changes the posted layout.
    std::string playerID;
    std::string entryTime;
    std::string classCodeID;
    std::string splitTest;
    std::string deviceID;
    TestGameData gameData;
    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("entryTime", entryTime);
        v("classCodeID", classCodeID);
        v("splitTest", splitTest);
        v("deviceID", deviceID);
        v("gameData", gameData);
    }
};

struct TestPushDataClean {
    std::string table = "corvel_game_data";
    TestPlayerDataClean data;
    template <class V>
    void Fields(V& v) {
        v("table", table);
        v("data", data);
    }
};

}  // namespace

void DummyPush::OnCreate() {
    if (!testDataPusher) testDataPusher = this;
    // A later instance removes its whole scene object, not just this component, so nothing else
    // should share that object.
    if (testDataPusher.Get() != this) engine::Destroy(&Object());
}

void DummyPush::PushTestOld() {
    engine::Log::Info("Starting the old push");
    // The game data is turned into text first, since CreatePlayerData takes it as a string.
    const std::string gameData = engine::serial::EngineJson::Write(TestGameData{});
    const std::string text = AmazonUtilities::CreatePushData(AmazonUtilities::CreatePlayerData(gameData, true));
    engine::Log::Info("Old Push: " + text);
    StartTask(AmazonUtilities::PostJSON(GameSettings::Current().OldGameDataUrl(), text, true));
}

void DummyPush::PushTest() {
    PushTestOld();
    TestPushDataClean push;
    push.data.playerID = AmazonUtilities::UploadPlayerID(StoredIdentity::PlayerID());
    push.data.entryTime = LocalTime::FormatNow(AmazonUtilities::ENTRY_TIME_FORMAT);
    // The mark goes where a game identifier would follow the class code: a stored code of "AB12"
    // is sent as "AB12&TEST".
    push.data.classCodeID = StoredIdentity::ClassCode() + "&TEST";
    push.data.splitTest = StoredIdentity::SplitTest();
    push.data.deviceID = StoredIdentity::DeviceID();
    const std::string text = engine::serial::JsonFormatter::Format(push);
    engine::Log::Info("New Push: " + text);
    // Raised between the two posts: the old one has been started by now, the current one follows.
    AmazonUtilities::OnPushStartedEvent.Raise();
    StartTask(AmazonUtilities::PostJSON(GameSettings::Current().GameDataUrl(), text, false));
}

}  // namespace framework
