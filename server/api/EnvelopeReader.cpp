/*
 * Turns the two forms of game-data body into one ReadEnvelope, refusing with a reason whatever
 * does not fit. Clean reads the body twice, first for the experiment and then into the record that
 * experiment calls for. Old unpacks JSON texts nested inside JSON texts and hands the innermost
 * ones, the trials, to a reader for the experiment. Both share the table check, the split of
 * classCodeID and the early return for a test push, and both fill the same RunRecord. The raw body
 * is kept beside the parsed fields.
 */
#include "server/api/EnvelopeReader.h"

#include "engine/serial/JsonReader.h"
#include "wire/IAFinalResult.h"
#include "wire/MyOldData.h"
#include "wire/PlayerData.h"
#include "wire/PushDataClean.h"
#include "wire/StroopTest.h"
#include "wire/Test.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace server {

namespace {

using engine::serial::Error;
using engine::serial::JsonReader;
using engine::serial::Result;

constexpr const char* TABLE = "corvel_game_data";
constexpr const char* TEST_GAME = "TEST";

// Only the experiment identifier of a game-data envelope, to choose the kind its game data holds.
struct ExperimentProbe {
    // The nesting mirrors the path data, gameData, experiment in the body; the names passed to v
    // are the JSON keys.
    struct Data {
        struct Game {
            std::string experiment;
            template <class V>
            void Fields(V& v) {
                v("experiment", experiment);
            }
        } gameData;
        template <class V>
        void Fields(V& v) {
            v("gameData", gameData);
        }
    } data;
    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};

// classCodeID is the class code, "&" and the game identifier; a class code may itself hold "&".
bool SplitClassCodeID(const std::string& classCodeID, ReadEnvelope& read) {
    // Splits at the last "&": "7B&2&TEST" gives the class code "7B&2" and the game "TEST", which
    // marks a test push. Text without "&", or with its only "&" in front, is refused because no
    // class code would be left. An empty game, as in "7B&", is accepted.
    const auto amp = classCodeID.rfind('&');
    if (amp == std::string::npos || amp == 0) return false;
    read.classCode = classCodeID.substr(0, amp);
    read.envelope.run.gameID = classCodeID.substr(amp + 1);
    read.testPush = read.envelope.run.gameID == TEST_GAME;
    return true;
}

// Puts what was being read before the reader's own reason, so that the 400 answer tells which
// layer of the body failed.
Error Unreadable(std::string_view what, const std::string& why) { return Error{std::string(what) + ": " + why}; }

// The D score as text, with "," taken for a decimal separator too. A run that ended without a score
// says "NaN" (or an infinity): it is read as a run with no score. Nullopt when it is no number.
std::optional<std::optional<double>> ParseDScore(std::string text) {
    // "0,45" becomes "0.45" and is read as 0.45. A text with both signs, such as "1,234.5",
    // becomes "1.234.5" and is refused below, since the number ends at the second point.
    std::replace(text.begin(), text.end(), ',', '.');
    // Without this test an empty text would pass as 0: strtod reads nothing, and its end pointer
    // then equals the end of the text.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The number must reach the end of the text: "1.2x" stops at the "x" and is refused.
    if (end != text.c_str() + text.size()) return std::nullopt;
    // The outer optional says whether the text could be read, the inner one whether there is a
    // score. Returning a plain nullopt here would empty the outer one and turn a run without a
    // score into a refused body.
    if (!std::isfinite(value)) return std::optional<double>{};
    return std::optional<double>{value};
}

void SetRunOf(RunRecord& run, const std::string& playerID, const std::string& entryTime, const std::string& splitTest) {
    run.playerID = playerID;
    run.entryTime = entryTime;
    run.splitTest = splitTest;
}

// Copies the game data of a clean envelope into the run, with one overload for each record the
// variant may hold. The operators can be const and still write, because run is a reference.
// std::visit needs an overload for every alternative, so a new record type must get one here, and
// so must std::monostate, for which there is nothing to copy.
struct CleanFields {
    RunRecord& run;
    void operator()(const std::monostate&) const {}
    void operator()(const game::MyPatternData& data) const {
        Common(data);
        run.responseTime = data.responseTime;
        run.pattern = data.pattern;
        run.hasTarget = data.hasTarget;
        run.playerResponse = data.playerResponse;
        run.numTargets = data.numTargets;
    }
    void operator()(const game::MyStroopData& data) const {
        Common(data);
        run.responseTime = data.responseTime;
        run.isWord = data.isWord;
        run.wordOrder = data.wordOrder;
        run.match = data.match;
        run.correct = data.correct;
    }
    void operator()(const game::MyIatData& data) const {
        Common(data);
        // A run without a score sends null, which reads back as NaN.
        if (std::isfinite(data.dScore)) run.dScore = data.dScore;
    }
    // The three fields that the pattern, Stroop and IAT records share; it is a template because it
    // relies only on their names.
    template <class D>
    void Common(const D& data) const {
        run.experiment = data.experiment;
        run.treatment = data.treatment;
        run.testType = data.testType;
    }
};

// Each trial is itself a JSON text. The first unreadable one refuses the whole run, and the
// message gives its position counted from 0. True only means that all trials were read; the trials
// themselves are appended to the envelope.
Result<bool> ReadSearchTrials(const std::vector<std::string>& trials, ReadEnvelope& read) {
    RunRecord& run = read.envelope.run;
    for (std::size_t i = 0; i < trials.size(); ++i) {
        auto test = JsonReader::Read<game::Test>(trials[i]);
        if (!test) return Unreadable("trial " + std::to_string(i) + " is not a visual search trial", test.ErrorMessage());
        SearchTrialRecord trial;
        trial.index = static_cast<std::int32_t>(i);
        trial.responseTime = test->responseTime;
        trial.pattern = std::string(engine::serial::EnumName(test->pattern));
        trial.hasTarget = test->hasTarget;
        trial.playerResponse = test->playerResponse;
        trial.numTargets = test->numTargets;
        // The run's own fields take the values of the first trial, so a run in this form also
        // fills the single-trial fields that a clean envelope sets. With no trials they stay as
        // they were.
        if (i == 0) {
            run.responseTime = trial.responseTime;
            run.pattern = trial.pattern;
            run.hasTarget = trial.hasTarget;
            run.playerResponse = trial.playerResponse;
            run.numTargets = trial.numTargets;
        }
        read.envelope.searchTrials.push_back(std::move(trial));
    }
    return true;
}

Result<bool> ReadStroopTrials(const std::vector<std::string>& trials, ReadEnvelope& read) {
    RunRecord& run = read.envelope.run;
    for (std::size_t i = 0; i < trials.size(); ++i) {
        auto test = JsonReader::Read<game::StroopTest>(trials[i]);
        if (!test) return Unreadable("trial " + std::to_string(i) + " is not a Stroop trial", test.ErrorMessage());
        // The values are matched to the members by position, so a change in the order of
        // StroopTrialRecord's members must be repeated here.
        StroopTrialRecord trial{0,           static_cast<std::int32_t>(i), test->responseTime,
                                test->isWord, test->wordOrder,             test->match,
                                test->correct, static_cast<std::int32_t>(test->testType)};
        if (i == 0) {
            run.responseTime = trial.responseTime;
            run.isWord = trial.isWord;
            run.wordOrder = trial.wordOrder;
            run.match = trial.match;
            run.correct = trial.correct;
        }
        read.envelope.stroopTrials.push_back(trial);
    }
    return true;
}

// An implicit association test puts one overall result where the other experiments list their
// trials, so an empty list is refused as well as a longer one.
Result<bool> ReadIatResult(const std::vector<std::string>& trials, ReadEnvelope& read) {
    if (trials.size() != 1) return Error{"an implicit association test run carries exactly one result"};
    auto result = JsonReader::Read<game::IAFinalResult>(trials[0]);
    if (!result) return Unreadable("the result is not an implicit association test result", result.ErrorMessage());
    read.envelope.run.gender = result->gender;
    const auto score = ParseDScore(result->DScore);
    if (!score) return Error{"the D score \"" + result->DScore + "\" is not a number"};
    // The value copied is itself optional: a score text of "NaN" leaves dScore empty, and the run
    // is still accepted.
    read.envelope.run.dScore = *score;
    return true;
}

}  // namespace

