#include "server/api/IatRecordReader.h"

#include "engine/serial/JsonReader.h"

#include <cmath>
#include <limits>
#include <set>

namespace server {
namespace {

using engine::serial::Error;
using engine::serial::Result;

constexpr double NO_VALUE = std::numeric_limits<double>::quiet_NaN();

struct WireTrial {
    int part = 0;
    std::string pattern;
    std::string word;
    std::string category;
    std::string side;
    double time = NO_VALUE;
    bool error = false;
    template <class V>
    void Fields(V& v) {
        v("part", part);
        v("pattern", pattern);
        v("word", word);
        v("category", category);
        v("side", side);
        v("time", time);
        v("error", error);
    }
};

struct WireRecord {
    std::string record;
    int version = 0;
    std::string playerID;
    std::string entryTime;
    std::string classCodeID;
    std::string splitTest;
    std::string deviceID;
    std::string variant;
    int gender = 0;
    std::string appScore;
    double standardD = NO_VALUE;  // null when the app could not work it out
    int slowTrials = 0;
    int fastTrials = 0;
    bool tooFast = false;
    std::vector<WireTrial> trials;
    template <class V>
    void Fields(V& v) {
        v("record", record);
        v("version", version);
        v("playerID", playerID);
        v("entryTime", entryTime);
        v("classCodeID", classCodeID);
        v("splitTest", splitTest);
        v("deviceID", deviceID);
        v("variant", variant);
        v("gender", gender);
        v("appScore", appScore);
        v("standardD", standardD);
        v("slowTrials", slowTrials);
        v("fastTrials", fastTrials);
        v("tooFast", tooFast);
        v("trials", trials);
    }
};

// A trial that names what the app records; the reason when it does not.
std::string TrialProblem(const WireTrial& trial) {
    static const std::set<int> PARTS = {3, 4, 6, 7};
    static const std::set<std::string> CATEGORIES = {"science", "art",       "male",   "female",
                                                     "maleNames", "femaleNames", "career", "family"};
    if (!PARTS.contains(trial.part)) return "a trial's part must be 3, 4, 6 or 7";
    if (!CATEGORIES.contains(trial.category)) return "a trial's category is not one of the word lists";
    if (trial.side != "left" && trial.side != "right") return "a trial's side must be \"left\" or \"right\"";
    if (!std::isfinite(trial.time) || trial.time < 0) return "a trial's time must be a number of milliseconds";
    return "";
}

}  // namespace

Result<ReadIatRecord> IatRecordReader::Read(std::string_view body) {
    auto wire = engine::serial::JsonReader::Read<WireRecord>(body);
    if (!wire) return Error{"not an IAT trial record: " + wire.ErrorMessage()};
    if (wire->record != RECORD) return Error{"the record must say \"iat-trials\""};
    if (wire->version != VERSION) return Error{"only version 1 of the IAT trial record is known"};
    const auto amp = wire->classCodeID.rfind('&');
    if (amp == std::string::npos || amp == 0) return Error{"classCodeID must be the class code, \"&\" and the game"};
    if (wire->playerID.empty() || wire->entryTime.empty()) return Error{"the record needs a player and an entry time"};
    if (wire->variant != "science" && wire->variant != "career") {
        return Error{"the variant must be \"science\" or \"career\""};
    }
    ReadIatRecord read;
    read.classCode = wire->classCodeID.substr(0, amp);
    IncomingIatRecord& record = read.record;
    record.body = std::string(body);
    record.gameID = wire->classCodeID.substr(amp + 1);
    record.playerID = wire->playerID;
    record.entryTime = wire->entryTime;
    record.deviceID = wire->deviceID;
    record.splitTest = wire->splitTest;
    record.variant = wire->variant;
    record.gender = wire->gender;
    record.appScore = wire->appScore;
    if (std::isfinite(wire->standardD)) record.standardD = wire->standardD;
    record.slowTrials = wire->slowTrials;
    record.fastTrials = wire->fastTrials;
    record.tooFast = wire->tooFast;
    for (std::size_t i = 0; i < wire->trials.size(); ++i) {
        const WireTrial& trial = wire->trials[i];
        if (const std::string problem = TrialProblem(trial); !problem.empty()) {
            return Error{problem + " (trial " + std::to_string(i) + ")"};
        }
        record.trials.push_back({static_cast<std::int32_t>(i), trial.part, trial.pattern, trial.word, trial.category,
                                 trial.side, trial.time, trial.error});
    }
    return read;
}

}  // namespace server
