// The list of classes with their portal codes, and the forms to create a class, rename one, close
// or reopen it, and delete it (after a question). An administrator's list also names each class's
// teacher, with a form to hand it to another; and the card that fills a demo class.
#pragma once

#include "server/dashboard/pages/HtmlPage.h"
#include "server/demo/DemoRunner.h"
#include "server/store/StoreRecords.h"

#include <string>
#include <vector>

namespace server {

class ClassListPage {
public:
    // `teachers` is every teacher for an administrator, empty for anyone else.
    static std::string Html(const PageTeacher& teacher, const std::vector<ClassRecord>& classes,
                            const std::vector<TeacherRecord>& teachers, const std::string& message, bool error,
                            const std::string& demoCard);
    // The card that fills the demo class: a button when the app is installed beside the server,
    // the progress while it runs, and how to run the script otherwise.
    static std::string DemoCard(const PageTeacher& teacher, const DemoRunner* demo);
};

}  // namespace server
