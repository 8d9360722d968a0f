#include "server/dashboard/pages/ClassPage.h"

#include "server/dashboard/pages/ClassPictures.h"
#include "server/dashboard/pages/GroupNames.h"
#include "server/dashboard/pages/HtmlText.h"
#include "server/dashboard/pages/RunNames.h"
#include "server/play/QrCodeSvg.h"
#include "server/dashboard/pages/TimeText.h"

#include <fmt/format.h>

#include <algorithm>
#include <future>

namespace server {
namespace {

std::string Plural(long long count, const char* one, const char* many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

std::string RunCounts(const RosterStudent& student) {
    std::string text;
    const auto add = [&](ExperimentKind kind, const char* name) {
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

// The trials a run's student answered: the IAT's come from its trial record (its older envelope
// carries only the result).
std::string Answered(const RunRecord& run, const IatScoreRow* iat) {
    if (run.kind != ExperimentKind::Iat) return std::to_string(run.trialCount);
    if (!iat || !iat->hasTrialRecord) return "–";
    return std::to_string(iat->trialsAnswered);
}

}  // namespace

std::string ClassPage::Join(const ClassRecord& record, const PlayAddress& play) {
    if (play.url.empty()) return {};
    std::string markup = "<section class=\"join\" aria-labelledby=\"join-title\">";
    markup += QrCodeSvg(play.url, "QR code of " + play.url);
    markup += "<div><h2 id=\"join-title\">Join in a browser</h2><p>On a phone, tablet or laptop, scan the code or open <a href=\"";
    HtmlText::AppendEscaped(markup, play.url);
    markup += "\"><span class=\"code\">";
    HtmlText::AppendEscaped(markup, play.url);
    markup += "</span></a>, then type the portal code <span class=\"code\">";
    HtmlText::AppendEscaped(markup, record.code);
    markup += "</span>.</p>";
    if (!play.reachable) {
        markup += "<p class=\"warning\">This server listens only on this computer, so students' devices cannot reach "
                  "it yet. Start it with <code>--listen 0.0.0.0:8787</code> to let them in.</p>";
    }
    markup += "</div></section>";
    return markup;
}

std::string ClassPage::Html(const PageTeacher& teacher, const ClassRecord& record,
                            const std::vector<RosterStudent>& roster, const ClassPicture& picture,
                            const std::vector<IatScoreRow>& iatRuns, const std::string& message,
                            const PlayAddress& play) {
    std::size_t runs = 0;
    for (const RosterStudent& student : roster) runs += student.runs.size();
    // A district's class: the pictures are drawn while the students are written.
    auto pictures = std::async(runs < RUNS_PER_PART ? std::launch::deferred : std::launch::async, [&picture] {
        return ClassPictures::Search(picture) + ClassPictures::Stroop(picture) + ClassPictures::Iat(picture);
    });
    std::unordered_map<RowId, IatScoreRow> iat;
    iat.reserve(iatRuns.size());
    for (const IatScoreRow& row : iatRuns) iat[row.runId] = row;
    const std::string base = fmt::format("/dashboard/classes/{}", record.id);
    std::string markup = "<p><a href=\"/dashboard/classes\">Back to your classes</a></p><h1>";
    HtmlText::AppendEscaped(markup, record.name);
    markup += "</h1><p class=\"lead\">Portal code <span class=\"code\">";
    HtmlText::AppendEscaped(markup, record.code);
    markup += "</span> · ";
    markup +=
        record.closed ? "<span class=\"tag closed\">Closed</span>" : "<span class=\"tag open\">Open</span>";
    markup += fmt::format(" · {} · {}</p>", Plural(static_cast<long long>(roster.size()), "student", "students"),
                          Plural(static_cast<long long>(runs), "run", "runs"));
    if (!message.empty()) markup += HtmlPage::Message(message, false);
    markup += Join(record, play);
    markup += Downloads(base);
    markup +=
        "<nav class=\"jump\" aria-label=\"On this page\"><a href=\"#search\">Visual search</a>"
        "<a href=\"#stroop\">Stroop</a><a href=\"#iat\">Implicit association test</a>"
        "<a href=\"#students\">Students</a></nav>";
    markup += LeftOut(base, picture);
    markup += "<p class=\"groups\">";
    HtmlText::AppendEscaped(markup, GroupNames::GROUP_B_CHANGES);
    markup += "</p>";
    const std::string students = Students(base, roster, iat);
    markup += pictures.get();
    markup +=
        "<section id=\"students\"><h2>Students</h2><p class=\"lead\">Open a nickname to see that student's "
        "runs.</p><div class=\"card\">";
    markup += students;
    markup += "</div></section>";
    markup += "<p><a class=\"button\" href=\"" + base + "/delete\">Delete this class…</a></p>";
    return HtmlPage::Document(record.name, teacher, markup);
}

std::string ClassPage::Downloads(const std::string& base) {
    return "<div class=\"card downloads\"><h2 style=\"margin-top:0\">Downloads</h2><p>Spreadsheet files (CSV) "
           "of this class, with every trial (also those the pictures leave out).</p><div class=\"actions\">"
           "<a class=\"button primary\" href=\"" +
           base + "/runs.csv\">Every run</a><a class=\"button\" href=\"" + base +
           "/search-trials.csv\">Visual search trials</a><a class=\"button\" href=\"" + base +
           "/stroop-trials.csv\">Stroop trials</a><a class=\"button\" href=\"" + base +
           "/iat-trials.csv\">IAT trials</a><a class=\"button\" href=\"" + base +
           "/runs.jsonl\">Everything the app sent (JSON lines)</a><a class=\"button\" "
           "href=\"/dashboard/columns\">What every column means</a></div></div>";
}

std::string ClassPage::LeftOut(const std::string& base, const ClassPicture& picture) {
    if (picture.Selection() == TrialSelection::Every) {
        return fmt::format(
            "<p class=\"message left-out\">Every trial is counted in these pictures, also the first trial of "
            "every run and the trials over 10 seconds ({} visual search, {} Stroop).</p><p><a class=\"button\" "
            "href=\"{}\">Leave them out</a></p>",
            Plural(picture.SearchAtypical(), "trial", "trials"), Plural(picture.StroopAtypical(), "trial", "trials"),
            base);
    }
    return fmt::format(
        "<p class=\"message left-out\">Left out of these pictures: the first trial of every run (a warm-up: "
        "it often holds the time spent reading the instructions) and every trial over 10 seconds (the student "
        "looked away): {} of visual search and {} of Stroop.</p><p><a class=\"button\" href=\"{}?trials=all\">"
        "Count them in</a></p>",
        Plural(picture.SearchLeftOut(), "trial", "trials"), Plural(picture.StroopLeftOut(), "trial", "trials"), base);
}

std::string ClassPage::Students(const std::string& base, const std::vector<RosterStudent>& roster,
                                const std::unordered_map<RowId, IatScoreRow>& iat) {
    if (roster.empty()) {
        return "<p class=\"empty\">No students yet. When a student types the portal code in the app, they "
               "show here.</p>";
    }
    // A district's class lists many thousands of runs: its students are written in a few parts at
    // once, and the parts joined in order.
    std::size_t runs = 0;
    for (const RosterStudent& student : roster) runs += student.runs.size();
    const std::size_t parts = runs < RUNS_PER_PART ? 1 : std::min<std::size_t>(MAX_PARTS, roster.size());
    const std::size_t perPart = (roster.size() + parts - 1) / parts;
    std::vector<std::future<std::string>> written;
    for (std::size_t first = 0; first < roster.size(); first += perPart) {
        const std::size_t last = std::min(roster.size(), first + perPart);
        written.push_back(std::async(parts == 1 ? std::launch::deferred : std::launch::async,
                                     [&, first, last] { return StudentRange(base, roster, first, last, iat); }));
    }
    std::string markup;
    for (auto& part : written) markup += part.get();
    return markup;
}

std::string ClassPage::StudentRange(const std::string& base, const std::vector<RosterStudent>& roster,
                                    std::size_t first, std::size_t last,
                                    const std::unordered_map<RowId, IatScoreRow>& iat) {
    std::string markup;
    for (std::size_t i = first; i < last; ++i) {
        const RosterStudent& student = roster[i];
        markup += "<details class=\"student\"><summary><strong class=\"nickname\">";
        HtmlText::AppendEscaped(markup, student.nickname.empty() ? "(no nickname yet)" : student.nickname);
        markup += "</strong><span class=\"meta\">· ";
        HtmlText::AppendEscaped(markup, GroupNames::Label(student.group));
        markup += " · ";
        HtmlText::AppendEscaped(markup, RunCounts(student));
        markup += "</span></summary>";
        markup += RunTable(student.runs, iat);
        if (student.studentId) {
            markup += fmt::format("<p><a class=\"button\" href=\"{}/students/{}/delete\">Delete this student's data…</a></p>",
                                  base, *student.studentId);
        }
        markup += "</details>";
    }
    return markup;
}

std::string ClassPage::RunTable(const std::vector<RunRecord>& runs, const std::unordered_map<RowId, IatScoreRow>& iat) {
    if (runs.empty()) return "<p class=\"empty\">No runs yet.</p>";
    std::string table =
        "<div class=\"scroll\"><table><thead><tr><th>When (student's clock)</th><th>What was run</th>"
        "<th class=\"number\">Trials answered</th><th class=\"number\">App's IAT score</th></tr></thead><tbody>";
    for (const RunRecord& run : runs) {
        const auto found = iat.find(run.id);
        const IatScoreRow* score = found == iat.end() ? nullptr : &found->second;
        table += "<tr><td>";
        HtmlText::AppendEscaped(table, TimeText::EntryShort(run.entryTime));
        table += "</td><td>";
        HtmlText::AppendEscaped(table, RunNames::Of(run, score ? score->variant : ""));
        table += "</td><td class=\"number\">";
        table += Answered(run, score);
        table += "</td><td class=\"number\">";
        if (run.kind == ExperimentKind::Iat) table += run.dScore ? fmt::format("{:.2f}", *run.dScore) : "No score";
        table += "</td></tr>";
    }
    return table + "</tbody></table></div>";
}

}  // namespace server
