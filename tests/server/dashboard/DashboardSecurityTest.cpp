/*
 * Checks what the dashboard refuses: requests without a live session, forms without the right
 * token, repeated wrong passwords, and field text that looks like SQL or HTML. Each test gets its
 * own server with one teacher and one class, so the store's contents show whether a refused
 * request changed something. A DashboardClient stands for one browser with its own cookies and
 * form token, and passing false as the last argument of Post keeps it from adding that token. Time
 * moves for the routes when a test calls Advance, so expiry and waiting are tested without
 * sleeping.
 */
#include "server/auth/SecureToken.h"
#include "tests/server/dashboard/DashboardClient.h"
#include "tests/server/dashboard/DashboardServer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using support::DashboardClient;
using support::DashboardServer;

constexpr const char* TEACHER = "ms.khan";
constexpr const char* PASSWORD = "correct horse battery";

class DashboardSecurityTest : public testing::Test {
protected:
    void SetUp() override {
        dashboard.AddTeacher(TEACHER, PASSWORD);
        // The name "Year 8" doubles as a marker: tests look for it to see whether class data
        // leaked into an answer or was altered.
        classId = dashboard.AddClass("AB12", "Year 8");
    }

    // Counts in the store rather than on a page, so it needs no signed-in client.
    std::size_t ClassCount() { return dashboard.Store().Classes()->size(); }

    // Built with the default arguments, so these tests run on SQLite in a temp folder.
    DashboardServer dashboard;
    server::RowId classId = 0;
};

TEST_F(DashboardSecurityTest, PagesWithoutAWorkingSessionSendTheBrowserToSignIn) {
    DashboardClient signedOut(dashboard.Port());
    ASSERT_EQ(signedOut.SignIn(TEACHER, PASSWORD)->status, 303);
    // Copied while the session is alive, so that the same token can be sent again after the
    // sign-out.
    const std::string endedToken = signedOut.Cookie("mindlab_session");
    ASSERT_EQ(signedOut.Post("/dashboard/sign-out", {})->status, 303);

    // This session is never signed out; only the clock ends it.
    DashboardClient expired(dashboard.Port());
    ASSERT_EQ(expired.SignIn(TEACHER, PASSWORD)->status, 303);
    const std::string expiredToken = expired.Cookie("mindlab_session");

    struct Case {
        const char* what;
        std::string cookie;
    };
    const std::vector<Case> cases = {
        {"no cookie", ""},
        {"a made-up token", std::string(64, 'a')},
        {"a token of the wrong shape", "' OR 1=1 --"},
        {"a signed-out session", endedToken},
        {"a session past its time", expiredToken},
    };
    // 12 x 3600 + 1 = 43,201 seconds, one second past twelve hours. The clock has to move after
    // both sign-ins, or the session meant to expire would start after the jump.
    dashboard.Advance(12 * 60 * 60 + 1);
    const std::string paths[] = {"/dashboard/classes", "/dashboard/classes/" + std::to_string(classId),
                                 "/dashboard/classes/" + std::to_string(classId) + "/runs.csv",
                                 "/dashboard/classes/" + std::to_string(classId) + "/search-trials.csv",
                                 "/dashboard/filter-words"};
    for (const Case& c : cases) {
        // A new client per case keeps a cookie from one case out of the next. With an empty cookie
        // text none is set at all.
        DashboardClient client(dashboard.Port());
        if (!c.cookie.empty()) client.SetCookie("mindlab_session", c.cookie);
        for (const std::string& path : paths) {
            auto answer = client.Get(path);
            ASSERT_TRUE(answer) << path;
            // Pages and CSV downloads behave alike: a redirect to the sign-in page, with nothing
            // of the class in the body.
            EXPECT_EQ(answer->status, 303) << c.what << " " << path;
            EXPECT_EQ(answer->get_header_value("Location"), "/dashboard/sign-in") << c.what << " " << path;
            EXPECT_EQ(answer->body.find("Year 8"), std::string::npos);
        }
        // Posts get a plain refusal rather than the redirect. The token field is filled in by
        // hand, and false keeps the client from adding one of its own.
        auto post =
            client.Post("/dashboard/classes",
                        {{"name", "Sneaky"}, {"code", "SNEAK1"}, {"csrf", std::string(64, 'a')}}, false);
        EXPECT_EQ(post->status, 403) << c.what;
    }
    // The one class left is the one from SetUp, so none of the posts got through.
    EXPECT_EQ(ClassCount(), 1u);
}