// The match is exact and case-sensitive: "e1" or an empty text gives Unknown, which both readers
// refuse unless the body is a test push.
ExperimentKind EnvelopeReader::KindOf(const std::string& experiment) {
    if (experiment == "E1") return ExperimentKind::VisualSearch;
    if (experiment == "E2") return ExperimentKind::Stroop;
    if (experiment == "E3" || experiment == "IAT") return ExperimentKind::Iat;
    return ExperimentKind::Unknown;
}

Result<ReadEnvelope> EnvelopeReader::Clean(std::string_view body) {
    ReadEnvelope read;
    read.envelope.kind = EnvelopeKind::Clean;
    read.envelope.body = std::string(body);
    // The game data can take several shapes, and the experiment named inside it decides which.
    // This first pass fetches that name alone, so that the right record is in place before the
    // full read.
    auto probe = JsonReader::Read<ExperimentProbe>(body);
    if (!probe) return Unreadable("not a game-data envelope", probe.ErrorMessage());

    game::PushDataClean push;
    const ExperimentKind kind = KindOf(probe->data.gameData.experiment);
    switch (kind) {
        // Puts an empty record of the right type into the variant, which the full read below then
        // fills. For an unknown experiment the variant is left as it was constructed.
        case ExperimentKind::VisualSearch: push.data.gameData = game::MyPatternData{}; break;
        case ExperimentKind::Stroop: push.data.gameData = game::MyStroopData{}; break;
        case ExperimentKind::Iat: push.data.gameData = game::MyIatData{}; break;
        case ExperimentKind::Unknown: break;
    }
    // Emptied before reading, so that the check of the table tests what the body says and not a
    // value the record started with.
    push.table.clear();
    if (auto status = JsonReader::ReadInto(body, push); !status) {
        return Unreadable("not a game-data envelope", status.ErrorMessage());
    }
    if (push.table != TABLE) return Error{"the table must be \"corvel_game_data\""};
    const game::PlayerDataClean& data = push.data;
    if (!SplitClassCodeID(data.classCodeID, read)) return Error{"classCodeID must be the class code, \"&\" and the game"};
    // Must come before the test for an unknown experiment, because a test push need not name one.
    // Only the class code, the game and the raw body are then set.
    if (read.testPush) return read;
    if (kind == ExperimentKind::Unknown) return Error{"the game data names no known experiment"};

    RunRecord& run = read.envelope.run;
    SetRunOf(run, data.playerID, data.entryTime, data.splitTest);
    run.deviceID = data.deviceID;
    run.kind = kind;
    std::visit(CleanFields{run}, data.gameData);
    return read;
}

