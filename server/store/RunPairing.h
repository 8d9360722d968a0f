// Which stored run an arriving envelope belongs to. The app posts each run twice, in two envelopes
// built in the same frame, and the two may arrive in either order: they are one run when class,
// game and experiment agree, the player agrees (or both are the random GUID the app sends for a
// player without a nickname, a new one per envelope), their entry times are within a few seconds,
// and their first-trial values agree where both carry them.
#pragma once

#include "server/store/IncomingEnvelope.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

class RunPairing {
public:
    // Two envelopes of one run are built in one frame; two runs of one student are minutes apart.
    static constexpr std::int64_t WINDOW_MS = 10'000;

    // "MM/dd/yyyy HH:mm:ss.fff" as milliseconds on a count that only serves to compare two times;
    // 0 when the text has another form (such a run is never paired).
    static std::int64_t EntryMilliseconds(const std::string& entryTime);
    // The 36-character lower-case hyphenated form the app gives a player without a nickname.
    static bool IsRandomGuid(const std::string& playerID);

    // The key writers of one player of a class take turns on: envelopes and trial records that may
    // pair share a class and a player, or are all the random GUIDs of players without a nickname.
    static std::int64_t LockKey(std::int64_t classId, const std::string& playerID);

    static bool SameRun(const RunRecord& arriving, const RunRecord& stored);
    // The stored run closest in time that SameRun accepts, if any.
    static std::optional<RunRecord> Partner(const RunRecord& arriving, const std::vector<RunRecord>& candidates);
};

}  // namespace server
