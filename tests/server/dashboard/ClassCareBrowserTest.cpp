// An administrator in a real browser: the list of every class with its teacher, handing a class
// over, and deleting a student and a class through the questions that say what goes, at a phone's
// width and a projector's.
#include "tests/server/dashboard/DashboardServer.h"
#include "tests/server/dashboard/HeadlessChromium.h"
#include "tests/support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using support::HeadlessChromium;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A page fits when the document is no wider than the window, so nobody has to scroll sideways. At
// 390 wide, a table that needs 500 makes scrollWidth 500 and fails. A screenshot is kept for each
// width.
void ExpectFits(HeadlessChromium& browser, const std::string& name) {
    for (int width : {390, 1280}) {
        browser.Resize(width, 900);
        EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), width) << name << " at " << width;
        EXPECT_TRUE(browser.Screenshot(HeadlessChromium::ShotPath(fmt::format("dashboard-{}-{}.png", name, width))));
    }
    // Back to the width the browser was opened with, so the steps after this check run on the wide
    // layout.
    browser.Resize(1280, 900);
}

// One browser session runs through all the steps, and their order matters: the counts in the
// question about the class depend on kim having been deleted before.
TEST(ClassCareBrowserTest, AnAdministratorHandsAClassOverAndDeletesAStudentAndAClassAfterTheQuestions) {
    const auto executable = HeadlessChromium::Find();
    if (!executable) GTEST_SKIP() << "Chromium is not installed";
    support::DashboardServer dashboard;
    const server::RowId khan = dashboard.AddTeacher("ms.khan", "khan's password");
    dashboard.AddTeacher("mr.lee", "lee's password");
    dashboard.AddTeacher("head", "head's password", true);
    const server::RowId science = dashboard.AddClass("SCI8", "Year 8 science", khan);
    dashboard.AddClass("BIO9", "Year 9 biology", khan);
    // The device applies to the runs added after it, so kim and sam each send theirs from a
    // different one.
    dashboard.UseDevice("device-kim");
    dashboard.AddSearchRun(science, "kim", "A", {{4, true, true, 800}, {8, true, true, 950}});
    dashboard.UseDevice("device-sam");
    dashboard.AddSearchRun(science, "sam", "B", {{4, true, true, 700}});

    support::TempDir profile;
    HeadlessChromium browser(*executable, profile.Path(), 1280, 900);
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(browser.Navigate(dashboard.Url("/dashboard")));
    // requestSubmit acts like a press of the button, with the browser's own form checks, which
    // submit() would skip. The call returns after the next page has loaded, so the text read below
    // is the new page's.
    ASSERT_TRUE(browser.RunAndWaitForLoad("document.querySelector('#name').value = 'head';"
                                          "document.querySelector('#password').value = \"head's password\";"
                                          "document.querySelector('form').requestSubmit();"));
    std::string text = browser.Text();
    EXPECT_TRUE(Contains(text, "Every class")) << text;
    ExpectFits(browser, "every-class");

    // Year 9 biology goes to mr.lee.
    ASSERT_TRUE(browser.RunAndWaitForLoad(
        "const form = [...document.querySelectorAll('form')].find(f => f.action.endsWith('/hand-over') &&"
        " f.closest('tr').innerText.includes('Year 9 biology'));"
        "form.querySelector('select').value = 'mr.lee'; form.requestSubmit();"));
    EXPECT_TRUE(Contains(browser.Text(), "The class belongs to its new teacher.")) << browser.Text();
    // The message alone could be shown without a change, so the store is asked who owns the class
    // now.
    const auto biology = *dashboard.Store().FindClassByCode("BIO9");
    EXPECT_EQ(biology->ownerId, (*dashboard.Store().FindTeacher("mr.lee"))->id);

    // kim's data, from the class page, after the question.
    ASSERT_TRUE(browser.Navigate(dashboard.Url(fmt::format("/dashboard/classes/{}", science))));
    // innerText leaves out what is not rendered, so the sections are opened before one is searched
    // for kim. The link only leads to the question; nothing is deleted yet.
    ASSERT_TRUE(browser.RunAndWaitForLoad(
        "document.querySelectorAll('details').forEach(d => d.open = true);"
        "[...document.querySelectorAll('a')].find(a => a.href.includes('/students/') &&"
        " a.closest('details').innerText.includes('kim')).click();"));
    text = browser.Text();
    EXPECT_TRUE(Contains(text, "Deleting kim from Year 8 science deletes this student and their 1 run")) << text;
    ExpectFits(browser, "delete-student");
    // This button sends the form that really deletes.
    ASSERT_TRUE(browser.RunAndWaitForLoad("document.querySelector('button.danger').click();"));
    EXPECT_TRUE(Contains(browser.Text(), "The student and their runs are deleted.")) << browser.Text();
    // Two runs were added to the class; the one left is sam's.
    EXPECT_EQ(*dashboard.Store().RunCount(science), 1);

    // The class, after its question; "Keep it" would have kept it.
    ASSERT_TRUE(browser.Navigate(dashboard.Url(fmt::format("/dashboard/classes/{}/delete", science))));
    text = browser.Text();
    // With kim gone, sam and one run remain. Counts taken before that deletion would say 2 and 2.
    EXPECT_TRUE(Contains(text, "deletes its 1 student and 1 run")) << text;
    ExpectFits(browser, "delete-class");
    ASSERT_TRUE(browser.RunAndWaitForLoad("document.querySelector('button.danger').click();"));
    EXPECT_TRUE(Contains(browser.Text(), "The class and everything in it are deleted.")) << browser.Text();
    // The outer star is the store's result; the optional inside it is empty once the class is
    // gone.
    EXPECT_FALSE(*dashboard.Store().FindClass(science));
}

}  // namespace
