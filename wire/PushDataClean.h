// The current game-data envelope: the service's table name and the player part.
#pragma once

#include "wire/PlayerDataClean.h"

#include <string>

namespace game {

struct PushDataClean {
    std::string table = "corvel_game_data";
    PlayerDataClean data;

    template <class V>
    void Fields(V& v) {
        v("table", table);
        v("data", data);
    }
};

}  // namespace game
