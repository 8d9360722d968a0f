// The inner part of the older game-data envelope: who sent it, when, for which class and game,
// and the game data as a JSON text.
#pragma once

#include "wire/JsonObject.h"

#include <string>

namespace framework {

struct PlayerData : JsonObject<PlayerData> {
    std::string playerID;
    std::string entryTime;
    std::string classCodeID;
    std::string splitTest;
    std::string gameData;

    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("entryTime", entryTime);
        v("classCodeID", classCodeID);
        v("splitTest", splitTest);
        v("gameData", gameData);
    }
};

// The outer part of the older envelope: the service's table and the player part as a JSON text.
struct PushData : JsonObject<PushData> {
    std::string table = "corvel_game_data";
    std::string data;

    template <class V>
    void Fields(V& v) {
        v("table", table);
        v("data", data);
    }
};

// The notice that a student has joined a class.
struct ClassConnectedData : JsonObject<ClassConnectedData> {
    std::string status;
    std::string classCode;
    std::string gameID;
    std::string deviceID;

    template <class V>
    void Fields(V& v) {
        v("status", status);
        v("classCode", classCode);
        v("gameID", gameID);
        v("deviceID", deviceID);
    }
};

}  // namespace framework
