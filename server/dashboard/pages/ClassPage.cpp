/*
 * Builds the page of one class from its roster, its pictures and its IAT scores. Html first walks
 * the roster for the run total and for whether every student's runs are listed, then appends the
 * sections in page order and wraps them with HtmlPage::Document. Students writes one foldable
 * entry per student: with the runs inside when they are listed, otherwise with a link to them and
 * an address for the page's script. The links to this class's own pages start from the same
 * `base`, which has no trailing slash.
 */
#include "server/dashboard/pages/ClassPage.h"

#include "server/dashboard/pages/ClassPictures.h"
#include "server/dashboard/pages/GroupNames.h"
#include "server/dashboard/pages/HtmlText.h"
#include "server/dashboard/pages/RunList.h"
#include "server/play/QrCodeSvg.h"

#include <fmt/format.h>
#include <httplib.h>

namespace server {
namespace {

// Only a count of exactly 1 takes the singular, so zero gives "0 runs".
std::string Plural(long long count, const char* one, const char* many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

// Adds up the counts by kind rather than the run list, so it also works for a student whose runs
// are not listed.
int RunTotal(const RosterStudent& student) {
    int total = 0;
    for (int runs : student.runsByKind) total += runs;
    return total;
}

}  // namespace

// Returns nothing when there is no address to give, which drops the whole section from the page.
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
    // The code and address are still shown in this case; the warning only explains why other
    // devices cannot open them.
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
    // One student with unlisted runs is enough to make this false for the page, which then adds
    // the extra sentence and the script. An empty roster leaves it true.
    bool listed = true;
    for (const RosterStudent& student : roster) {
        runs += static_cast<std::size_t>(RunTotal(student));
        listed = listed && student.runsListed;
    }
    // Indexed by run id so that each run table can find its scores without searching the list. If
    // a run id came twice, the later row would win.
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
    // Plural takes a long long, hence the casts from the unsigned sizes.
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
    // Only the IAT section is told whether the runs are listed.
    markup += ClassPictures::Search(picture) + ClassPictures::Stroop(picture) + ClassPictures::Iat(picture, listed);
    markup +=
        "<section id=\"students\"><h2>Students</h2><p class=\"lead\">Open a nickname to see that student's "
        "runs.";
    if (!listed) markup += " This class has so many runs that a student's runs are loaded when you open them.";
    markup += "</p><div class=\"card\">";
    markup += Students(base, roster, iat);
    markup += "</div></section>";
    // Needed only when some student entry carries a data-runs address. With defer it runs after
    // the document has been parsed, so those entries exist by then.
    if (!listed) markup += "<script src=\"/dashboard/class-page.js\" defer></script>";
    markup += "<p><a class=\"button\" href=\"" + base + "/delete\">Delete this class…</a></p>";
    return HtmlPage::Document(record.name, teacher, markup);
}

// `base` is joined in without escaping, which holds because Html makes it from a fixed path and
// the record's id; text that someone typed must not be passed here.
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

// Shows the state of the pictures and a link to the opposite one. The plain page address leaves
// trials out, and ?trials=all counts them in. The two states read different counters: the Atypical
// ones while every trial is counted, the LeftOut ones otherwise.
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
    std::string markup;
    for (const RosterStudent& student : roster) {
        // For unlisted runs the tag is left open in the middle of its data-runs attribute, and the
        // block below writes the address and closes it. The two tests have to stay paired, or the
        // markup breaks.
        markup += student.runsListed ? "<details class=\"student\">" : "<details class=\"student\" data-runs=\"";
        if (!student.runsListed) {
            // The suffix can start with & because both forms of RunsAddress already contain a
            // question mark. The address is escaped as a whole since it goes into an attribute.
            HtmlText::AppendEscaped(markup, RunsAddress(base, student) + "&part=table");
            markup += "\">";
        }
        markup += "<summary><strong class=\"nickname\">";
        // A student may have no nickname yet; the fixed text keeps the summary line from being
        // blank.
        HtmlText::AppendEscaped(markup, student.nickname.empty() ? "(no nickname yet)" : student.nickname);
        markup += "</strong><span class=\"meta\">· ";
        HtmlText::AppendEscaped(markup, GroupNames::Label(student.group));
        markup += " · ";
        HtmlText::AppendEscaped(markup, RunList::Counts(student));
        markup += "</span></summary>";
        // The link stays in the entry even though the script can load the table, so the runs can
        // also be opened as a page of their own.
        markup += student.runsListed ? RunList::Table(student.runs, iat) : RunsLink(base, student);
        // The delete address is built on the student id, so an entry known only by its nickname
        // gets no button.
        if (student.studentId) {
            markup += fmt::format("<p><a class=\"button\" href=\"{}/students/{}/delete\">Delete this student's data…</a></p>",
                                  base, *student.studentId);
        }
        markup += "</details>";
    }
    return markup;
}

// Prefers the id and falls back to the nickname. With base /dashboard/classes/7 and id 12 it gives
// /dashboard/classes/7/student-runs?student=12. The nickname is query-encoded, because an & or a
// space in it would otherwise cut the value short or spoil the address.
std::string ClassPage::RunsAddress(const std::string& base, const RosterStudent& student) {
    if (student.studentId) return fmt::format("{}/student-runs?student={}", base, *student.studentId);
    return base + "/student-runs?nickname=" + httplib::detail::encode_query_param(student.nickname);
}

// Uses the counts alone, so no run has to be loaded to write the label: a total of 1 reads "Show
// the 1 run". A total of zero gives a sentence instead of a link to an empty page.
std::string ClassPage::RunsLink(const std::string& base, const RosterStudent& student) {
    const int runs = RunTotal(student);
    if (runs == 0) return "<p class=\"empty\">No runs yet.</p>";
    std::string markup = "<div class=\"runs-later\"><p><a class=\"button\" href=\"";
    HtmlText::AppendEscaped(markup, RunsAddress(base, student));
    markup += "\">";
    HtmlText::AppendEscaped(markup, fmt::format("Show the {}", Plural(runs, "run", "runs")));
    markup += "</a></p></div>";
    return markup;
}

}  // namespace server
