#include "server/dashboard/pages/ClassPage.h"

#include "server/dashboard/charts/ClassCharts.h"
#include "server/dashboard/pages/HtmlText.h"

#include <fmt/format.h>

namespace server {
namespace {

std::string Plural(int count, const char* one, const char* many) {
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

std::string ChartCard(const std::string& group, const std::string& svg, const std::string& summary) {
    std::string card = "<figure class=\"chart-card\">" + svg + "<p><strong>";
    HtmlText::AppendEscaped(card, group);
    card += ":</strong> ";
    HtmlText::AppendEscaped(card, summary);
    return card + "</p></figure>";
}

template <class Groups, class Draw>
std::string ChartSection(const char* id, const char* title, const char* lead, const char* none,
                         const Groups& groups, Draw draw) {
    std::string section =
        fmt::format("<section id=\"{}\"><h2>{}</h2><p class=\"lead\">{}</p>", id, title, lead);
    if (groups.empty()) return section + fmt::format("<p class=\"empty\">{}</p></section>", none);
    section += "<div class=\"charts\">";
    for (const std::string& group : groups) section += draw(group);
    return section + "</div></section>";
}

}  // namespace

std::string ClassPage::Html(const PageTeacher& teacher, const ClassRecord& record,
                            const std::vector<RosterStudent>& roster, const ClassPicture& picture) {
    const std::string base = fmt::format("/dashboard/classes/{}", record.id);
    std::string markup = "<p><a href=\"/dashboard/classes\">Back to your classes</a></p><h1>";
    HtmlText::AppendEscaped(markup, record.name);
    markup += "</h1><p class=\"lead\">Portal code <span class=\"code\">";
    HtmlText::AppendEscaped(markup, record.code);
    markup += "</span> · ";
    markup +=
        record.closed ? "<span class=\"tag closed\">Closed</span>" : "<span class=\"tag open\">Open</span>";
    std::size_t runs = 0;
    for (const RosterStudent& student : roster) runs += student.runs.size();
    markup += fmt::format(" · {} · {}</p>", Plural(static_cast<int>(roster.size()), "student", "students"),
                          Plural(static_cast<int>(runs), "run", "runs"));
    markup +=
        "<div class=\"card downloads\"><h2 style=\"margin-top:0\">Downloads</h2><p>Spreadsheet files (CSV) "
        "of "
        "this class:</p><div class=\"actions\">"
        "<a class=\"button primary\" href=\"" +
        base +
        "/runs.csv\">Every run</a>"
        "<a class=\"button\" href=\"" +
        base +
        "/search-trials.csv\">Visual search trials</a>"
        "<a class=\"button\" href=\"" +
        base + "/stroop-trials.csv\">Stroop trials</a></div></div>";
    markup +=
        "<nav class=\"jump\" aria-label=\"On this page\"><a href=\"#search\">Visual search</a>"
        "<a href=\"#stroop\">Stroop</a><a href=\"#iat\">Implicit association test</a>"
        "<a href=\"#students\">Students</a></nav>";
    markup += Charts(picture);
    markup +=
        "<section id=\"students\"><h2>Students</h2><p class=\"lead\">Open a nickname to see that student's "
        "runs.</p><div class=\"card\">";
    markup += Students(base, roster);
    markup += "</div></section>";
    markup += "<p><a class=\"button\" href=\"" + base + "/delete\">Delete this class…</a></p>";
    return HtmlPage::Document(record.name, teacher, markup);
}

std::string ClassPage::Students(const std::string& base, const std::vector<RosterStudent>& roster) {
    if (roster.empty()) {
        return "<p class=\"empty\">No students yet. When a student types the portal code in the app, they "
               "show here.</p>";
    }
    std::string markup;
    for (const RosterStudent& student : roster) {
        markup += "<details class=\"student\"><summary><strong class=\"nickname\">";
        HtmlText::AppendEscaped(markup, student.nickname.empty() ? "(no nickname yet)" : student.nickname);
        markup += "</strong><span class=\"meta\">· group ";
        HtmlText::AppendEscaped(markup,
                                student.group.empty() || student.group == "-" ? "none" : student.group);
        markup += " · ";
        HtmlText::AppendEscaped(markup, RunCounts(student));
        markup += "</span></summary>";
        markup += RunTable(student.runs);
        if (student.studentId) {
            markup += fmt::format("<p><a class=\"button\" href=\"{}/students/{}/delete\">Delete this student's data…</a></p>",
                                  base, *student.studentId);
        }
        markup += "</details>";
    }
    return markup;
}

std::string ClassPage::RunTable(const std::vector<RunRecord>& runs) {
    if (runs.empty()) return "<p class=\"empty\">No runs yet.</p>";
    std::string table =
        "<table><thead><tr><th>When (student's clock)</th><th>Experiment</th><th>Kind of run</th>"
        "<th class=\"number\">Trials</th><th class=\"number\">D score</th></tr></thead><tbody>";
    for (const RunRecord& run : runs) {
        table += "<tr><td>";
        HtmlText::AppendEscaped(table, run.entryTime);
        table += "</td><td>";
        HtmlText::AppendEscaped(table, ClassRoster::ExperimentName(run.kind));
        table += "</td><td>";
        HtmlText::AppendEscaped(table, run.kind == ExperimentKind::Iat ? run.treatment : run.testType);
        table += fmt::format("</td><td class=\"number\">{}</td><td class=\"number\">{}</td></tr>",
                             run.trialCount, run.dScore ? fmt::format("{:.2f}", *run.dScore) : "");
    }
    return table + "</tbody></table>";
}

std::string ClassPage::Charts(const ClassPicture& picture) {
    std::string markup =
        ChartSection("search", "Visual search",
                     "Mean time to answer, by how many symbols were shown. A steeper line means each extra "
                     "symbol adds more searching. Only right answers count.",
                     "No visual search runs yet.", picture.SearchGroups(), [&](const std::string& group) {
                         const SearchSlopes& search = picture.Search(group);
                         return ChartCard(group, ClassCharts::SearchSvg(group, search),
                                          ClassCharts::SearchSummary(search));
                     });
    markup += ChartSection(
        "stroop", "Stroop",
        "Mean time to answer when the word names its own ink colour and when it names another colour, "
        "for upright and upside-down words. Only right answers count.",
        "No Stroop runs yet.", picture.StroopGroups(), [&](const std::string& group) {
            const StroopEffect& stroop = picture.Stroop(group);
            return ChartCard(group, ClassCharts::StroopSvg(group, stroop),
                             ClassCharts::StroopSummary(stroop));
        });
    markup += ChartSection(
        "iat", "Implicit association test",
        "How the class's D scores spread out. Near 0, the two pairings were sorted "
        "equally fast; the further from 0, the stronger the association the test measured.",
        "No implicit association test runs yet.", picture.IatGroups(), [&](const std::string& group) {
            const IatDistribution& iat = picture.Iat(group);
            return ChartCard(group, ClassCharts::IatSvg(group, iat), ClassCharts::IatSummary(iat));
        });
    return markup;
}

}  // namespace server
