/*
 * Builds the class list page by appending HTML to one string, which HtmlPage::Document wraps at
 * the end. Html writes the create form and then one ClassRow for each class; for an administrator,
 * ClassRow adds the OwnerCell. Class names, portal codes and teacher names go through
 * AppendEscaped, and each POST form carries the teacher's form token. DemoCard is built separately
 * and handed to Html as finished markup.
 */
#include "server/dashboard/pages/ClassListPage.h"

#include "server/dashboard/pages/HtmlText.h"

#include <fmt/format.h>

namespace server {
namespace {

// For an administrator: the class's teacher, chosen in the form that hands it to another.
std::string OwnerCell(const PageTeacher& teacher, const ClassRecord& record, const std::vector<TeacherRecord>& teachers) {
    std::string cell = "<td>";
    cell += "<form class=\"inline\" method=\"post\" action=\"" + fmt::format("/dashboard/classes/{}/hand-over", record.id) +
            "\">" + HtmlPage::FormTokenField(teacher.formToken) + "<select name=\"teacher\" aria-label=\"Teacher of ";
    // This lands inside an attribute, where an unescaped quote in the class name would end the
    // label early.
    HtmlText::AppendEscaped(cell, record.name);
    cell += "\">";
    // Without this option the browser would show the first teacher in the list as if the class
    // were already theirs.
    if (!record.ownerId) cell += "<option value=\"\" selected>(none yet)</option>";
    for (const TeacherRecord& candidate : teachers) {
        // The form sends the teacher's name rather than the id, so the handler of the hand-over
        // has to look the teacher up by name.
        cell += "<option value=\"";
        HtmlText::AppendEscaped(cell, candidate.name);
        // Both branches close the value attribute opened above. ownerId is tested before it is
        // read, so a class with no teacher marks no candidate as selected.
        cell += record.ownerId && candidate.id == *record.ownerId ? "\" selected>" : "\">";
        HtmlText::AppendEscaped(cell, candidate.name);
        cell += "</option>";
    }
    cell += "</select><button type=\"submit\">Hand over</button></form></td>";
    return cell;
}

// Writes six cells, or seven for an administrator, in the order of the headings in Html; a column
// added here needs its heading there too.
std::string ClassRow(const PageTeacher& teacher, const ClassRecord& record, const std::vector<TeacherRecord>& teachers) {
    const std::string base = fmt::format("/dashboard/classes/{}", record.id);
    std::string row = "<tr><td><a href=\"" + base + "\">";
    HtmlText::AppendEscaped(row, record.name);
    row += "</a></td><td class=\"code\">";
    HtmlText::AppendEscaped(row, record.code);
    row += record.closed ? "</td><td><span class=\"tag closed\">Closed</span></td>"
                         : "</td><td><span class=\"tag open\">Open</span></td>";
    // The maxlength of 80 repeats ClassForms::MAX_NAME by hand, so the two have to change
    // together.
    row += "<td><form class=\"inline\" method=\"post\" action=\"" + base + "/rename\">" +
           HtmlPage::FormTokenField(teacher.formToken) +
           "<input type=\"text\" name=\"name\" aria-label=\"New name\" required maxlength=\"80\" value=\"";
    HtmlText::AppendEscaped(row, record.name);
    row += "\"><button type=\"submit\">Rename</button></form></td><td>";
    // The closed flag picks both the address and the button text: an open class posts to /close, a
    // closed one to /reopen.
    row += "<form class=\"inline\" method=\"post\" action=\"" + base +
           (record.closed ? "/reopen" : "/close") + "\">" + HtmlPage::FormTokenField(teacher.formToken) +
           (record.closed ? "<button type=\"submit\">Reopen</button>"
                          : "<button type=\"submit\">Close</button>") +
           "</form></td><td><a class=\"button\" href=\"" + base + "/delete\">Delete…</a></td>";
    if (teacher.isAdmin) row += OwnerCell(teacher, record, teachers);
    return row + "</tr>";
}

}  // namespace

// Picks one of three endings for the card: instructions for the script, progress, or the button.
// Each return closes the card's div itself, so a new ending has to do so as well.
std::string ClassListPage::DemoCard(const PageTeacher& teacher, const DemoRunner* demo) {
    std::string card =
        "<div class=\"card\" id=\"demo\"><h2 style=\"margin-top:0\">A demo class</h2><p>See the lesson's pictures "
        "before the lesson: twelve simulated students run the app, each answering with the effects the "
        "textbooks describe plus a little noise, into a class named Demo.</p>";
    // The null test comes first, so a caller with no runner can pass nullptr and still get the
    // script instructions.
    if (!demo || !demo->Available()) {
        return card + "<p>On the computer that runs this server, run <code>scripts/demo-class</code> from the "
                      "mindlab folder while the server runs. It takes a minute or two.</p></div>";
    }
    const DemoClass::Progress progress = demo->Now();
    if (demo->Running()) {
        // Failed students count as finished here, so that the number can reach the total: 5 done
        // and 1 failed of 12 shows "6 of 12".
        return card + fmt::format("<p class=\"message\">Filling the demo class: {} of {} students done. Reload "
                                  "this page to see how far it is.</p></div>",
                                  progress.done + progress.failed, progress.students);
    }
    // Reached only when no fill is running, so this reports the last one; the form still follows,
    // and the teacher can start another.
    if (progress.failed > 0) {
        card += HtmlPage::Message(fmt::format("The last fill ended with {} of {} students unfinished: {}",
                                              progress.failed, progress.students, progress.lastProblem),
                                  true);
    }
    return card + "<form method=\"post\" action=\"/dashboard/demo-class\">" + HtmlPage::FormTokenField(teacher.formToken) +
           "<button type=\"submit\" class=\"primary\">Fill the demo class</button></form><p class=\"lead\" "
           "style=\"margin-top:8px\">Runs the app twelve times on this computer, which takes a minute or two; "
           "the class Demo is made if it is missing.</p></div>";
}

// Puts the page together in reading order: heading, message, create form, table, demo card. An
// empty `message` shows no box, and `error` matters only when there is a message.
std::string ClassListPage::Html(const PageTeacher& teacher, const std::vector<ClassRecord>& classes,
                                const std::vector<TeacherRecord>& teachers, const std::string& message, bool error,
                                const std::string& demoCard) {
    std::string markup = teacher.isAdmin ? "<h1>Every class</h1>" : "<h1>Your classes</h1>";
    markup +=
        "<p class=\"lead\">Students join a class by typing its portal code "
        "in the app. A closed class takes no new students and no new runs.</p>";
    if (!message.empty()) markup += HtmlPage::Message(message, error);
    // The name field is required but the code field is not, because ClassForms::Code answers an
    // empty code with a new one.
    markup +=
        "<div class=\"card\"><h2 style=\"margin-top:0\">Create a class</h2>"
        "<form method=\"post\" action=\"/dashboard/classes\">" +
        HtmlPage::FormTokenField(teacher.formToken) +
        "<div class=\"row\"><div><label for=\"class-name\">Class name</label>"
        "<input type=\"text\" id=\"class-name\" name=\"name\" required maxlength=\"80\" placeholder=\"Year 8 "
        "science\"></div>"
        "<div><label for=\"class-code\">Portal code (leave empty for a new one)</label>"
        "<input type=\"text\" id=\"class-code\" name=\"code\" maxlength=\"16\" placeholder=\"For example "
        "ABC123\"></div>"
        "<div style=\"flex:0 0 auto\"><button class=\"primary\" type=\"submit\">Create "
        "class</button></div></div>"
        "</form></div>";
    markup += "<div class=\"card\">";
    if (classes.empty()) {
        markup +=
            "<p class=\"empty\">No classes yet. Create one above and give its portal code to your "
            "students.</p>";
    } else {
        // The std::string wrappers are needed because the conditionals yield plain char pointers,
        // which + cannot join to a literal.
        markup +=
            "<table class=\"stack" + std::string(teacher.isAdmin ? " admin" : "") + "\"><thead><tr><th>Class</th><th>Portal "
            "code</th><th>Status</th><th>Rename</th><th></th><th></th>" +
            std::string(teacher.isAdmin ? "<th>Teacher</th>" : "") +
            "</tr></thead><tbody>";
        for (const ClassRecord& record : classes) markup += ClassRow(teacher, record, teachers);
        markup += "</tbody></table>";
    }
    markup += "</div>";
    // Goes in unescaped, so it must be finished markup such as DemoCard returns; an empty string
    // leaves the card out.
    markup += demoCard;
    return HtmlPage::Document("Your classes", teacher, markup);
}

}  // namespace server
