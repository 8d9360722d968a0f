/*
 * Writes a student's runs in two forms, a short line of counts and a full table. Each table row
 * joins a run with its IAT score row, looked up by the run's id; RunNames and TimeText supply the
 * wording. The rows keep the order of the vector given, so the caller decides which run comes
 * first.
 */
#include "server/dashboard/pages/RunList.h"

#include "server/dashboard/pages/HtmlText.h"
#include "server/dashboard/pages/RunNames.h"
#include "server/dashboard/pages/TimeText.h"

#include <fmt/format.h>

namespace server {
namespace {

// The trials a run's student answered: the IAT's come from its trial record (its older envelope
// carries only the result).
std::string Answered(const RunRecord& run, const IatScoreRow* iat) {
    if (run.kind != ExperimentKind::Iat) return std::to_string(run.trialCount);
    // A missing score row and a row without a trial record both give a dash, because zero would
    // claim that nothing was answered.
    if (!iat || !iat->hasTrialRecord) return "–";
    return std::to_string(iat->trialsAnswered);
}

}  // namespace

std::string RunList::Counts(const RosterStudent& student) {
    std::string text;
    // Adds one kind to the line and skips kinds without runs. The comma depends on text already
    // being there, so 12 searches, 0 Stroop and 1 IAT give "12 visual search, 1 IAT".
    const auto add = [&](ExperimentKind kind, const char* name) {
        // The kind's numeric value is the index, so runsByKind must have a place for each kind
        // asked for below.
        const int count = student.runsByKind[static_cast<std::size_t>(kind)];
        if (count == 0) return;
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {}", count, name);
    };
    add(ExperimentKind::VisualSearch, "visual search");
    add(ExperimentKind::Stroop, "Stroop");
    add(ExperimentKind::Iat, "IAT");
    add(ExperimentKind::Unknown, "other");
    return text.empty() ? "no runs yet" : text;
}

std::string RunList::Table(const std::vector<RunRecord>& runs, const std::unordered_map<RowId, IatScoreRow>& iat) {
    if (runs.empty()) return "<p class=\"empty\">No runs yet.</p>";
    std::string table =
        "<div class=\"scroll\"><table><thead><tr><th>When (student's clock)</th><th>What was run</th>"
        "<th class=\"number\">Trials answered</th><th class=\"number\">App's IAT score</th></tr></thead><tbody>";
    for (const RunRecord& run : runs) {
        const auto found = iat.find(run.id);
        // Points into the caller's map, which does not change during the loop. Null means the run
        // has no score row, which is normal for other experiments.
        const IatScoreRow* score = found == iat.end() ? nullptr : &found->second;
        table += "<tr><td>";
        HtmlText::AppendEscaped(table, TimeText::EntryShort(run.entryTime));
        table += "</td><td>";
        HtmlText::AppendEscaped(table, RunNames::Of(run, score ? score->variant : ""));
        table += "</td><td class=\"number\">";
        table += Answered(run, score);
        table += "</td><td class=\"number\">";
        // This score is the run's own and not taken from the score row, so it shows even when no
        // row was found. Other experiments leave the cell blank, while an IAT run without a score
        // says so.
        if (run.kind == ExperimentKind::Iat) table += run.dScore ? fmt::format("{:.2f}", *run.dScore) : "No score";
        table += "</td></tr>";
    }
    return table + "</tbody></table></div>";
}

}  // namespace server
