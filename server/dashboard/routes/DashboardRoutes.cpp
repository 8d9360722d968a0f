/*
 * Answers the requests of the teacher's dashboard by reading and changing the class store and
 * sending back HTML pages, redirects or streamed downloads. Register binds the addresses, and most
 * handlers sit behind Page or Form, which find the session first and hand the signed-in teacher
 * on. Work on one class then goes through ClassOf, and work on one student through StudentOf as
 * well. When either returns nothing, the answer is already written and the handler must simply
 * return. A change that succeeds ends in a redirect; a failure ends in Refused, StoreFailed or a
 * page redrawn with the reason.
 */
#include "server/dashboard/routes/DashboardRoutes.h"

#include "server/auth/ClassOwnership.h"
#include "server/auth/SecureToken.h"
#include "server/dashboard/pages/ClassForms.h"
#include "server/dashboard/pages/ClassListPage.h"
#include "server/dashboard/pages/ClassPage.h"
#include "server/dashboard/pages/ClassPageScript.h"
#include "server/dashboard/pages/ColumnsPage.h"
#include "server/dashboard/pages/DeletionPages.h"
#include "server/dashboard/csv/CsvExport.h"
#include "server/dashboard/routes/DashboardHttp.h"
#include "server/dashboard/pages/FilterWordsPage.h"
#include "server/dashboard/pages/SignInPage.h"
#include "server/dashboard/pages/StudentRunsPage.h"
#include "server/api/TextCheck.h"

#include <fmt/format.h>

#include <charconv>
#include <future>
#include <tuple>

