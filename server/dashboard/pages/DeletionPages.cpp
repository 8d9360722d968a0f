/*
 * Builds the confirmation pages shown before a class or a student is deleted. The two public
 * methods word the sentence and choose the addresses, and one shared method lays out the question,
 * the form and the way back. Nothing is deleted here: the button posts to an address that another
 * handler must serve.
 */
#include "server/dashboard/pages/DeletionPages.h"

#include "server/dashboard/pages/HtmlText.h"

#include <fmt/format.h>

namespace server {
namespace {

// Only exactly 1 takes the singular: "1 run", but "0 runs" and "2 runs".
std::string Count(std::int64_t count, const char* one, const char* many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

std::string Escaped(const std::string& text) {
    std::string out;
    HtmlText::AppendEscaped(out, text);
    return out;
}

}  // namespace

// Title and button are plain text and are escaped in the markup. The sentence, action and back go
// in as they are, so callers must escape names inside the sentence and pass addresses fit for an
// attribute.
std::string DeletionPages::Question(const PageTeacher& teacher, const std::string& title,
                                    const std::string& sentence, const std::string& action, const std::string& button,
                                    const std::string& back) {
    // Deleting is a POST that carries the teacher's form token, while keeping the data is a plain
    // link that sends no form.
    const std::string markup = "<div class=\"card question\"><h1>" + Escaped(title) + "</h1><p>" + sentence +
                               "</p><p class=\"lead\">This cannot be undone. Download the CSV files first to keep "
                               "a copy.</p><form method=\"post\" action=\"" +
                               action + "\">" + HtmlPage::FormTokenField(teacher.formToken) +
                               "<div class=\"actions\"><button class=\"primary danger\" type=\"submit\">" +
                               Escaped(button) + "</button><a class=\"button\" href=\"" + back +
                               "\">Keep it</a></div></form></div>";
    return HtmlPage::Document(title, teacher, markup);
}

std::string DeletionPages::Class(const PageTeacher& teacher, const ClassRecord& record, std::int64_t students,
                                 std::int64_t runs) {
    // The base serves twice: for a class with id 12, "/dashboard/classes/12" is the way back and,
    // with "/delete" added, the form's target.
    const std::string base = fmt::format("/dashboard/classes/{}", record.id);
    const std::string sentence = fmt::format(
        "Deleting the class <strong>{}</strong> (portal code <span class=\"code\">{}</span>) deletes its {} and "
        "{}, with every trial in them. Its portal code is free for a new class afterwards.",
        Escaped(record.name), Escaped(record.code), Count(students, "student", "students"), Count(runs, "run", "runs"));
    return Question(teacher, "Delete this class?", sentence, base + "/delete", "Delete the class and its data", base);
}

std::string DeletionPages::Student(const PageTeacher& teacher, const ClassRecord& record,
                                   const StudentRecord& student, std::int64_t runs) {
    const std::string base = fmt::format("/dashboard/classes/{}", record.id);
    const std::string name = student.nickname.empty() ? "(no nickname yet)" : student.nickname;
    const std::string sentence =
        fmt::format("Deleting <strong>{}</strong> from <strong>{}</strong> deletes this student and their {}, with "
                    "every trial in them. The other students' runs stay.",
                    Escaped(name), Escaped(record.name), Count(runs, "run", "runs"));
    // For student 7 of class 12 the form posts to "/dashboard/classes/12/students/7/delete". The
    // way back adds "#students", so the teacher returns to the student list instead of the top of
    // the class page.
    return Question(teacher, "Delete this student's data?", sentence,
                    fmt::format("{}/students/{}/delete", base, student.id), "Delete the student and their runs",
                    base + "#students");
}

}  // namespace server
