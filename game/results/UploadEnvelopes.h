// The texts of the two upload envelopes of a run: the older one, whose inner parts travel as
// escaped JSON strings, and the current game-data envelope, whose game data is a nested object
// written by the JSON formatter.
#pragma once

#include "game/results/ExperimentData.h"
#include "game/results/GameData.h"

#include <string>

namespace game {

// What the envelopes say about the player and the device, as the identity keys hold it.
struct UploadIdentity {
    std::string playerID;
    std::string classCode;
    std::string gameID;
    std::string splitTest;
    std::string deviceID;
};

class UploadEnvelopes {
public:
    static constexpr const char* TABLE = "corvel_game_data";

    // The older envelope's game-data string: the run record without its kind for an implicit
    // association test run, with it for the other two.
    static std::string OldGameData(const ExperimentData& run, bool iatRun);
    // The older envelope's inner part (a player record carrying the game-data text) and the whole
    // envelope around it.
    static std::string CreatePlayerData(const std::string& gameDataString, bool isTest, const UploadIdentity& identity,
                                        const std::string& entryTime);
    static std::string CreatePushData(const std::string& playerDataString);
    static std::string CleanEnvelope(const UploadIdentity& identity, GameData gameData, const std::string& entryTime);

    // A player ID of "na" or "" is sent as a fresh random GUID, so the service never files
    // runs of different players under one empty name.
    static std::string PlayerIdOrGuid(const std::string& playerID);
    // A random GUID in its 36-character lower-case hyphenated form.
    static std::string NewGuid();
    // The local time now as "MM/dd/yyyy HH:mm:ss.fff".
    static std::string EntryTimeNow();
};

}  // namespace game