TEST_F(DashboardSecurityTest, FormsWithoutTheSessionsFormTokenChangeNothing) {
    DashboardClient client(dashboard.Port());
    ASSERT_EQ(client.SignIn(TEACHER, PASSWORD)->status, 303);
    const std::string base = "/dashboard/classes/" + std::to_string(classId);
    struct Case {
        std::string path;
        httplib::Params fields;
    };
    // Apart from the token, the session and the fields are in order, so a 403 can be put down to
    // the token alone.
    const std::vector<Case> cases = {
        {"/dashboard/classes", {{"name", "New"}, {"code", "NEW123"}}},
        {base + "/rename", {{"name", "Renamed"}}},
        {base + "/close", {}},
        {"/dashboard/filter-words", {{"word", "bother"}}},
        {"/dashboard/sign-out", {}},
    };
    for (const Case& c : cases) {
        auto missing = client.Post(c.path, c.fields, false);
        EXPECT_EQ(missing->status, 403) << c.path;
        EXPECT_NE(missing->body.find("This form has expired"), std::string::npos) << c.path;
        // The second attempt sends a token, but not the one that belongs to this session. Having
        // some token in the field must not be enough.
        httplib::Params wrong = c.fields;
        wrong.emplace("csrf", std::string(64, '0'));
        EXPECT_EQ(client.Post(c.path, wrong, false)->status, 403) << c.path;
    }
    // These checks mirror the cases above: no class added, none renamed or closed, and no filter
    // word stored.
    const auto classes = *dashboard.Store().Classes();
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].name, "Year 8");
    EXPECT_FALSE(classes[0].closed);
    EXPECT_TRUE(dashboard.Store().FilterWords()->empty());
    // The session survived the forged sign-out.
    EXPECT_EQ(client.Get("/dashboard/classes")->status, 200);
}

TEST_F(DashboardSecurityTest, SignInNeedsTheTokenOfItsOwnPage) {
    DashboardClient client(dashboard.Port());
    // Opening the page comes first, because it hands the browser both the cookie and the matching
    // form token that the sign-in post is checked against.
    client.Get("/dashboard/sign-in");
    const std::string ownToken = client.FormToken();
    // Name and password are right, so only the missing token can cause the refusal.
    EXPECT_EQ(client.Post("/dashboard/sign-in", {{"name", TEACHER}, {"password", PASSWORD}}, false)->status,
              403);

    // A token from another browser's sign-in page does not fit this browser's cookie.
    DashboardClient other(dashboard.Port());
    other.Get("/dashboard/sign-in");
    EXPECT_NE(other.FormToken(), ownToken);
    EXPECT_EQ(client
                  .Post("/dashboard/sign-in",
                        {{"name", TEACHER}, {"password", PASSWORD}, {"csrf", other.FormToken()}}, false)
                  ->status,
              403);
    // A refused sign-in must not hand out a session along with the error.
    EXPECT_TRUE(client.Cookie("mindlab_session").empty());
    // The same name and password pass once Post adds this client's own token, which shows that the
    // token made the difference.
    EXPECT_EQ(client.Post("/dashboard/sign-in", {{"name", TEACHER}, {"password", PASSWORD}})->status, 303);
}

TEST_F(DashboardSecurityTest, TheSessionCookieIsHttpOnlyStrictAndOnlyItsDigestIsStored) {
    DashboardClient client(dashboard.Port());
    ASSERT_EQ(client.SignIn(TEACHER, PASSWORD)->status, 303);
    // Exactly one cookie is set at sign-in, so element 0 below is the session cookie.
    ASSERT_EQ(client.LastSetCookies().size(), 1u);
    const std::string& setCookie = client.LastSetCookies()[0];
    EXPECT_EQ(setCookie.rfind("mindlab_session=", 0), 0u);
    // HttpOnly hides the cookie from scripts in the page, and SameSite=Strict keeps the browser
    // from sending it with requests that come from other sites.
    EXPECT_NE(setCookie.find("; HttpOnly"), std::string::npos);
    EXPECT_NE(setCookie.find("; SameSite=Strict"), std::string::npos);
    const std::string token = client.Cookie("mindlab_session");
    EXPECT_TRUE(server::SecureToken::WellFormed(token));
    // Looking up the raw token finds nothing while its digest finds the session, so the value kept
    // in the store is not the one the browser sends.
    EXPECT_FALSE(*dashboard.Store().FindSession(token));
    EXPECT_TRUE(*dashboard.Store().FindSession(server::SecureToken::Digest(token)));

    // A second sign-in gets a token of its own.
    DashboardClient again(dashboard.Port());
    ASSERT_EQ(again.SignIn(TEACHER, PASSWORD)->status, 303);
    EXPECT_NE(again.Cookie("mindlab_session"), token);
}

