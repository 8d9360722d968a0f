/*
 * Writes the downloads of one class: four tables and a dump of the stored upload bodies. A table
 * starts with the header row from CsvColumns, then the store walks the class's records and a
 * callback writes one row for each, handing the writer's state back to the walk. Finish ends all
 * five exports. Cells are matched to headings by position alone, so a callback must write one cell
 * for every column on every path, with an empty text where there is no value.
 */
#include "server/dashboard/csv/CsvExport.h"

#include "server/dashboard/csv/CsvColumns.h"
#include "server/dashboard/pages/ClassRoster.h"
#include "server/dashboard/pages/GroupNames.h"
#include "server/dashboard/pages/RunNames.h"
#include "server/dashboard/pages/TimeText.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <map>

namespace server {
namespace {

// The header goes through the same writer as the rows, so it must be written before the walk
// begins.
void Header(CsvWriter& csv, const CsvFile& file) {
    for (const CsvColumn& column : file.columns) csv.Text(column.name);
    csv.EndRow();
}

// A missing value becomes an empty cell, which keeps the later columns in place and can't be
// mistaken for a measured 0.
void OptionalNumber(CsvWriter& csv, const std::optional<double>& value) {
    if (value) {
        csv.Number(*value);
    } else {
        csv.Text("");
    }
}

// The columns every trial row starts with: which run and whose.
void RunOf(CsvWriter& csv, const ClassRecord& record, const std::optional<RowId>& runId, const std::string& nickname,
           const std::string& splitTest, const std::string& entryTime) {
    // IAT trials can be stored without a run, so the number may be missing; the search and Stroop
    // exports pass one for each row.
    if (runId) {
        csv.Integer(*runId);
    } else {
        csv.Text("");
    }
    csv.Text(record.code);
    csv.Text(nickname);
    csv.Text(GroupNames::Label(splitTest));
    csv.Text(TimeText::EntryIso(entryTime));
}

// The index counts from 0, so the first trial of a run is ruled out whatever its time. A time
// exactly at the limit still counts.
bool Typical(std::int32_t index, double responseTime) {
    return index != 0 && responseTime <= STRAY_TRIAL_MS;
}

// Flushes what the writer still holds, but only after a complete walk; a failed walk is passed on
// as it is.
Status Finish(Status walked, CsvWriter& csv) {
    if (!walked) return walked;
    csv.Flush();
    return {};
}

// Only this one stored name is reworded; any other pattern is shown as stored.
std::string SymbolsName(const std::string& pattern) {
    return pattern == "Alphanumeric" ? std::string("Letters and digits") : pattern;
}

std::string CategoryName(const std::string& category) {
    if (category == "maleNames") return "male names";
    if (category == "femaleNames") return "female names";
    return category;
}

// Parts 3 and 4 put male beside science (or career), parts 6 and 7 female.
std::string Pairing(std::int32_t part, const std::string& variant) {
    // Any variant other than career is labelled science.
    const std::string domain = variant == "career" ? "career" : "science";
    return (part == 3 || part == 4 ? "Male with " : "Female with ") + domain;
}

// An envelope as one JSON value on one line: the body as sent (a JSON text can hold a line break
// only as white space between its tokens, so a break becomes a space), or null. A stored body is
// always JSON, since it was read before it was kept; one that is not is written as a string.
void RawValue(std::string& line, bool present, const std::string& body) {
    if (!present) {
        line += "null";
        return;
    }
    if (!nlohmann::json::accept(body)) {
        // The replace handler matters: by default the library throws on bytes that are not valid
        // UTF-8, and here they become replacement characters instead.
        line += nlohmann::json(body).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    // Replaces character by character, so a carriage return with a line feed becomes two spaces.
    for (char c : body) line += c == '\n' || c == '\r' ? ' ' : c;
}

}  // namespace

// The IAT scores are read before the header is written, so if that fails the error is returned
// with nothing yet in the output.
Status CsvExport::Runs(ClassStore& store, const ClassRecord& record, CsvWriter& csv) {
    auto iatRuns = store.IatScores(record.id);
    if (!iatRuns) return Error{iatRuns.ErrorMessage()};
    std::map<RowId, IatScoreRow> iat;
    // Indexed by run so that the walk can look scores up; if a run had two score rows, the later
    // one would stay.
    for (const IatScoreRow& row : *iatRuns) iat[row.runId] = row;
    Header(csv, CsvColumns::Runs());
    Status walked = store.ForEachRun(record.id, RunBodies::Omitted, [&](const RunRecord& run) {
        const auto found = iat.find(run.id);
        // Null for a run without a score row, which each use below has to check. The pointer stays
        // good because the map is not changed during the walk.
        const IatScoreRow* score = found == iat.end() ? nullptr : &found->second;
        csv.Integer(run.id);
        csv.Text(record.code);
        csv.Text(run.playerID);
        csv.Text(run.deviceID);
        csv.Text(GroupNames::Label(run.splitTest));
        csv.Text(run.gameID);
        csv.Text(TimeText::EntryIso(run.entryTime));
        csv.Text(TimeText::UtcIso(run.receivedAt));
        csv.Text(ClassRoster::ExperimentName(run.kind));
        csv.Text(RunNames::Of(run, score ? score->variant : ""));
        // Other experiments carry their count on the run itself. An IAT run takes it from its
        // trial record, and without one the cell stays empty, since 0 would say that nothing was
        // answered.
        if (run.kind != ExperimentKind::Iat) {
            csv.Integer(run.trialCount);
        } else if (score && score->hasTrialRecord) {
            csv.Integer(score->trialsAnswered);
        } else {
            csv.Text("");
        }
        const bool isIat = run.kind == ExperimentKind::Iat;
        csv.Text(isIat ? RunNames::Gender(run.gender) : "");
        // The app sends its score as a float: written as one, it reads as the app wrote it.
        if (isIat && run.dScore) {
            csv.Number(static_cast<float>(*run.dScore));
        } else {
            csv.Text("");
        }
        if (isIat && run.dScore) {
            // Both ends of the range count as usable: 10 gives 1 and 10.5 gives 0. A run without a
            // score gets an empty cell, not 0.
            csv.Boolean(std::isfinite(*run.dScore) && std::fabs(*run.dScore) <= 10);
        } else {
            csv.Text("");
        }
        OptionalNumber(csv, score ? score->standardD : std::nullopt);
        // Without a trial record there is nothing to judge the speed by, so the cell is left empty
        // where a 0 would read as not too fast.
        if (score && score->hasTrialRecord) {
            csv.Boolean(score->tooFast);
        } else {
            csv.Text("");
        }
        csv.Boolean(run.hasOldBody);
        csv.Boolean(run.hasCleanBody);
        csv.EndRow();
        return csv.Ok();
    });
    return Finish(walked, csv);
}

Status CsvExport::SearchTrials(ClassStore& store, const ClassRecord& record, CsvWriter& csv) {
    Header(csv, CsvColumns::SearchTrials());
    Status walked =
        store.ForEachSearchTrial(record.id, [&](const RunRecord& run, const SearchTrialRecord& trial) {
            RunOf(csv, record, run.id, run.playerID, run.splitTest, run.entryTime);
            csv.Text(RunNames::Search(run.testType));
            // Stored positions start at 0 and the file's at 1.
            csv.Integer(trial.index + 1);
            csv.Integer(trial.numTargets);
            csv.Boolean(trial.hasTarget);
            csv.Boolean(trial.playerResponse);
            // Right means that the answer agrees with the display, so a correct "not there" counts
            // too: false and false give 1.
            csv.Boolean(trial.hasTarget == trial.playerResponse);
            csv.Number(static_cast<float>(trial.responseTime));
            csv.Text(SymbolsName(trial.pattern));
            csv.Boolean(Typical(trial.index, trial.responseTime));
            csv.EndRow();
            return csv.Ok();
        });
    return Finish(walked, csv);
}

Status CsvExport::StroopTrials(ClassStore& store, const ClassRecord& record, CsvWriter& csv) {
    Header(csv, CsvColumns::StroopTrials());
    Status walked =
        store.ForEachStroopTrial(record.id, [&](const RunRecord& run, const StroopTrialRecord& trial) {
            RunOf(csv, record, run.id, run.playerID, run.splitTest, run.entryTime);
            csv.Text(trial.isWord ? "Read the word" : "Name the ink");
            csv.Integer(trial.index + 1);
            // These three are stored as numbers, and only 1 counts as yes; any other value is
            // written as 0.
            csv.Boolean(trial.match == 1);
            csv.Boolean(trial.wordOrder == 1);
            csv.Boolean(trial.correct == 1);
            csv.Number(static_cast<float>(trial.responseTime));
            csv.Boolean(Typical(trial.index, trial.responseTime));
            csv.EndRow();
            return csv.Ok();
        });
    return Finish(walked, csv);
}

Status CsvExport::IatTrials(ClassStore& store, const ClassRecord& record, CsvWriter& csv) {
    Header(csv, CsvColumns::IatTrials());
    Status walked = store.ForEachIatTrial(record.id, [&](const IatRecordRow& run, const IatTrialRecord& trial) {
        RunOf(csv, record, run.runId, run.nickname, run.splitTest, run.entryTime);
        csv.Text(RunNames::Iat(run.variant));
        csv.Integer(trial.index + 1);
        csv.Integer(trial.part);
        csv.Text(Pairing(trial.part, run.variant));
        csv.Text(trial.word);
        csv.Text(CategoryName(trial.category));
        csv.Text(trial.side);
        csv.Number(static_cast<float>(trial.responseTime));
        csv.Boolean(trial.error);
        // Strictly over the limit, the exact opposite of the time test in Typical, but with no
        // exception for a run's first trial.
        csv.Boolean(trial.responseTime > STRAY_TRIAL_MS);
        OptionalNumber(csv, run.standardD);
        csv.Boolean(run.tooFast);
        csv.EndRow();
        return csv.Ok();
    });
    return Finish(walked, csv);
}

// Writes one JSON object per run and no header. Run 7 with only the older body {"a":1} gives
// {"run_id":7,"older_envelope":{"a":1},"game_data_envelope":null}.
Status CsvExport::RawEnvelopes(ClassStore& store, const ClassRecord& record, CsvWriter& out) {
    std::string line;
    Status walked = store.ForEachRun(record.id, RunBodies::Included, [&](const RunRecord& run) {
        // Assigning instead of appending clears the previous run's text, while the string keeps
        // its memory for the next one.
        line = "{\"run_id\":" + std::to_string(run.id) + ",\"older_envelope\":";
        RawValue(line, run.hasOldBody, run.oldBody);
        line += ",\"game_data_envelope\":";
        RawValue(line, run.hasCleanBody, run.cleanBody);
        line += "}";
        out.Raw(line);
        return out.Ok();
    });
    return Finish(walked, out);
}

// Drops whatever is not a letter or digit from the class code: AB-12 with runs and csv gives
// mindlab-AB12-runs.csv.
std::string CsvExport::FileName(const ClassRecord& record, std::string_view what, std::string_view extension) {
    std::string name = "mindlab-";
    // Read as unsigned because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (unsigned char c : record.code) {
        if (std::isalnum(c)) name += static_cast<char>(c);
    }
    return name + "-" + std::string(what) + "." + std::string(extension);
}

}  // namespace server
