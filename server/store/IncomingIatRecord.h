// The trial record of one implicit association test run as the endpoint hands it to the store: the
// texts that pair it with its run's game-data envelope, the app's score and standard D with their
// flags, and the recorded trials. The same body posted again is stored once.
#pragma once

#include "server/store/StoreRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct IatTrialRecord {
    std::int32_t index = 0;   // answer order, from 0
    std::int32_t part = 0;    // 3, 4, 6 or 7
    std::string pattern;      // the part's side order, "MSciVsFArt", …
    std::string word;
    std::string category;     // the word's list: "science", "art", "male", …
    std::string side;         // "left" or "right"
    double responseTime = 0;  // milliseconds
    bool error = false;       // the first press was on the wrong side
};

struct IncomingIatRecord {
    RowId classId = 0;
    std::string body;
    std::string bodyHash;
    std::int64_t receivedAt = 0;
    // The same texts as the run's game-data envelope: this is how the two find each other.
    std::string playerID;
    std::string entryTime;
    std::string deviceID;
    std::string splitTest;
    std::string gameID;
    std::string variant;  // "science" or "career"
    std::int32_t gender = 0;
    std::string appScore;  // the app's score text as uploaded ("0.46", "NaN")
    std::optional<double> standardD;
    std::int32_t slowTrials = 0;
    std::int32_t fastTrials = 0;
    bool tooFast = false;
    std::vector<IatTrialRecord> trials;
};

struct StoredIatRecord {
    RowId recordId = 0;
    bool duplicate = false;
    std::optional<RowId> runId;  // the run it is paired with, once that has arrived
};

// A stored record as the downloads read it.
struct IatRecordRow {
    RowId recordId = 0;
    std::optional<RowId> runId;
    std::string playerID;
    std::string nickname;
    std::string splitTest;
    std::string entryTime;
    std::string variant;
    std::int32_t gender = 0;
    std::string appScore;
    std::optional<double> standardD;
    bool tooFast = false;
};

}  // namespace server
