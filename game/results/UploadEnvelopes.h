// The texts of a run's two upload envelopes that this game adds to the framework's builders: the
// older envelope's game-data string (the run record), and the current game-data envelope, whose
// game data is a nested object written by the JSON formatter.
#pragma once

#include "wire/ExperimentData.h"
#include "wire/GameData.h"

#include <string>

namespace game {

// What the current envelope says about the player and the device.
struct UploadIdentity {
    std::string playerID;
    std::string entryTime;
    std::string classCode;
    std::string gameID;
    std::string splitTest;
    std::string deviceID;
};

class UploadEnvelopes {
public:
    // The run record without its kind of run for an implicit association test run, with it for
    // the other two.
    static std::string OldGameData(const ExperimentData& run, bool iatRun);
    // playerID is sent as given: the caller has already replaced "na" or "" by a GUID.
    static std::string CleanEnvelope(const UploadIdentity& identity, GameData gameData);
};

}  // namespace game
