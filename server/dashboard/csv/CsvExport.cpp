#include "server/dashboard/csv/CsvExport.h"

#include "server/dashboard/pages/ClassRoster.h"

#include <array>
#include <cctype>
#include <ctime>

namespace server {
namespace {

template <class T>
void Optional(CsvWriter& csv, const std::optional<T>& value) {
    if (!value) {
        csv.Text("");
    } else if constexpr (std::is_same_v<T, bool>) {
        csv.Boolean(*value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        csv.Text(*value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // The app sends these as floats; written as floats they read as the app wrote them.
        csv.Number(static_cast<float>(*value));
    } else {
        csv.Integer(*value);
    }
}

void Header(CsvWriter& csv, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) csv.Text(name);
    csv.EndRow();
}

std::string UtcTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text.data();
}

// The columns every trial row starts with: which run and whose.
void RunColumns(CsvWriter& csv, const ClassRecord& record, const RunRecord& run) {
    csv.Integer(run.id);
    csv.Text(record.code);
    csv.Text(run.playerID);
    csv.Text(run.splitTest);
    csv.Text(run.entryTime);
}

// The name of a Stroop trial's test type, as the app's enumeration spells it.
std::string_view StroopTestTypeName(std::int32_t testType) {
    static constexpr std::string_view NAMES[] = {"MatchesUSD", "MatchesRSU", "NotMatchUSD", "NotMatchRSU"};
    if (testType < 0 || testType >= static_cast<std::int32_t>(std::size(NAMES))) return "";
    return NAMES[testType];
}

Status Finish(Status walked, CsvWriter& csv) {
    if (!walked) return walked;
    csv.Flush();
    return {};
}

}  // namespace

Status CsvExport::Runs(ClassStore& store, const ClassRecord& record, CsvWriter& csv) {
    Header(csv, {"run_id",
                 "portal_code",
                 "nickname",
                 "device_id",
                 "split_test",
                 "game_id",
                 "entry_time",
                 "received_at_utc",
                 "experiment_name",
                 "experiment",
                 "treatment",
                 "test_type",
                 "trials",
                 "first_response_time_ms",
                 "first_pattern",
                 "first_has_target",
                 "first_player_response",
                 "first_num_targets",
                 "first_is_word",
                 "first_word_order",
                 "first_match",
                 "first_correct",
                 "d_score",
                 "gender",
                 "older_envelope_received",
                 "game_data_envelope_received"});
    Status walked = store.ForEachRun(record.id, RunBodies::Omitted, [&](const RunRecord& run) {
        csv.Integer(run.id);
        csv.Text(record.code);
        csv.Text(run.playerID);
        csv.Text(run.deviceID);
        csv.Text(run.splitTest);
        csv.Text(run.gameID);
        csv.Text(run.entryTime);
        csv.Text(UtcTime(run.receivedAt));
        csv.Text(ClassRoster::ExperimentName(run.kind));
        csv.Text(run.experiment);
        csv.Text(run.treatment);
        csv.Text(run.testType);
        csv.Integer(run.trialCount);
        Optional(csv, run.responseTime);
        Optional(csv, run.pattern);
        Optional(csv, run.hasTarget);
        Optional(csv, run.playerResponse);
        Optional(csv, run.numTargets);
        Optional(csv, run.isWord);
        Optional(csv, run.wordOrder);
        Optional(csv, run.match);
        Optional(csv, run.correct);
        Optional(csv, run.dScore);
        Optional(csv, run.gender);
        csv.Boolean(run.hasOldBody);
        csv.Boolean(run.hasCleanBody);
        csv.EndRow();
        return csv.Ok();
    });
    return Finish(walked, csv);
}

Status CsvExport::SearchTrials(ClassStore& store, const ClassRecord& record, CsvWriter& csv) {
    Header(csv, {"run_id", "portal_code", "nickname", "split_test", "entry_time", "test_type", "trial",
                 "response_time_ms", "pattern", "has_target", "player_response", "correct", "set_size"});
    Status walked =
        store.ForEachSearchTrial(record.id, [&](const RunRecord& run, const SearchTrialRecord& trial) {
            RunColumns(csv, record, run);
            csv.Text(run.testType);
            csv.Integer(trial.index + 1);
            csv.Number(static_cast<float>(trial.responseTime));
            csv.Text(trial.pattern);
            csv.Boolean(trial.hasTarget);
            csv.Boolean(trial.playerResponse);
            csv.Boolean(trial.hasTarget == trial.playerResponse);
            csv.Integer(trial.numTargets);
            csv.EndRow();
            return csv.Ok();
        });
    return Finish(walked, csv);
}

Status CsvExport::StroopTrials(ClassStore& store, const ClassRecord& record, CsvWriter& csv) {
    Header(csv,
           {"run_id", "portal_code", "nickname", "split_test", "entry_time", "treatment", "run_test_type",
            "trial", "response_time_ms", "is_word", "upright", "match", "correct", "test_type"});
    Status walked =
        store.ForEachStroopTrial(record.id, [&](const RunRecord& run, const StroopTrialRecord& trial) {
            RunColumns(csv, record, run);
            csv.Text(run.treatment);
            csv.Text(run.testType);
            csv.Integer(trial.index + 1);
            csv.Number(static_cast<float>(trial.responseTime));
            csv.Boolean(trial.isWord);
            csv.Integer(trial.wordOrder);
            csv.Integer(trial.match);
            csv.Integer(trial.correct);
            csv.Text(StroopTestTypeName(trial.testType));
            csv.EndRow();
            return csv.Ok();
        });
    return Finish(walked, csv);
}

std::string CsvExport::FileName(const ClassRecord& record, std::string_view what) {
    std::string name = "mindlab-";
    for (unsigned char c : record.code) {
        if (std::isalnum(c)) name += static_cast<char>(c);
    }
    return name + "-" + std::string(what) + ".csv";
}

}  // namespace server
