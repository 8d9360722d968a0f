// What every end-of-run test sets up beside its experiment's scene: the upload hub with its game
// ID, and a student who has joined class "ABC123" on a device with an ID. The class services are
// the test's own (fixture::Services, a real local server).
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "game/results/MyData.h"

#include <string>

namespace pipelinerig {

inline game::MyData& JoinClass(engine::testing::TestEngine& engine, const std::string& player,
                               const std::string& group) {
    game::MyData& hub = engine.CreateObject("MyDataController").AddComponent<game::MyData>();
    hub.GAME_ID = "G7";
    engine::PreferenceStore& prefs = engine->Prefs();
    prefs.SetString("ClassCode", "ABC123");
    prefs.SetString("Player_ID", player);
    prefs.SetString("SplitTest", group);
    prefs.SetString("DeviceID", "d41f0c6a9e");
    return hub;
}

}  // namespace pipelinerig
