/*
 * Drives a real Chromium through one teacher's visit: sign in, create a class, open the fixed
 * class, read its figures and sign out. It is one long test because a step starts on the page the
 * last one left, in the same session. Beside the texts it checks things that need a browser: that
 * markup in names runs nothing, that page scripts cannot read the cookie and that pages fit a
 * narrow screen.
 */
#include "tests/server/dashboard/ClassData.h"
#include "tests/server/dashboard/HeadlessChromium.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using support::HeadlessChromium;

// If a page put this in unescaped, the browser would run it and set window.hacked, which the test
// looks for later.
constexpr const char* NICKNAME = "<script>window.hacked=1</script>";

// Pictures go to the folder named in MINDLAB_TEST_SHOTS, or to the test framework's temporary
// folder when that is unset.
std::filesystem::path ShotPath(const std::string& name) {
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    return std::filesystem::path(dir ? dir : ::testing::TempDir()) / name;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(DashboardBrowserTest, ATeacherSignsInOpensAClassAndSeesItsStudentsAndPictures) {
    const auto executable = HeadlessChromium::Find();
    if (!executable) GTEST_SKIP() << "no chromium on PATH (scripts/install-deps installs it)";
    support::DashboardServer dashboard;
    dashboard.AddTeacher("ms.khan", "correct horse battery");
    const server::RowId classId = support::AddFixedClass(dashboard, NICKNAME);

    // Declared before the browser, so the profile folder outlives the browser object that uses it.
    support::TempDir profile;
    HeadlessChromium browser(*executable, profile.Path(), 1280, 800);
    ASSERT_TRUE(browser.Started());

    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard")));
    // Without a session the dashboard sends the visitor to the sign-in page.
    EXPECT_EQ(browser.Url(), dashboard.Url("/dashboard/sign-in"));
    EXPECT_TRUE(Contains(browser.Text(), "Sign in"));
    EXPECT_TRUE(browser.Screenshot(ShotPath("dashboard-sign-in.png")));

    // requestSubmit acts like a press of the form's button, with the form's own checks, which a
    // plain submit call would pass over.
    ASSERT_TRUE(
        browser.RunAndWaitForLoad("document.querySelector('#name').value = 'ms.khan';"
                                  "document.querySelector('#password').value = 'correct horse battery';"
                                  "document.querySelector('form').requestSubmit();"));
    std::string text = browser.Text();
    EXPECT_TRUE(Contains(text, "Your classes")) << text;
    EXPECT_TRUE(Contains(text, "Signed in as ms.khan"));
    EXPECT_TRUE(Contains(text, "SCI8"));
    // The session cookie is HttpOnly: the page's script cannot read it.
    EXPECT_EQ(browser.Evaluate("document.cookie"), "");

    // The name holds markup to see that class names are escaped too, and the code is typed in
    // lower case to see it shown as Y9ABC.
    ASSERT_TRUE(
        browser.RunAndWaitForLoad("document.querySelector('#class-name').value = 'Year 9 <b>bold</b>';"
                                  "document.querySelector('#class-code').value = 'y9abc';"
                                  "document.querySelector('#class-name').form.requestSubmit();"));
    text = browser.Text();
    EXPECT_TRUE(Contains(text, "The class is ready. Give its portal code to your students.")) << text;
    EXPECT_TRUE(Contains(text, "Year 9 <b>bold</b>"));
    EXPECT_TRUE(Contains(text, "Y9ABC"));
    EXPECT_TRUE(browser.Screenshot(ShotPath("dashboard-classes.png")));
    browser.Resize(720, 1280);
    // A scroll width above the window's 720 would mean sideways scrolling.
    EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), 720);
    EXPECT_TRUE(browser.Screenshot(ShotPath("dashboard-classes-portrait.png")));
    browser.Resize(1280, 800);

    ASSERT_TRUE(browser.RunAndWaitForLoad("document.querySelector('a[href=\"/dashboard/classes/" +
                                          std::to_string(classId) + "\"]').click();"));
    text = browser.Text();
    EXPECT_TRUE(Contains(text, "Portal code SCI8")) << text;
    EXPECT_TRUE(Contains(text, "3 students · 9 runs"));
    // Each of the three students has 8 right answers, which makes 24; their 4 misses each do not
    // count.
    EXPECT_TRUE(Contains(text,
                         "Target present: 20.0 ms per extra symbol; target absent: 40.0 ms per extra symbol. "
                         "24 trials answered correctly."));
    EXPECT_TRUE(
        Contains(text,
                 "Stroop effect (other colour minus own ink): upright: +100 ms; upside down: +200 ms. "
                 "12 trials answered correctly."));
    // The mean is (0.46 - 0.3 + 1.2) / 3 = 0.453; for group A it is (0.46 + 1.2) / 2 = 0.83.
    EXPECT_TRUE(Contains(text, "3 runs, mean D score 0.45."));
    EXPECT_TRUE(Contains(text, "2 runs, mean D score 0.83."));  // group A
    // The nickname that is markup shows as its text and runs nothing.
    EXPECT_TRUE(Contains(text, NICKNAME));
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('script').length"), 0);
    EXPECT_TRUE(browser.Evaluate("window.hacked === undefined").get<bool>());
    // Charts for the whole class and each group: three of each experiment.
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('svg.chart').length"), 9);

    browser.Evaluate("document.querySelectorAll('details')[1].open = true; 0");
    EXPECT_TRUE(Contains(browser.Text(), "Implicit association test"));
    EXPECT_TRUE(browser.Screenshot(ShotPath("dashboard-class.png")));
    // A portrait tablet: the charts stack and nothing is wider than the screen.
    browser.Resize(720, 1280);
    EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), 720);
    EXPECT_TRUE(browser.Screenshot(ShotPath("dashboard-class-portrait.png")));

    // The form in the header signs out; after it, asking for the class page leads back to sign-in.
    ASSERT_TRUE(browser.RunAndWaitForLoad("document.querySelector('header form').requestSubmit();"));
    EXPECT_EQ(browser.Url(), dashboard.Url("/dashboard/sign-in"));
    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard/classes/" + std::to_string(classId))));
    EXPECT_EQ(browser.Url(), dashboard.Url("/dashboard/sign-in"));
}

}  // namespace
