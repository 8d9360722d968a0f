// A counted class in Chromium: opening a student loads their runs in place through the page's one
// script (which the page's content policy lets run), and the student's button opens the page of
// their runs for a browser that runs no script.
#include "tests/server/dashboard/ClassData.h"
#include "tests/server/dashboard/HeadlessChromium.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using support::HeadlessChromium;

constexpr const char* NICKNAME = "<script>window.hacked=1</script>";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Waits up to five seconds for a script expression to come true.
bool Eventually(HeadlessChromium& browser, const std::string& expression) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto value = browser.Evaluate(expression);
        if (value.is_boolean() && value.get<bool>()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(StudentRunsBrowserTest, OpeningAStudentOfACountedClassLoadsTheirRunsInPlace) {
    const auto executable = HeadlessChromium::Find();
    if (!executable) GTEST_SKIP() << "no chromium on PATH (scripts/install-deps installs it)";
    support::DashboardServer dashboard("", 3);
    dashboard.AddTeacher("ms.khan", "correct horse battery");
    const server::RowId classId = support::AddFixedClass(dashboard, NICKNAME);

    support::TempDir profile;
    HeadlessChromium browser(*executable, profile.Path(), 1280, 800);
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard/sign-in")));
    ASSERT_TRUE(
        browser.RunAndWaitForLoad("document.querySelector('#name').value = 'ms.khan';"
                                  "document.querySelector('#password').value = 'correct horse battery';"
                                  "document.querySelector('form').requestSubmit();"));
    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard/classes/" + std::to_string(classId))));
    std::string text = browser.Text();
    EXPECT_TRUE(Contains(text, "3 students · 9 runs")) << text;
    EXPECT_TRUE(Contains(text, "a student's runs are loaded when you open them"));
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#students table').length"), 0);
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('details[data-runs]').length"), 3);

    // The student whose nickname is markup: their runs come in as text, and nothing of theirs runs.
    browser.Evaluate("document.querySelector('details[data-runs] summary').click(); 0");
    ASSERT_TRUE(Eventually(browser, "document.querySelectorAll('#students table').length === 1"))
        << browser.Evaluate("document.querySelector('details[data-runs]').innerText").dump();
    text = browser.Evaluate("document.querySelector('details[data-runs]').innerText").get<std::string>();
    EXPECT_TRUE(Contains(text, NICKNAME)) << text;
    EXPECT_TRUE(Contains(text, "Stroop, name the ink")) << text;
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#students details[data-runs] tbody tr').length"), 3);
    EXPECT_TRUE(browser.Evaluate("window.hacked === undefined").get<bool>());
    EXPECT_TRUE(browser.ElementScreenshot("#students", HeadlessChromium::ShotPath("dashboard-counted-class-students.png")));
    EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath("dashboard-counted-class.png")));
    // Closed and opened again, the student keeps one table.
    browser.Evaluate("{ const s = document.querySelector('details[data-runs] summary'); s.click(); s.click(); } 0");
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#students table').length"), 1);

    // The find box keeps the students whose nickname holds what is typed.
    const auto find = [&](const std::string& typed) {
        browser.Evaluate("{ const box = document.querySelector('#find-student'); box.value = '" + typed +
                         "'; box.dispatchEvent(new Event('input')); } 0");
        return browser.Evaluate("[...document.querySelectorAll('details.student')].filter(d => !d.hidden)"
                                ".map(d => d.querySelector('.nickname').textContent).join(',')")
            .get<std::string>();
    };
    EXPECT_EQ(find("BE"), "ben");
    EXPECT_EQ(find("a"), std::string(NICKNAME) + ",amara");
    EXPECT_EQ(find("zz"), "");
    EXPECT_TRUE(Contains(browser.Text(), "No student's nickname holds that."));
    EXPECT_EQ(find("").size(), std::string(NICKNAME).size() + std::string(",amara,ben").size());
    find("am");
    EXPECT_TRUE(browser.ElementScreenshot("#students", HeadlessChromium::ShotPath("dashboard-counted-class-find.png")));
    find("");

    // Without the script: the second student's button opens the page of their runs.
    const std::string page =
        browser.Evaluate("document.querySelectorAll('details[data-runs] .runs-later a')[1].href").get<std::string>();
    ASSERT_TRUE(browser.Navigate(page));
    text = browser.Text();
    EXPECT_TRUE(Contains(text, "Back to the class Year 8 science")) << text;
    EXPECT_TRUE(Contains(text, "Group B · 1 visual search, 1 Stroop, 1 IAT")) << text;
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('tbody tr').length"), 3);
    EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), 1280);
    EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath("dashboard-student-runs.png")));
    browser.Resize(390, 900);
    EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), 390);
    EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath("dashboard-student-runs-390.png")));
}

}  // namespace
