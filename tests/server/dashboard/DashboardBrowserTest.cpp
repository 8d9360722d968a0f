/*
 * Drives a real Chromium through a teacher's visit to a running dashboard: sign-in, making a
 * class, opening a class with known data, and signing out. Forms are filled and sent by script in
 * the page, and results are read from the visible text and the DOM. Along the way a helper checks
 * the layout of each page at two widths and saves screenshots. The steps build on each other,
 * since the session and the open page carry over from one to the next.
 */
#include "tests/server/dashboard/ClassData.h"
#include "tests/server/dashboard/HeadlessChromium.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using support::HeadlessChromium;

// A nickname that would set window.hacked if a page ever put it in unescaped; the test looks for
// both its text and its effect.
constexpr const char* NICKNAME = "<script>window.hacked=1</script>";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// At a phone's 390 px and a projector's 1280 px: nothing is wider than the screen (with every
// folded table open), and no chart text is drawn smaller than 12 px.
void ExpectFitsAPhoneAndAProjector(HeadlessChromium& browser, const std::string& page) {
    // The window is left at 1280 by 900 afterwards, so a caller that needs another size must set
    // it again.
    for (int width : {390, 1280}) {
        browser.Resize(width, 900);
        browser.Evaluate("document.querySelectorAll('details').forEach(d => d.open = true); 0");
        // On failure the message names up to five elements that reach past the right edge by more
        // than a pixel, skipping those inside a .scroll box, which may be wider.
        EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), width)
            << page << " at " << width << ": "
            << browser.Evaluate("[...document.querySelectorAll('body *')].filter(e => !e.closest('.scroll') && e.getBoundingClientRect().right > " +
                                std::to_string(width) + " + 1).slice(0, 5).map(e => e.tagName + '.' + e.className + ' ' + "
                                "e.textContent.slice(0, 40)).join(' | ')")
                   .dump();
        // A font size is in the chart's own units, so it is multiplied by drawn width over viewBox
        // width: size 14 in a 600-unit chart drawn 300 px wide is 7 px. The 1000 keeps the result
        // a finite number on pages without charts, which then pass.
        const double smallest = browser.Evaluate(
            "Math.min(1000, ...[...document.querySelectorAll('svg.chart')].flatMap(svg => {"
            " const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;"
            " return [...svg.querySelectorAll('text')].map(t => parseFloat(t.getAttribute('font-size')) * scale); }))")
                                    .get<double>();
        EXPECT_GE(smallest, 12.0) << page << " at " << width;
        EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath("dashboard-" + page + "-" + std::to_string(width) + ".png")));
        // The pictures one by one, to look at: a line chart, a bar chart and a histogram.
        for (const char* card : {"#search figure", "#stroop figure", "#iat figure"}) {
            // Three letters of the selector name the file: "sea", "str" or "iat". The result is
            // not checked, because most pages visited have no such card.
            browser.ElementScreenshot(card, HeadlessChromium::ShotPath("dashboard-" + page + "-" + std::to_string(width) + "-" +
                                                     std::string(card).substr(1, 3) + ".png"));
        }
    }
}

