/*
 * Reads one trial record into the form the store keeps, refusing the whole body at the first thing
 * that does not fit. It checks the record's name and version before it uses the other fields, then
 * splits the class code, copies the run's values and checks each trial as it is added.
 */
#include "server/api/IatRecordReader.h"

#include "engine/serial/JsonReader.h"
#include "wire/IatTrialsRecord.h"

#include <cmath>

namespace server {
namespace {

using engine::serial::EnumName;
using engine::serial::Error;
using engine::serial::Result;

// A trial that names what the app records; the reason when it does not. Its pattern, category
// and the variant are enumerations, so the reader has already refused any other name.
std::string TrialProblem(const game::IatTrialsRecord::Trial& trial) {
    // Part 5 lies between the accepted values but is refused like every other number.
    if (trial.part != 3 && trial.part != 4 && trial.part != 6 && trial.part != 7) return "a trial's part must be 3, 4, 6 or 7";
    if (trial.side != "left" && trial.side != "right") return "a trial's side must be \"left\" or \"right\"";
    // The test for a finite number is needed beside the comparison: NaN < 0 is false, so NaN would
    // pass as a time.
    if (!std::isfinite(trial.time) || trial.time < 0) return "a trial's time must be a number of milliseconds";
    return "";
}

}  // namespace

Result<ReadIatRecord> IatRecordReader::Read(std::string_view body) {
    auto wire = engine::serial::JsonReader::Read<game::IatTrialsRecord>(body);
    if (!wire) return Error{"not an IAT trial record: " + wire.ErrorMessage()};
    if (wire->record != game::IatTrialsRecord::RECORD) return Error{"the record must say \"iat-trials\""};
    if (wire->version != game::IatTrialsRecord::VERSION) return Error{"only version 1 of the IAT trial record is known"};
    // Cuts at the last "&", so "7B&2&IAT" gives the class code "7B&2" and the game "IAT".
    const auto amp = wire->classCodeID.rfind('&');
    if (amp == std::string::npos || amp == 0) return Error{"classCodeID must be the class code, \"&\" and the game"};
    if (wire->playerID.empty() || wire->entryTime.empty()) return Error{"the record needs a player and an entry time"};
    ReadIatRecord read;
    read.classCode = wire->classCodeID.substr(0, amp);
    IncomingIatRecord& record = read.record;
    record.body = std::string(body);
    record.gameID = wire->classCodeID.substr(amp + 1);
    record.playerID = wire->playerID;
    record.entryTime = wire->entryTime;
    record.deviceID = wire->deviceID;
    record.splitTest = wire->splitTest;
    // Enumerations are kept by name, as text, here and in the trials below.
    record.variant = std::string(EnumName(wire->variant));
    record.gender = wire->gender;
    record.appScore = wire->appScore;
    // A missing score and one that is not finite end the same way: standardD stays unset and the
    // record is accepted.
    if (wire->standardD && std::isfinite(*wire->standardD)) record.standardD = *wire->standardD;
    record.slowTrials = wire->slowTrials;
    record.fastTrials = wire->fastTrials;
    record.tooFast = wire->tooFast;
    // Trials keep the order of the body and are numbered from 0, in the record as in the error
    // message. An empty list passes and gives a record without trials.
    for (std::size_t i = 0; i < wire->trials.size(); ++i) {
        const auto& trial = wire->trials[i];
        if (const std::string problem = TrialProblem(trial); !problem.empty()) {
            return Error{problem + " (trial " + std::to_string(i) + ")"};
        }
        record.trials.push_back({static_cast<std::int32_t>(i), trial.part, std::string(EnumName(trial.pattern)),
                                 trial.word, std::string(EnumName(trial.category)), trial.side, trial.time,
                                 trial.error});
    }
    return read;
}

}  // namespace server
