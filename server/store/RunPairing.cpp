/*
 * Decides whether two envelopes describe one run. Partner puts the candidates through SameRun and
 * keeps the nearest in time; SameRun compares identity, then entry time, then the optional
 * first-trial values, where a missing value counts as agreement. LockKey has to treat players as
 * SameRun does: envelopes that may match must get the same key, or their writers would not wait
 * for each other.
 */
#include "server/store/RunPairing.h"

#include "server/store/EntryTime.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace server {

namespace {

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so that the leap day comes last. For 1970-01-01 the year
    // becomes 1969, era 4, yearOfEra 369 and dayOfYear 306; dayOfEra is then 135080, and 4 *
    // 146097 + 135080 - 719468 is 0.
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// The tolerance is at least 0.001 and grows with the first value: 0.5 for a time of 500.
bool Close(const std::optional<double>& a, const std::optional<double>& b) {
    // Both come from the same float; the text of one may have been rounded to 7 digits.
    return !a || !b || std::fabs(*a - *b) <= 0.001 * std::max(1.0, std::fabs(*a));
}

template <class T>
bool Agree(const std::optional<T>& a, const std::optional<T>& b) {
    return !a || !b || *a == *b;
}

}  // namespace

std::int64_t RunPairing::EntryMilliseconds(const std::string& entryTime) {
    const auto t = EntryTime::Parse(entryTime);
    if (!t) return 0;
    const std::int64_t days = DaysFromCivil(t->year, t->month, t->day);
    // The added 1 keeps 0 free for unreadable text: 1970-01-01 00:00:00.000 gives 1. It cancels
    // out when two times are subtracted.
    return ((days * 24 + t->hour) * 60 + t->minute) * 60'000 + t->second * 1000 + t->milli + 1;
}

bool RunPairing::IsRandomGuid(const std::string& playerID) {
    if (playerID.size() != 36) return false;
    for (std::size_t i = 0; i < playerID.size(); ++i) {
        const char c = playerID[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) {
            return false;
        }
    }
    return true;
}

std::int64_t RunPairing::LockKey(std::int64_t classId, const std::string& playerID) {
    // The two envelopes of one run carry different GUIDs, so all random GUIDs are replaced by one
    // common text and share a key per class.
    const std::string who = IsRandomGuid(playerID) ? "" : playerID;
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (char c : who) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    hash ^= static_cast<std::uint64_t>(classId) * 0x9e3779b97f4a7c15ull;
    // The shift clears the top bit, so the key is not negative as a signed number.
    return static_cast<std::int64_t>(hash >> 1);
}

bool RunPairing::SameRun(const RunRecord& arriving, const RunRecord& stored) {
    if (arriving.classId != stored.classId || arriving.kind != stored.kind || arriving.gameID != stored.gameID) {
        return false;
    }
    const bool bothGuids = IsRandomGuid(arriving.playerID) && IsRandomGuid(stored.playerID);
    if (arriving.playerID != stored.playerID && !bothGuids) return false;
    const std::int64_t a = EntryMilliseconds(arriving.entryTime);
    const std::int64_t b = EntryMilliseconds(stored.entryTime);
    // Entry times exactly 10,000 ms apart still match; 10,001 ms apart do not.
    if (a == 0 || b == 0 || std::llabs(a - b) > WINDOW_MS) return false;
    // The older envelope of an implicit association test run has no kind of run; the game-data
    // envelope's is the gender number, so it is only compared for the other two experiments.
    if (arriving.kind != ExperimentKind::Iat && !arriving.testType.empty() && !stored.testType.empty() &&
        arriving.testType != stored.testType) {
        return false;
    }
    return Close(arriving.responseTime, stored.responseTime) && Agree(arriving.hasTarget, stored.hasTarget) &&
           Agree(arriving.playerResponse, stored.playerResponse) && Agree(arriving.numTargets, stored.numTargets) &&
           Agree(arriving.isWord, stored.isWord) && Agree(arriving.wordOrder, stored.wordOrder) &&
           Agree(arriving.match, stored.match) && Agree(arriving.correct, stored.correct);
}

std::optional<RunRecord> RunPairing::Partner(const RunRecord& arriving, const std::vector<RunRecord>& candidates) {
    const std::int64_t at = EntryMilliseconds(arriving.entryTime);
    std::optional<RunRecord> best;
    std::int64_t bestDistance = 0;
    for (const RunRecord& candidate : candidates) {
        if (!SameRun(arriving, candidate)) continue;
        const std::int64_t distance = std::llabs(EntryMilliseconds(candidate.entryTime) - at);
        // Strictly less, so of two equally near candidates the one earlier in the list stays.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace server
