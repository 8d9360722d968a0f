/*
 * Shows one student's runs, either as a full page or as the table alone. Html calls Table for its
 * middle part, so both ways give the same rows, and RunList does the actual work.
 */
#include "server/dashboard/pages/StudentRunsPage.h"

#include "server/dashboard/pages/GroupNames.h"
#include "server/dashboard/pages/HtmlText.h"
#include "server/dashboard/pages/RunList.h"

#include <fmt/format.h>

namespace server {

std::string StudentRunsPage::Html(const PageTeacher& teacher, const ClassRecord& record,
                                  const RosterStudent& student, const std::unordered_map<RowId, IatScoreRow>& iat) {
    const std::string base = fmt::format("/dashboard/classes/{}", record.id);
    // Used for the heading and the title, so neither is blank for a student without a nickname.
    const std::string nickname = student.nickname.empty() ? "(no nickname yet)" : student.nickname;
    std::string markup = "<p><a href=\"" + base + "#students\">Back to the class ";
    HtmlText::AppendEscaped(markup, record.name);
    markup += "</a></p><h1>";
    HtmlText::AppendEscaped(markup, nickname);
    markup += "</h1><p class=\"lead\">";
    HtmlText::AppendEscaped(markup, GroupNames::Label(student.group) + " · " + RunList::Counts(student));
    markup += "</p><div class=\"card\">";
    markup += Table(student, iat);
    markup += "</div>";
    // The delete link needs the student's id in its path, so a roster entry without an id gets no
    // link.
    if (student.studentId) {
        markup += fmt::format("<p><a class=\"button\" href=\"{}/students/{}/delete\">Delete this student's data…</a></p>",
                              base, *student.studentId);
    }
    // The title is passed unescaped because Document escapes it; doing it here too would show
    // "&amp;" for an ampersand.
    return HtmlPage::Document(nickname + " · " + record.name, teacher, markup);
}

std::string StudentRunsPage::Table(const RosterStudent& student, const std::unordered_map<RowId, IatScoreRow>& iat) {
    return RunList::Table(student.runs, iat);
}

}  // namespace server
