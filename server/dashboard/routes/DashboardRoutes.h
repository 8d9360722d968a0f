// The teacher's dashboard under /dashboard: sign-in and sign-out, the classes with their portal
// codes, one class's students, runs and pictures, the CSV downloads (streamed) and the words of
// the nickname filter. Every page but sign-in needs a session; every form post needs the
// session's form token. Students never come here: the app only speaks the service endpoints.
#pragma once

#include "server/auth/TeacherSessions.h"
#include "server/dashboard/pages/ClassRoster.h"
#include "server/play/PlayAddress.h"
#include "server/demo/DemoRunner.h"
#include "server/store/ClassStore.h"

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace server {

struct DashboardOptions {
    // UTC seconds; tests move it to age sessions and locks.
    std::function<std::int64_t()> now;
    // One line per problem worth a teacher's or an admin's attention; never a password or token.
    std::function<void(const std::string&)> log;
    // Served over HTTPS: cookies carry Secure.
    bool secureCookies = false;
    // Fills the demo class from the dashboard's button; none: the page says how to run the script.
    DemoRunner* demo = nullptr;
    // The address students open in a browser, as a teacher's request reaches this server.
    std::function<PlayAddress(const httplib::Request&)> playAddress = nullptr;
    // A class with more runs than this lists each student's runs on request.
    std::int64_t listedRuns = ClassRoster::LISTED_RUNS;
};

class DashboardRoutes {
public:
    DashboardRoutes(ClassStore& store, DashboardOptions options);

    void Register(httplib::Server& server);

private:
    using Request = httplib::Request;
    using Response = httplib::Response;

    void SignInForm(const Request& request, Response& response);
    void SignIn(const Request& request, Response& response);
    void SignOut(const Request& request, Response& response, const SignedInTeacher& teacher);
    void Classes(const Request& request, Response& response, const SignedInTeacher& teacher);
    void CreateClass(const Request& request, Response& response, const SignedInTeacher& teacher);
    void ChangeClass(const Request& request, Response& response, const SignedInTeacher& teacher);
    void ClassView(const Request& request, Response& response, const SignedInTeacher& teacher);
    // One student's runs of a counted class, as a page or (with part=table) only their table.
    void StudentRunsView(const Request& request, Response& response, const SignedInTeacher& teacher);
    void Download(const Request& request, Response& response, const SignedInTeacher& teacher);
    void Columns(const Request& request, Response& response, const SignedInTeacher& teacher);
    void FillDemoClass(const Request& request, Response& response, const SignedInTeacher& teacher);
    void FilterWords(const Request& request, Response& response, const SignedInTeacher& teacher);
    void ConfirmDeleteClass(const Request& request, Response& response, const SignedInTeacher& teacher);
    void DeleteClass(const Request& request, Response& response, const SignedInTeacher& teacher);
    void ConfirmDeleteStudent(const Request& request, Response& response, const SignedInTeacher& teacher);
    void DeleteStudent(const Request& request, Response& response, const SignedInTeacher& teacher);
    void HandOver(const Request& request, Response& response, const SignedInTeacher& teacher);
    std::optional<StudentRecord> StudentOf(const Request& request, Response& response, const SignedInTeacher& teacher,
                                           const ClassRecord& record);
    void ChangeFilterWords(const Request& request, Response& response, const SignedInTeacher& teacher);

    using Handler = void (DashboardRoutes::*)(const Request&, Response&, const SignedInTeacher&);
    // A page for signed-in teachers: no session sends a browser to sign in.
    httplib::Server::Handler Page(Handler handler);
    // A form post of signed-in teachers: also needs the session's form token.
    httplib::Server::Handler Form(Handler handler);

    std::optional<SignedInTeacher> Teacher(const Request& request);
    std::optional<ClassRecord> ClassOf(const Request& request, Response& response,
                                       const SignedInTeacher& teacher);
    void ClassListWithMessage(Response& response, const SignedInTeacher& teacher, int status,
                              const std::string& message);
    void Refused(Response& response, int status, const std::string& message,
                 const std::optional<SignedInTeacher>& teacher);
    void StoreFailed(Response& response, const std::string& what, const std::string& error);

    ClassStore& store_;
    TeacherSessions sessions_;
    DashboardOptions options_;
};

}  // namespace server
