// The records of the class-register service: the request (who joins which class for which game)
// and its answer.
#pragma once

#include "engine/serial/EngineJson.h"

#include <string>

namespace framework {

struct CodeAuthentication {
    std::string playerID;
    std::string gameID;
    std::string classID;

    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("gameID", gameID);
        v("classID", classID);
    }

    std::string SaveToString() const { return engine::serial::EngineJson::Write(*this); }
};

struct ClassResponse {
    bool success = false;
    std::string error;

    template <class V>
    void Fields(V& v) {
        v("success", success);
        v("error", error);
    }
};

// The answer of our own class server to a code it knows: the two fields above, and beside them the
// class's name, which the app shows when it is there (another register leaves it out).
struct ClassJoinedAnswer {
    bool success = false;
    std::string error;
    std::string className;

    template <class V>
    void Fields(V& v) {
        v("success", success);
        v("error", error);
        v("className", className);
    }
};

}  // namespace framework