TEST(DashboardBrowserTest, ATeacherSignsInOpensAClassAndSeesItsStudentsAndPictures) {
    const auto executable = HeadlessChromium::Find();
    if (!executable) GTEST_SKIP() << "no chromium on PATH (scripts/install-deps installs it)";
    support::DashboardServer dashboard;
    dashboard.AddTeacher("ms.khan", "correct horse battery");
    const server::RowId classId = support::AddFixedClass(dashboard, NICKNAME);

    // Declared before the browser, so the browser is destroyed first and its profile folder is
    // still there while it closes.
    support::TempDir profile;
    HeadlessChromium browser(*executable, profile.Path(), 1280, 800);
    ASSERT_TRUE(browser.Started());

    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard")));
    // Without a session the dashboard's address has to lead to the sign-in page.
    EXPECT_EQ(browser.Url(), dashboard.Url("/dashboard/sign-in"));
    EXPECT_TRUE(Contains(browser.Text(), "Sign in"));
    EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath("dashboard-sign-in.png")));
    ExpectFitsAPhoneAndAProjector(browser, "sign-in");
    browser.Resize(1280, 800);

    // requestSubmit goes through the form's validation and submit event as a click would, unlike
    // submit(). The call waits for the next page, so the text read afterwards is not the old
    // page's.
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

    // The name holds markup, which must show as typed, and the code is typed in small letters but
    // shown as Y9ABC.
    ASSERT_TRUE(
        browser.RunAndWaitForLoad("document.querySelector('#class-name').value = 'Year 9 <b>bold</b>';"
                                  "document.querySelector('#class-code').value = 'y9abc';"
                                  "document.querySelector('#class-name').form.requestSubmit();"));
    text = browser.Text();
    EXPECT_TRUE(Contains(text, "The class is ready. Give its portal code to your students.")) << text;
    EXPECT_TRUE(Contains(text, "Year 9 <b>bold</b>"));
    EXPECT_TRUE(Contains(text, "Y9ABC"));
    EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath("dashboard-classes.png")));
    browser.Resize(720, 1280);
    EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), 720);
    EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath("dashboard-classes-portrait.png")));
    browser.Resize(1280, 800);

    // Follows the link on the page instead of going to the address, so the class list is shown to
    // link to the right class.
    ASSERT_TRUE(browser.RunAndWaitForLoad("document.querySelector('a[href=\"/dashboard/classes/" +
                                          std::to_string(classId) + "\"]').click();"));
    text = browser.Text();
    EXPECT_TRUE(Contains(text, "Portal code SCI8")) << text;
    EXPECT_TRUE(Contains(text, "3 students · 9 runs"));
    // Each of the three search runs has 13 trials and one of them is left out, which makes 36
    // answers; the Stroop runs have 6 each, which makes 15.
    EXPECT_TRUE(Contains(text,
                         "Target present: 20.0 ms per extra symbol; target absent: 40.0 ms per extra symbol. "
                         "24 of 36 answers right."));
    EXPECT_TRUE(Contains(text,
                         "Stroop effect (another colour minus own ink): upright: +100 ms; upside down: +200 ms. "
                         "12 of 15 answers right."));
    EXPECT_TRUE(Contains(text, "3 runs. App's score: mean 0.45, median 0.46 (3 runs)."));
    EXPECT_TRUE(Contains(text, "2 runs. App's score: mean 0.83, median 0.83 (2 runs)."));  // group A
    // The nickname that is markup shows as its text and runs nothing.
    EXPECT_TRUE(Contains(text, NICKNAME));
    // No script element at all may exist, so even one that failed to run would be noticed.
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('script').length"), 0);
    EXPECT_TRUE(browser.Evaluate("window.hacked === undefined").get<bool>());
    // Charts for the whole class and each group: three of each experiment.
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('svg.chart').length"), 9);

    // Opens the second folded section first, as a closed one does not show its contents. The
    // trailing 0 gives the script a plain value to return.
    browser.Evaluate("document.querySelectorAll('details')[1].open = true; 0");
    EXPECT_TRUE(Contains(browser.Text(), "Implicit association test"));
    EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath("dashboard-class.png")));
    // A portrait tablet: the charts stack and nothing is wider than the screen.
    browser.Resize(720, 1280);
    EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), 720);
    EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath("dashboard-class-portrait.png")));
    ExpectFitsAPhoneAndAProjector(browser, "class");
    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard/classes")));
    ExpectFitsAPhoneAndAProjector(browser, "classes");
    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard/columns")));
    ExpectFitsAPhoneAndAProjector(browser, "columns");
    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard/filter-words")));
    ExpectFitsAPhoneAndAProjector(browser, "filter-words");
    const std::string classPath = "/dashboard/classes/" + std::to_string(classId);
    ASSERT_TRUE(browser.Navigate(dashboard.Url(classPath + "?trials=all")));
    ExpectFitsAPhoneAndAProjector(browser, "class-every-trial");
    // Read while the class page is still open, before the next navigation. Without such a link the
    // empty object gives an empty string, and the student's page is skipped below. Taking pathname
    // drops the host, which Url() adds again.
    const std::string studentDelete =
        browser.Evaluate("(document.querySelector('a[href*=\"/students/\"][href$=\"/delete\"]') || {}).pathname || ''")
            .get<std::string>();
    // The delete pages are only opened and measured, never submitted, so the class stays.
    ASSERT_TRUE(browser.Navigate(dashboard.Url(classPath + "/delete")));
    ExpectFitsAPhoneAndAProjector(browser, "class-delete");
    if (!studentDelete.empty()) {
        ASSERT_TRUE(browser.Navigate(dashboard.Url(studentDelete)));
        ExpectFitsAPhoneAndAProjector(browser, "student-delete");
    }

    ASSERT_TRUE(browser.RunAndWaitForLoad("document.querySelector('header form').requestSubmit();"));
    EXPECT_EQ(browser.Url(), dashboard.Url("/dashboard/sign-in"));
    // After signing out, the address of a class that exists must lead to sign-in as well, which
    // shows that the session has ended and not just the page changed.
    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard/classes/" + std::to_string(classId))));
    EXPECT_EQ(browser.Url(), dashboard.Url("/dashboard/sign-in"));
}

}  // namespace
