// The player part of the current game-data envelope, with the game data as a nested object.
#pragma once

#include "wire/GameData.h"

#include <string>

namespace game {

struct PlayerDataClean {
    std::string playerID;
    std::string entryTime;
    std::string classCodeID;
    std::string splitTest;
    std::string deviceID;
    GameData gameData;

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

}  // namespace game