// Each layer is a JSON text inside the one before it: the body holds data, data holds gameData,
// and gameData holds the trials as a list of texts. They are read in that order, and the first
// that fails ends the reading with a message naming it.
Result<ReadEnvelope> EnvelopeReader::Old(std::string_view body) {
    ReadEnvelope read;
    read.envelope.kind = EnvelopeKind::Old;
    read.envelope.body = std::string(body);
    framework::PushData push;
    push.table.clear();
    if (auto status = JsonReader::ReadInto(body, push); !status) {
        return Unreadable("not an older game-data envelope", status.ErrorMessage());
    }
    if (push.table != TABLE) return Error{"the table must be \"corvel_game_data\""};
    auto player = JsonReader::Read<framework::PlayerData>(push.data);
    if (!player) return Unreadable("data is not the player's JSON text", player.ErrorMessage());
    if (!SplitClassCodeID(player->classCodeID, read)) {
        return Error{"classCodeID must be the class code, \"&\" and the game"};
    }
    // The older envelope's game data of an implicit association test has no kind of run; reading it
    // as the fuller record leaves that empty.
    auto game = JsonReader::Read<game::MyOldData>(player->gameData);
    if (!game) return Unreadable("gameData is not the run's JSON text", game.ErrorMessage());
    // A test push returns before its trials are read, but its gameData must already have been
    // readable.
    if (read.testPush) return read;

    RunRecord& run = read.envelope.run;
    SetRunOf(run, player->playerID, player->entryTime, player->splitTest);
    run.kind = KindOf(game->experiment);
    run.experiment = game->experiment;
    run.treatment = game->treatment;
    run.testType = game->testType;
    run.trialCount = static_cast<std::int32_t>(game->trials.size());
    // Starts out as the error, so an unknown experiment, whose case assigns nothing, is refused by
    // the check after the switch.
    Result<bool> trials = Error{"the game data names no known experiment"};
    switch (run.kind) {
        case ExperimentKind::VisualSearch: trials = ReadSearchTrials(game->trials, read); break;
        case ExperimentKind::Stroop: trials = ReadStroopTrials(game->trials, read); break;
        case ExperimentKind::Iat: trials = ReadIatResult(game->trials, read); break;
        case ExperimentKind::Unknown: break;
    }
    // The trial readers return Result<bool>, so their error has to be wrapped again for this
    // method's own result type.
    if (!trials) return Error{trials.ErrorMessage()};
    return read;
}

}  // namespace server