namespace server {
namespace {

// Serves as a route and as the start of redirect targets. The patterns in Register and the links
// in Refused spell the path out themselves, so a new path has to be changed there too.
constexpr const char* CLASSES = "/dashboard/classes";
constexpr const char* SIGN_IN = "/dashboard/sign-in";
// Teacher names and passwords longer than these are refused before any work is spent on them.
constexpr std::size_t MAX_TEACHER_NAME = 100;
// Both limits count bytes, not letters: a name of 51 times "é" takes 102 bytes in UTF-8 and is
// refused.
constexpr std::size_t MAX_PASSWORD = 1024;

// Messages after a change, named in the redirect's query so a reload does not repeat the change.
std::string DoneMessage(const std::string& done) {
    // Built once, on the first call, and not changed afterwards, so requests on several threads
    // can read it together. The keys must match the words the handlers put after "?done=".
    static const std::map<std::string, std::string> MESSAGES = {
        {"created", "The class is ready. Give its portal code to your students."},
        {"renamed", "The class has its new name."},
        {"closed", "The class is closed: it takes no new students and no new runs."},
        {"reopened", "The class is open again."},
        {"deleted", "The class and everything in it are deleted."},
        {"student-deleted", "The student and their runs are deleted."},
        {"handed-over", "The class belongs to its new teacher."},
        {"added", "The word is on the filter list."},
        {"removed", "The word is off the filter list."},
        {"demo", "The simulated students have started. Their runs come into the class Demo as they finish."},
    };
    // An unknown or missing word gives no message. What stands in the query is never shown itself,
    // so a made-up link cannot put its own text on a page.
    const auto found = MESSAGES.find(done);
    return found == MESSAGES.end() ? std::string{} : found->second;
}

// Minutes are rounded up, so nobody is told to come back too early: 119 gives "119 seconds", 120
// gives 179 / 60 = "2 minutes" and 121 gives 180 / 60 = "3 minutes". The smallest count of minutes
// is 2, so that word needs no singular.
std::string WaitText(std::int64_t seconds) {
    if (seconds < 120) return fmt::format("{} second{}", seconds, seconds == 1 ? "" : "s");
    return fmt::format("{} minutes", (seconds + 59) / 60);
}

// Accepts a text only when the whole of it is a positive number that fits a RowId. "12" gives 12,
// while "", "0", "12a" and a number too large give nothing.
std::optional<RowId> IdOf(const std::string& text) {
    RowId id = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops without an error at the first character that is no digit, so "12a" would
    // pass as 12 if the end position were not compared. The route patterns allow digits of any
    // length, so an overflow can really arrive here and shows up in ec.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

// A field that was not sent reads the same as one left empty, so callers need a single check for
// both.
std::string Field(const std::map<std::string, std::string>& form, const std::string& name) {
    const auto found = form.find(name);
    return found == form.end() ? std::string{} : found->second;
}

// Carries over the part of the session a page is drawn from. The values are given by position, so
// their order must follow the fields of PageTeacher.
PageTeacher PageOf(const SignedInTeacher& teacher) {
    return {teacher.name, teacher.formToken, teacher.isAdmin};
}

}  // namespace

// The store is kept by reference, here and for building the sessions, so it must outlive this
// object.
DashboardRoutes::DashboardRoutes(ClassStore& store, DashboardOptions options)
    : store_(store), sessions_(store), options_(std::move(options)) {
    // Calling an empty std::function throws, so the clock and the log get defaults here and the
    // handlers use them unchecked. The demo runner and playAddress stay optional and are tested
    // where they are used.
    if (!options_.now) options_.now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    if (!options_.log) options_.log = [](const std::string& line) { fmt::print(stderr, "{}\n", line); };
}

// The handlers keep a pointer to this object, so it must stay where it is for as long as the
// server may call them. A pattern has to match the whole path, which is why
// /dashboard/classes/5/delete does not end up at the page of class 5.
void DashboardRoutes::Register(httplib::Server& server) {
    const auto toClasses = [](const Request&, Response& response) {
        DashboardHttp::Redirect(response, CLASSES);
    };
    // The server's own address is where a teacher starts.
    server.Get("/", toClasses);
    server.Get("/dashboard", toClasses);
    server.Get("/dashboard/", toClasses);
    // Sign-in is bound without Page or Form, since there is no session yet that they could find.
    // SignIn makes the matching checks on the text and the form token itself.
    server.Get(SIGN_IN,
               [this](const Request& request, Response& response) { SignInForm(request, response); });
    server.Post(SIGN_IN, [this](const Request& request, Response& response) { SignIn(request, response); });
    server.Post("/dashboard/sign-out", Form(&DashboardRoutes::SignOut));
    server.Get(CLASSES, Page(&DashboardRoutes::Classes));
    server.Post(CLASSES, Form(&DashboardRoutes::CreateClass));
    // The order of the groups is a contract with the handlers: ClassOf reads the class id from
    // group 1, and group 2 holds the action, the student id or the name of the download. A group
    // added in front would shift them.
    server.Post(R"(/dashboard/classes/(\d+)/(rename|close|reopen))", Form(&DashboardRoutes::ChangeClass));
    server.Get(R"(/dashboard/classes/(\d+))", Page(&DashboardRoutes::ClassView));
    server.Get(R"(/dashboard/classes/(\d+)/student-runs)", Page(&DashboardRoutes::StudentRunsView));
    // Answers without a session, with a constant text that is the same for each caller. It does
    // not pass through DashboardHttp::Page, so the headers are set by hand.
    server.Get("/dashboard/class-page.js", [](const Request&, Response& response) {
        DashboardHttp::SecurityHeaders(response);
        response.set_content(std::string(CLASS_PAGE_SCRIPT), "text/javascript; charset=utf-8");
    });
    // The extension is a group of its own although it has one possible value here: Download reads
    // it from group 3 to tell CSV from JSONL.
    server.Get(R"(/dashboard/classes/(\d+)/(runs|search-trials|stroop-trials|iat-trials)\.(csv))",
               Page(&DashboardRoutes::Download));
    server.Get(R"(/dashboard/classes/(\d+)/delete)", Page(&DashboardRoutes::ConfirmDeleteClass));
    server.Post(R"(/dashboard/classes/(\d+)/delete)", Form(&DashboardRoutes::DeleteClass));
    server.Get(R"(/dashboard/classes/(\d+)/students/(\d+)/delete)", Page(&DashboardRoutes::ConfirmDeleteStudent));
    server.Post(R"(/dashboard/classes/(\d+)/students/(\d+)/delete)", Form(&DashboardRoutes::DeleteStudent));
    server.Post(R"(/dashboard/classes/(\d+)/hand-over)", Form(&DashboardRoutes::HandOver));
    // The same handler as for the CSV files, but the pattern lets through no other name than
    // "runs", so the trial tables cannot be asked for as JSONL.
    server.Get(R"(/dashboard/classes/(\d+)/(runs)\.(jsonl))", Page(&DashboardRoutes::Download));
    server.Get("/dashboard/columns", Page(&DashboardRoutes::Columns));
    server.Post("/dashboard/demo-class", Form(&DashboardRoutes::FillDemoClass));
    server.Get("/dashboard/filter-words", Page(&DashboardRoutes::FilterWords));
    // One handler for both changes. The optional group tells them apart: it takes part in the
    // match for /remove and stays unmatched for the plain address.
    server.Post(R"(/dashboard/filter-words(/remove)?)", Form(&DashboardRoutes::ChangeFilterWords));
}

// A request without the cookie is looked up with an empty token. No result can mean that there is
// no such session or that the store could not be read, so Page and Form ask the store's
// Available() before they send anyone away.
std::optional<SignedInTeacher> DashboardRoutes::Teacher(const Request& request) {
    return sessions_.Find(DashboardHttp::Cookie(request, DashboardHttp::SESSION_COOKIE), options_.now());
}

// The teacher found here lives until the handler returns. A handler may use the reference during
// its call, but work that goes on later, such as a streamed body, needs copies.
httplib::Server::Handler DashboardRoutes::Page(Handler handler) {
    return [this, handler](const Request& request, Response& response) {
        const auto teacher = Teacher(request);
        if (!teacher) {
            // With the database out of reach no session can be read: that is no reason to sign in again.
            if (!store_.Available()) {
                StoreFailed(response, "reading a session", "the database is out of reach");
            } else {
                DashboardHttp::Redirect(response, SIGN_IN);
            }
            return;
        }
        (this->*handler)(request, response, *teacher);
    };
}

// Checks in a fixed order that the form is text, that there is a session and that the token fits,
// and calls the handler only after all three. Without a session it answers with a page and not
// with a redirect as Page does, because the teacher has to learn that the posted change was not
// made.
httplib::Server::Handler DashboardRoutes::Form(Handler handler) {
    return [this, handler](const Request& request, Response& response) {
        if (!DashboardHttp::FormIsText(request)) {
            Refused(response, 400, "The form held text that is not UTF-8, so nothing was changed.", std::nullopt);
            return;
        }
        const auto teacher = Teacher(request);
        if (!teacher) {
            if (!store_.Available()) {
                StoreFailed(response, "reading a session", "the database is out of reach");
                return;
            }
            Refused(response, 403, "You are signed out, so nothing was changed. Sign in and try again.",
                    std::nullopt);
            return;
        }
        // The browser sends the session cookie by itself, so the cookie does not show that the
        // form came from the dashboard. The token does, and it is taken from the body, so a value
        // in the address does not count.
        const std::string sent = Field(DashboardHttp::Form(request), "csrf");
        if (!SecureToken::Equal(sent, teacher->formToken)) {
            Refused(response, 403,
                    "This form has expired, so nothing was changed. Go back, reload the page and try again.",
                    teacher);
            return;
        }
        (this->*handler)(request, response, *teacher);
    };
}

// The heading says that nothing changed, so call this only before a change has been made. The
// teacher decides the way back: with one the page links to the classes, without one to sign-in.
void DashboardRoutes::Refused(Response& response, int status, const std::string& message,
                              const std::optional<SignedInTeacher>& teacher) {
    std::optional<PageTeacher> page;
    if (teacher) page = PageOf(*teacher);
    const std::string markup = "<div class=\"card narrow\"><h1>Nothing changed</h1>" +
                               HtmlPage::Message(message, true) +
                               (teacher ? "<p><a href=\"/dashboard/classes\">Back to your classes</a></p>"
                                        : "<p><a href=\"/dashboard/sign-in\">Sign in</a></p>") +
                               "</div>";
    DashboardHttp::Page(response, status, HtmlPage::Document("Nothing changed", page, markup));
}

// Asks the store at the moment of answering whether it can be reached: an outage gives 503, a
// failure with the database in reach gives 500. `what` and `error` go to the log in the second
// case and do not appear on the page.
void DashboardRoutes::StoreFailed(Response& response, const std::string& what, const std::string& error) {
    if (!store_.Available()) {
        // The store logs the outage itself, once a minute; a line per request would flood the log.
        const std::string markup = "<div class=\"card narrow\"><h1>Back in a moment</h1>" +
                                   HtmlPage::Message(
                                       "The server cannot reach its database just now. Try again in a "
                                       "minute; nothing you did was lost.",
                                       true) +
                                   "</div>";
        DashboardHttp::Page(response, 503, HtmlPage::Document("Back in a moment", std::nullopt, markup));
        // The header counts seconds and is meant for programs that try again by themselves; people
        // read the advice on the page.
        response.set_header("Retry-After", "10");
        return;
    }
    options_.log(fmt::format("dashboard: {} failed: {}", what, error));
    const std::string markup = "<div class=\"card narrow\"><h1>Something went wrong</h1>" +
                               HtmlPage::Message(
                                   "The server could not read or change its data. Try again in a "
                                   "moment; if it keeps happening, look at the server's log.",
                                   true) +
                               "</div>";
    DashboardHttp::Page(response, 500, HtmlPage::Document("Something went wrong", std::nullopt, markup));
}

void DashboardRoutes::SignInForm(const Request& request, Response& response) {
    if (Teacher(request)) {
        DashboardHttp::Redirect(response, CLASSES);
        return;
    }
    // A well-formed cookie is kept, so sign-in pages open in several tabs share one token. A new
    // one on each visit would make the forms in the older tabs fail the check in SignIn. Because
    // the cookie is not set again, its 3600 seconds run from the first visit.
    std::string token = DashboardHttp::Cookie(request, DashboardHttp::SIGN_IN_COOKIE);
    if (!SecureToken::WellFormed(token)) {
        token = SecureToken::New();
        response.set_header("Set-Cookie",
                            DashboardHttp::SetCookie(DashboardHttp::SIGN_IN_COOKIE, token, 3600, options_.secureCookies));
    }
    // The page holds the value derived from the token, not the token itself. SignIn derives it
    // again from the cookie and compares the two, so the server need not remember who opened the
    // page.
    DashboardHttp::Page(response, 200, SignInPage::Html(SecureToken::FormToken(token), "", ""));
}

void DashboardRoutes::SignIn(const Request& request, Response& response) {
    if (!DashboardHttp::FormIsText(request)) {
        Refused(response, 400, "The form held text that is not UTF-8. Type your name and password again.",
                std::nullopt);
        return;
    }
    const auto form = DashboardHttp::Form(request);
    const std::string cookie = DashboardHttp::Cookie(request, DashboardHttp::SIGN_IN_COOKIE);
    // The shape of the cookie is checked first, so no form token is derived from arbitrary text. A
    // form sent after the cookie has run out ends here too, hence the message about an expired
    // page.
    if (!SecureToken::WellFormed(cookie) ||
        !SecureToken::Equal(Field(form, "csrf"), SecureToken::FormToken(cookie))) {
        Refused(response, 403, "This sign-in page has expired. Open it again and sign in.", std::nullopt);
        return;
    }
    // A page redrawn after a mistake carries the same form token and still fits the cookie the
    // browser holds, so no new cookie is needed.
    const std::string formToken = SecureToken::FormToken(cookie);
    const std::string name = Field(form, "name");
    const std::string password = Field(form, "password");
    // Redraws the form with the name filled in, so it need not be typed again. The password is not
    // sent back, and a name over the limit is dropped.
    const auto again = [&](int status, const std::string& message) {
        DashboardHttp::Page(
            response, status,
            SignInPage::Html(formToken, name.size() <= MAX_TEACHER_NAME ? name : "", message));
    };
    if (name.empty() || password.empty() || name.size() > MAX_TEACHER_NAME ||
        password.size() > MAX_PASSWORD) {
        again(400, "Type your teacher name and your password.");
        return;
    }
    const SignInResult result = sessions_.SignIn(name, password, request.remote_addr, options_.now());
    // There is no default branch, so a compiler that checks switches over enums can point at an
    // outcome added later and not answered here.
    switch (result.outcome) {
        case SignInResult::Outcome::SignedIn:
            options_.log(fmt::format("dashboard: a teacher signed in"));
            // The cookie's age comes from the constant of TeacherSessions, so a new session length
            // is changed in one place.
            response.set_header("Set-Cookie",
                                DashboardHttp::SetCookie(DashboardHttp::SESSION_COOKIE, result.token,
                                                         TeacherSessions::SESSION_SECONDS, options_.secureCookies));
            DashboardHttp::Redirect(response, CLASSES);
            return;
        // The answer does not say which of the two was wrong, so trying names does not reveal
        // which teachers exist.
        case SignInResult::Outcome::WrongNameOrPassword:
            again(401, "That name and password do not match. Check them and try again.");
            return;
        case SignInResult::Outcome::Throttled:
            again(429, fmt::format("Too many wrong passwords for this name from this computer. Wait {}, then "
                                   "try again.",
                                   WaitText(result.secondsLeft)));
            // Gives the exact seconds, while the page shows them rounded: 150 seconds left become
            // "3 minutes" on the page and 150 in the header.
            response.set_header("Retry-After", std::to_string(result.secondsLeft));
            return;
        case SignInResult::Outcome::StoreFailed:
            StoreFailed(response, "sign-in", result.error);
            return;
    }
}

void DashboardRoutes::SignOut(const Request&, Response& response, const SignedInTeacher& teacher) {
    sessions_.SignOut(teacher);
    // An age of 0 makes the browser drop the cookie. The name must be the one used at sign-in, or
    // the old cookie would stay.
    response.set_header("Set-Cookie", DashboardHttp::SetCookie(DashboardHttp::SESSION_COOKIE, "", 0, options_.secureCookies));
    DashboardHttp::Redirect(response, SIGN_IN);
}

// Draws the class list both for the plain page and for a handler that refuses a value. The status
// also sets the tone: 400 and above show the message as an error, so 200 with "The class is
// ready..." appears as a plain notice.
void DashboardRoutes::ClassListWithMessage(Response& response, const SignedInTeacher& teacher, int status,
                                           const std::string& message) {
    auto classes = store_.Classes();
    if (!classes) {
        StoreFailed(response, "listing the classes", classes.ErrorMessage());
        return;
    }
    // An administrator sees whose each class is, and may hand it to another teacher.
    std::vector<TeacherRecord> teachers;
    // For other teachers the list stays empty and the store is not asked.
    if (teacher.isAdmin) {
        auto all = store_.Teachers();
        if (!all) {
            StoreFailed(response, "listing the teachers", all.ErrorMessage());
            return;
        }
        teachers = std::move(*all);
    }
    // The store hands out the classes without knowing who asks. Visible cuts them down to what
    // this teacher may see, so the unfiltered list must not go to the page.
    DashboardHttp::Page(response, status,
                        ClassListPage::Html(PageOf(teacher), ClassOwnership::Visible(teacher, *classes), teachers,
                                            message, status >= 400, ClassListPage::DemoCard(PageOf(teacher), options_.demo)));
}

void DashboardRoutes::Classes(const Request& request, Response& response, const SignedInTeacher& teacher) {
    ClassListWithMessage(response, teacher, 200, DoneMessage(request.get_param_value("done")));
}

void DashboardRoutes::CreateClass(const Request& request, Response& response,
                                  const SignedInTeacher& teacher) {
    const auto form = DashboardHttp::Form(request);
    std::string problem;
    const auto name = ClassForms::Name(Field(form, "name"), problem);
    // The code is checked only when the name has passed, so `problem` holds the reason for the
    // first field that failed and is not overwritten by the second.
    const auto code = name ? ClassForms::Code(Field(form, "code"), problem) : std::nullopt;
    if (!name || !code) {
        ClassListWithMessage(response, teacher, 400, problem);
        return;
    }
    // There are two layers to test: the outer result is false when the store failed, and the
    // optional inside it is empty when no class has the code. The same pattern returns in ClassOf,
    // StudentRunsView and HandOver.
    auto taken = store_.FindClassByCode(*code);
    if (!taken) {
        StoreFailed(response, "creating a class", taken.ErrorMessage());
        return;
    }
    if (*taken) {
        ClassListWithMessage(response, teacher, 409,
                             fmt::format("The portal code {} is already taken. Choose another one, "
                                         "or leave it empty for a new one.",
                                         *code));
        return;
    }
    // The teacher who creates the class is recorded with it by id.
    auto created = store_.CreateClass(*code, *name, options_.now(), teacher.teacherId);
    if (!created) {
        StoreFailed(response, "creating a class", created.ErrorMessage());
        return;
    }
    DashboardHttp::Redirect(response, std::string(CLASSES) + "?done=created");
}

// Finds the class named in the address and checks that this teacher may see it. On nothing, the
// 404 or the store's error is already written, so the caller must not answer again.
std::optional<ClassRecord> DashboardRoutes::ClassOf(const Request& request, Response& response,
                                                    const SignedInTeacher& teacher) {
    const auto id = IdOf(request.matches[1].str());
    // An id that does not fit a RowId skips the store and becomes a successful result with nothing
    // in it. It therefore ends in the 404 below and not in StoreFailed.
    auto found = id ? store_.FindClass(*id) : Result<std::optional<ClassRecord>>{std::nullopt};
    if (!found) {
        StoreFailed(response, "finding a class", found.ErrorMessage());
        return std::nullopt;
    }
    // Another teacher's class reads exactly as one that does not exist.
    if (!*found || !ClassOwnership::MaySee(teacher, **found)) {
        Refused(response, 404, "There is no such class. It may have been typed wrongly.", teacher);
        return std::nullopt;
    }
    return **found;
}

void DashboardRoutes::ChangeClass(const Request& request, Response& response,
                                  const SignedInTeacher& teacher) {
    const auto record = ClassOf(request, response, teacher);
    if (!record) return;
    // The route pattern admits three words, so whatever is not "rename" is "close" or "reopen",
    // and comparing with "close" below gives the right flag for both.
    const std::string action = request.matches[2].str();
    Status changed;
    if (action == "rename") {
        std::string problem;
        const auto name = ClassForms::Name(Field(DashboardHttp::Form(request), "name"), problem);
        if (!name) {
            ClassListWithMessage(response, teacher, 400, problem);
            return;
        }
        changed = store_.RenameClass(record->id, *name);
    } else {
        changed = store_.SetClassClosed(record->id, action == "close");
    }
    if (!changed) {
        StoreFailed(response, "changing a class", changed.ErrorMessage());
        return;
    }
    // These words are keys of DoneMessage; one that is missing there would lead to a list without
    // a message.
    const char* done = action == "rename" ? "renamed" : action == "close" ? "closed" : "reopened";
    DashboardHttp::Redirect(response, fmt::format("{}?done={}", CLASSES, done));
}

void DashboardRoutes::ClassView(const Request& request, Response& response, const SignedInTeacher& teacher) {
    const auto record = ClassOf(request, response, teacher);
    if (!record) return;
    // The pictures' rows are read beside the roster, on a connection of their own (each read
    // always saw a snapshot of its own).
    auto pictures = std::async(std::launch::async, [this, classId = record->id] {
        return std::make_tuple(store_.SearchCells(classId), store_.StroopCells(classId), store_.IatScores(classId));
    });
    // Runs on this thread while the other reads go on, so the page waits about as long as the
    // slower side and not for the sum. Should Load throw, the future's destructor still waits for
    // its thread, so the task does not outlive the request.
    auto roster = ClassRoster::Load(store_, record->id, options_.listedRuns);
    auto [search, stroop, iat] = pictures.get();
    // Each slot is null for a read that worked, so the first failure in the order roster, search,
    // Stroop, IAT is the one reported. The results may be dereferenced only after this loop has
    // passed.
    for (const std::string* error :
         {roster ? nullptr : &roster.ErrorMessage(), search ? nullptr : &search.ErrorMessage(),
          stroop ? nullptr : &stroop.ErrorMessage(), iat ? nullptr : &iat.ErrorMessage()}) {
        if (error) {
            StoreFailed(response, "reading a class", *error);
            return;
        }
    }
    // Exactly "all" selects every trial; a missing or different value falls back to the typical
    // ones.
    ClassPicture picture(request.get_param_value("trials") == "all" ? TrialSelection::Every : TrialSelection::Typical);
    picture.AddSearch(*search);
    picture.AddStroop(*stroop);
    picture.AddIat(*iat);
    const PlayAddress play = options_.playAddress ? options_.playAddress(request) : PlayAddress{};
    DashboardHttp::Page(response, 200,
                        ClassPage::Html(PageOf(teacher), *record, *roster, picture, *iat,
                                        DoneMessage(request.get_param_value("done")), play));
}

void DashboardRoutes::StudentRunsView(const Request& request, Response& response, const SignedInTeacher& teacher) {
    const auto record = ClassOf(request, response, teacher);
    if (!record) return;
    // The student is named by id or by nickname, and the id goes first: with "student=abc" the
    // nickname is not looked at, both fields stay empty and the answer is 404.
    RunOwner owner;
    if (request.has_param("student")) {
        owner.studentId = IdOf(request.get_param_value("student"));
    } else if (const std::string nickname = request.get_param_value("nickname");
               request.has_param("nickname") && TextCheck::IsUtf8(nickname)) {
        owner.nickname = nickname;
    }
    // Without a usable owner the store is not asked. The empty but successful result leads to the
    // 404 below.
    auto student = owner.studentId || owner.nickname ? ClassRoster::StudentRuns(store_, record->id, owner)
                                                     : Result<std::optional<RosterStudent>>{std::nullopt};
    if (!student) {
        StoreFailed(response, "reading a student's runs", student.ErrorMessage());
        return;
    }
    if (!*student) {
        Refused(response, 404, "There is no such student in this class.", teacher);
        return;
    }
    std::unordered_map<RowId, IatScoreRow> iat;
    // The scores are read only when the student has IAT runs; otherwise the map stays empty and a
    // query is saved.
    if ((*student)->runsByKind[static_cast<std::size_t>(ExperimentKind::Iat)] > 0) {
        // Every IAT run the list can hold (the table looks each of its runs up by id).
        auto scores = store_.IatScoresOf(record->id, {(*student)->studentId, (*student)->nickname});
        if (!scores) {
            StoreFailed(response, "reading a student's runs", scores.ErrorMessage());
            return;
        }
        for (const IatScoreRow& row : *scores) iat[row.runId] = row;
    }
    // Both forms go through the same call, so the bare table carries the same headers as the full
    // page.
    DashboardHttp::Page(response, 200,
                        request.get_param_value("part") == "table"
                            ? StudentRunsPage::Table(**student, iat)
                            : StudentRunsPage::Html(PageOf(teacher), *record, **student, iat));
}

void DashboardRoutes::FillDemoClass(const Request&, Response& response, const SignedInTeacher& teacher) {
    // Two cases meet here: there is no runner, or it refused to start. The null test has to come
    // first. An available runner that refused is taken to be busy; otherwise the page points to
    // the script.
    if (!options_.demo || !options_.demo->Start(teacher.teacherId)) {
        ClassListWithMessage(response, teacher, 409,
                             options_.demo && options_.demo->Available()
                                 ? "The demo class is being filled already. Wait until it is done."
                                 : "This server has no app beside it to run; run scripts/demo-class instead.");
        return;
    }
    DashboardHttp::Redirect(response, std::string(CLASSES) + "?done=demo");
}

void DashboardRoutes::Columns(const Request&, Response& response, const SignedInTeacher& teacher) {
    DashboardHttp::Page(response, 200, ColumnsPage::Html(PageOf(teacher)));
}

void DashboardRoutes::Download(const Request& request, Response& response, const SignedInTeacher& teacher) {
    const auto record = ClassOf(request, response, teacher);
    if (!record) return;
    const std::string what = request.matches[2].str();
    const bool raw = request.matches[3].str() == "jsonl";
    using Export = Status (*)(ClassStore&, const ClassRecord&, CsvWriter&);
    // The last branch takes whatever is left, which is right only because the route admits four
    // names. A fifth name needs a branch of its own, or it would be sent as IAT trials. The shared
    // signature lets the provider below call any of these writers the same way.
    const Export write = raw                       ? &CsvExport::RawEnvelopes
                         : what == "runs"          ? &CsvExport::Runs
                         : what == "search-trials" ? &CsvExport::SearchTrials
                         : what == "stroop-trials" ? &CsvExport::StroopTrials
                                                   : &CsvExport::IatTrials;
    DashboardHttp::SecurityHeaders(response);
    response.set_header("Content-Disposition", "attachment; filename=\"" +
                                                   CsvExport::FileName(*record, what, raw ? "jsonl" : "csv") + "\"");
    // The provider runs after this method has returned, so it holds copies of the record and the
    // writer, not references to locals. By then the status and headers are on their way, so a
    // failure can no longer become an error page. The offset goes unused because one call writes
    // the whole file.
    response.set_chunked_content_provider(
        raw ? "application/jsonl; charset=utf-8" : "text/csv; charset=utf-8", [this, record = *record, write](std::size_t, httplib::DataSink& sink) {
            CsvWriter csv([&sink](std::string_view text) { return sink.write(text.data(), text.size()); });
            const Status written = write(store_, record, csv);
            if (!written) {
                // Ending without the last chunk tells the browser the file is incomplete.
                options_.log(fmt::format("dashboard: a CSV download stopped: {}", written.ErrorMessage()));
                return false;
            }
            // A download that could not be sent in full also ends without the last chunk, but
            // without a line in the log. done() must come after this check, since it marks the
            // file as complete.
            if (!csv.Ok()) return false;
            sink.done();
            return true;
        });
}

void DashboardRoutes::FilterWords(const Request& request, Response& response,
                                  const SignedInTeacher& teacher) {
    auto words = store_.FilterWords();
    if (!words) {
        StoreFailed(response, "listing the filter words", words.ErrorMessage());
        return;
    }
    const std::string done = request.get_param_value("done");
    DashboardHttp::Page(response, 200,
                        FilterWordsPage::Html(PageOf(teacher), *words, DoneMessage(done), false));
}

void DashboardRoutes::ChangeFilterWords(const Request& request, Response& response,
                                        const SignedInTeacher& teacher) {
    // Asks whether the group took part in the match: true for /dashboard/filter-words/remove,
    // false for /dashboard/filter-words.
    const bool remove = request.matches[1].matched;
    std::string problem;
    const auto word = ClassForms::FilterWord(Field(DashboardHttp::Form(request), "word"), problem);
    if (!word) {
        // The page is redrawn with the list as it stands. If the list cannot be read, it is shown
        // empty, so the teacher still learns what was wrong with the word.
        auto words = store_.FilterWords();
        DashboardHttp::Page(response, 400,
                            FilterWordsPage::Html(
                                PageOf(teacher), words ? *words : std::vector<std::string>{}, problem, true));
        return;
    }
    const Status changed = remove ? store_.RemoveFilterWord(*word) : store_.AddFilterWord(*word);
    if (!changed) {
        StoreFailed(response, "changing the filter words", changed.ErrorMessage());
        return;
    }
    DashboardHttp::Redirect(
        response, remove ? "/dashboard/filter-words?done=removed" : "/dashboard/filter-words?done=added");
}

// Looks for the student among those of the given class instead of by id alone. An id from another
// class is therefore not found, and ClassOf's check covers the student too.
std::optional<StudentRecord> DashboardRoutes::StudentOf(const Request& request, Response& response,
                                                        const SignedInTeacher& teacher, const ClassRecord& record) {
    const auto id = IdOf(request.matches[2].str());
    auto students = store_.Students(record.id);
    if (!students) {
        StoreFailed(response, "listing the students", students.ErrorMessage());
        return std::nullopt;
    }
    for (const StudentRecord& student : *students) {
        // An id that did not parse matches nobody, so the loop runs through and the 404 follows.
        if (id && student.id == *id) return student;
    }
    Refused(response, 404, "There is no such student in this class.", teacher);
    return std::nullopt;
}

// Changes nothing: it shows how many students and runs would go, and the deletion itself takes a
// post to the same address.
void DashboardRoutes::ConfirmDeleteClass(const Request& request, Response& response, const SignedInTeacher& teacher) {
    const auto record = ClassOf(request, response, teacher);
    if (!record) return;
    auto students = store_.Students(record->id);
    auto runs = store_.RunCount(record->id);
    if (!students || !runs) {
        // When both reads failed, the error of the students is the one reported.
        StoreFailed(response, "counting a class's data", !students ? students.ErrorMessage() : runs.ErrorMessage());
        return;
    }
    DashboardHttp::Page(response, 200,
                        DeletionPages::Class(PageOf(teacher), *record, static_cast<std::int64_t>(students->size()), *runs));
}

// A post can arrive without the confirmation page having been opened, so the class and the right
// to see it are checked again here.
void DashboardRoutes::DeleteClass(const Request& request, Response& response, const SignedInTeacher& teacher) {
    const auto record = ClassOf(request, response, teacher);
    if (!record) return;
    auto deleted = store_.DeleteClass(record->id);
    if (!deleted) {
        StoreFailed(response, "deleting a class", deleted.ErrorMessage());
        return;
    }
    // The counts come from the deletion itself, not from the confirmation page, whose numbers may
    // be out of date by now. The class is not named.
    options_.log(fmt::format("dashboard: a class was deleted with {} runs and {} students", deleted->runs,
                             deleted->students));
    // Leads to the list, since the page of this class would now answer 404.
    DashboardHttp::Redirect(response, fmt::format("{}?done=deleted", CLASSES));
}

void DashboardRoutes::ConfirmDeleteStudent(const Request& request, Response& response,
                                           const SignedInTeacher& teacher) {
    const auto record = ClassOf(request, response, teacher);
    if (!record) return;
    // Comes after ClassOf because it searches within the class found there, and like ClassOf it
    // has already answered when it returns nothing.
    const auto student = StudentOf(request, response, teacher, *record);
    if (!student) return;
    auto runs = store_.StudentRunCount(student->id);
    if (!runs) {
        StoreFailed(response, "counting a student's runs", runs.ErrorMessage());
        return;
    }
    DashboardHttp::Page(response, 200, DeletionPages::Student(PageOf(teacher), *record, *student, *runs));
}

void DashboardRoutes::DeleteStudent(const Request& request, Response& response, const SignedInTeacher& teacher) {
    const auto record = ClassOf(request, response, teacher);
    if (!record) return;
    const auto student = StudentOf(request, response, teacher, *record);
    if (!student) return;
    auto deleted = store_.DeleteStudent(record->id, student->id);
    if (!deleted) {
        StoreFailed(response, "deleting a student", deleted.ErrorMessage());
        return;
    }
    // Returns to the class, which still exists, and ClassView shows the message. For class 7 the
    // target is /dashboard/classes/7?done=student-deleted.
    DashboardHttp::Redirect(response, fmt::format("{}/{}?done=student-deleted", CLASSES, record->id));
}

void DashboardRoutes::HandOver(const Request& request, Response& response, const SignedInTeacher& teacher) {
    const auto record = ClassOf(request, response, teacher);
    if (!record) return;
    // Asked after ClassOf, so a teacher who is no administrator gets 403 for a class they may see
    // and the usual 404 for another, which does not reveal that it exists.
    if (!teacher.isAdmin) {
        Refused(response, 403, "Only an administrator can hand a class to another teacher.", teacher);
        return;
    }
    // The form sends the new owner's name, not an id. A missing field is looked up as an empty
    // name.
    auto to = store_.FindTeacher(Field(DashboardHttp::Form(request), "teacher"));
    if (!to) {
        StoreFailed(response, "finding a teacher", to.ErrorMessage());
        return;
    }
    if (!*to) {
        ClassListWithMessage(response, teacher, 400, "There is no teacher of that name.");
        return;
    }
    if (Status given = store_.SetClassOwner(record->id, (*to)->id); !given) {
        StoreFailed(response, "handing a class over", given.ErrorMessage());
        return;
    }
    DashboardHttp::Redirect(response, fmt::format("{}?done=handed-over", CLASSES));
}

}  // namespace server