TEST_F(DashboardSecurityTest, FiveWrongPasswordsMakeTheAddressWaitAMinuteAndTheRightOneClearsTheCount) {
    DashboardClient client(dashboard.Port());
    for (int attempt = 1; attempt <= 4; ++attempt) {
        auto answer = client.SignIn(TEACHER, "wrong");
        EXPECT_EQ(answer->status, 401) << attempt;
        EXPECT_NE(answer->body.find("That name and password do not match"), std::string::npos);
    }
    auto fifth = client.SignIn(TEACHER, "wrong");
    // The fifth wrong password in a row is the first to be answered with 429 and a wait instead of
    // 401.
    EXPECT_EQ(fifth->status, 429);
    EXPECT_EQ(fifth->get_header_value("Retry-After"), "60");
    EXPECT_NE(fifth->body.find("Too many wrong passwords for this name from this computer. Wait 60 seconds"),
              std::string::npos);

    // The right password from the waiting address waits too.
    dashboard.Advance(30);
    auto waiting = client.SignIn(TEACHER, PASSWORD);
    EXPECT_EQ(waiting->status, 429);
    // 30 of the 60 seconds have passed, so 30 remain. The attempt in between neither restarted nor
    // lengthened the wait.
    EXPECT_EQ(waiting->get_header_value("Retry-After"), "30");
    EXPECT_TRUE(client.Cookie("mindlab_session").empty());

    // After the wait, one more wrong password doubles it.
    dashboard.Advance(31);
    auto sixth = client.SignIn(TEACHER, "wrong");
    EXPECT_EQ(sixth->status, 429);
    // Sitting out the wait doesn't reset the count: a single further wrong password waits at once,
    // for 2 x 60 = 120 seconds.
    EXPECT_EQ(sixth->get_header_value("Retry-After"), "120");
    EXPECT_NE(sixth->body.find("Wait 2 minutes"), std::string::npos);

    dashboard.Advance(121);
    EXPECT_EQ(client.SignIn(TEACHER, PASSWORD)->status, 303);
    EXPECT_FALSE(client.Cookie("mindlab_session").empty());
    // A good sign-in clears the count: four more wrong ones do not make the address wait.
    DashboardClient later(dashboard.Port());
    // Had the count been kept, the first wrong password here would already get 429. Four in a row
    // with 401 show that it started again from zero.
    for (int attempt = 0; attempt < 4; ++attempt) EXPECT_EQ(later.SignIn(TEACHER, "wrong")->status, 401);
    EXPECT_EQ(later.SignIn(TEACHER, PASSWORD)->status, 303);
}

TEST_F(DashboardSecurityTest, SqlMetacharactersInEveryFieldAreKeptAsText) {
    const std::string nasty = "Robert'); DROP TABLE classes;-- \" OR \"1\"=\"1";
    DashboardClient client(dashboard.Port());
    // Text that looks like SQL is just a wrong name or password. These two failures stay below the
    // five that start a wait, so the real sign-in after them still works.
    EXPECT_EQ(client.SignIn("x' OR '1'='1", "' OR 1=1 --")->status, 401);
    EXPECT_EQ(client.SignIn(TEACHER, "' OR ''='")->status, 401);
    ASSERT_EQ(client.SignIn(TEACHER, PASSWORD)->status, 303);

    // A class name is free text and is taken as typed, while codes and filter words are limited to
    // certain characters and are refused with 400.
    EXPECT_EQ(client.Post("/dashboard/classes", {{"name", nasty}, {"code", ""}})->status, 303);
    auto badCode = client.Post("/dashboard/classes", {{"name", "x"}, {"code", "A1' OR 1;--"}});
    EXPECT_EQ(badCode->status, 400);
    EXPECT_NE(badCode->body.find("only letters and digits"), std::string::npos);
    // The added "2" gives the renamed class a name of its own, so both classes can be found
    // separately at the end.
    EXPECT_EQ(
        client.Post("/dashboard/classes/" + std::to_string(classId) + "/rename", {{"name", nasty + "2"}})
            ->status,
        303);
    EXPECT_EQ(client.Post("/dashboard/filter-words", {{"word", "a' OR 'a'='a"}})->status, 400);
    // The id in the path decodes to "1 OR 1=1". It must not be read as class 1, so the answer is
    // 404.
    EXPECT_EQ(client.Get("/dashboard/classes/1%20OR%201=1")->status, 404);

    // Puts the text in as both nickname and group, directly through the store, since no dashboard
    // form takes these fields.
    dashboard.AddSearchRun(classId, nasty, nasty, {{4, true, true, 500}});
    auto page = client.Get("/dashboard/classes/" + std::to_string(classId));
    ASSERT_EQ(page->status, 200);
    // On the page the quotes have become &#39; and &quot;, so the text is shown and not read as
    // markup.
    EXPECT_NE(page->body.find("Robert&#39;); DROP TABLE classes;-- &quot; OR &quot;1&quot;=&quot;1"),
              std::string::npos);

    const auto classes = *dashboard.Store().Classes();
    ASSERT_EQ(classes.size(), 2u);
    std::vector<std::string> names;
    for (const auto& record : classes) names.push_back(record.name);
    // The comparison is with the raw text: escaping belongs to the page, and the store keeps the
    // characters as they were typed.
    EXPECT_NE(std::find(names.begin(), names.end(), nasty), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), nasty + "2"), names.end());
}

}  // namespace
