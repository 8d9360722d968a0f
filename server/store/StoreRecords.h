// The rows of the class server's store, as plain records: classes with their portal codes, the
// students who joined them, the runs the app posted (parsed fields beside both envelopes' raw
// bodies), the trials of visual search and Stroop runs, teachers, sign-in sessions and the words
// teachers added to the language filter. Times are UTC seconds since 1970 unless named otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

using RowId = std::int64_t;

// Which experiment a run belongs to, decided from its experiment identifier.
enum class ExperimentKind : std::int32_t { VisualSearch = 0, Stroop = 1, Iat = 2, Unknown = 3 };

struct ClassRecord {
    RowId id = 0;
    std::string code;  // the portal code, as the teacher created it; matched without regard to case
    std::string name;
    bool closed = false;  // a closed class takes no new students and no runs
    std::int64_t createdAt = 0;
    // The teacher who made it or was handed it; none for a class made before classes had owners.
    std::optional<RowId> ownerId;
};

struct StudentRecord {
    RowId id = 0;
    RowId classId = 0;
    std::string deviceID;  // from the join notice and the game-data envelope; "" until one names it
    std::string nickname;  // the nickname its runs are posted under; "" for the device's row without one
    std::string splitTest;  // the last split-test group seen ("-" when the app has none)
    std::int64_t firstSeen = 0;
    std::int64_t lastSeen = 0;
};

// How many runs of one kind a class holds under one student row (none: runs posted under a
// nickname no device row holds), player and group, the oldest first.
struct RunTally {
    std::optional<RowId> studentId;
    std::string playerID;
    std::string splitTest;
    ExperimentKind kind = ExperimentKind::Unknown;
    std::int64_t runs = 0;
};

// Whose runs a one-student list holds: the runs of the student row, and those posted under the
// nickname by a device no row holds.
struct RunOwner {
    std::optional<RowId> studentId;
    std::optional<std::string> nickname;
};

// One run: the two envelopes the app posts for it are paired into one row. Fields that only one
// envelope carries stay empty until it arrives; the per-experiment fields are those of the run's
// first trial (what the game-data envelope carries), empty for the other experiments.
struct RunRecord {
    RowId id = 0;
    RowId classId = 0;
    std::optional<RowId> studentId;
    std::string playerID;    // the nickname the run was posted under (or the app's random GUID)
    std::string deviceID;    // game-data envelope only
    std::string splitTest;
    std::string gameID;      // the part of classCodeID after the "&"
    std::string entryTime;   // as the app wrote it: local time "MM/dd/yyyy HH:mm:ss.fff"
    std::int64_t receivedAt = 0;
    ExperimentKind kind = ExperimentKind::Unknown;
    std::string experiment;  // "E1", "E2", "E3"/"IAT"
    std::string treatment;
    std::string testType;    // "Simple"/"Hard", a Stroop test type's name, an IAT gender number
    std::int32_t trialCount = 0;  // trials in the older envelope (0 until it arrives)

    // First-trial values of visual search and Stroop, from the game-data envelope.
    std::optional<double> responseTime;
    std::optional<std::string> pattern;       // "Alphanumeric" or "Shapes"
    std::optional<bool> hasTarget;
    std::optional<bool> playerResponse;
    std::optional<std::int32_t> numTargets;
    std::optional<bool> isWord;
    std::optional<std::int32_t> wordOrder;
    std::optional<std::int32_t> match;
    std::optional<std::int32_t> correct;
    // Implicit association test: the D score (game-data envelope) and gender (older envelope).
    std::optional<double> dScore;
    std::optional<std::int32_t> gender;

    // Raw request bodies; filled only when a query asks for them (RunBodies::Included).
    std::string oldBody;    // "/gameData/add"
    std::string cleanBody;  // "/game-data"
    bool hasOldBody = false;
    bool hasCleanBody = false;
};

// One visual search trial of a run, in answer order (index from 0).
struct SearchTrialRecord {
    RowId runId = 0;
    std::int32_t index = 0;
    double responseTime = 0;  // milliseconds
    std::string pattern;      // "Alphanumeric" or "Shapes"
    bool hasTarget = false;
    bool playerResponse = false;
    std::int32_t numTargets = 0;  // the set size: symbols shown
};

// One Stroop trial of a run, in answer order (index from 0).
struct StroopTrialRecord {
    RowId runId = 0;
    std::int32_t index = 0;
    double responseTime = 0;  // milliseconds
    bool isWord = false;      // true: the word task; false: the ink colour task
    std::int32_t wordOrder = 0;  // 1 upright, 0 upside down
    std::int32_t match = 0;      // 1 the word named its own ink
    std::int32_t correct = 0;    // 1 right answer
    std::int32_t testType = 0;   // 0 MatchesUSD, 1 MatchesRSU, 2 NotMatchUSD, 3 NotMatchRSU
};

struct TeacherRecord {
    RowId id = 0;
    std::string name;
    std::string passwordHash;  // libsodium's argon2id string, never the password
    bool isAdmin = false;      // sees every class and can hand one to another teacher
};

// What a deletion took away.
struct DeletedRows {
    std::int64_t runs = 0;
    std::int64_t students = 0;
};

// A signed-in teacher. The store keeps a hash of the cookie's token, never the token itself.
struct SessionRecord {
    std::string tokenHash;
    RowId teacherId = 0;
    std::string csrfToken;
    std::int64_t createdAt = 0;
    std::int64_t expiresAt = 0;
};

}  // namespace server
