// The list of classes with their portal codes, and the forms to create a class, rename one, and
// close or reopen it.
#pragma once

#include "server/dashboard/pages/HtmlPage.h"
#include "server/store/StoreRecords.h"

#include <string>
#include <vector>

namespace server {

class ClassListPage {
public:
    static std::string Html(const PageTeacher& teacher, const std::vector<ClassRecord>& classes,
                            const std::string& message, bool error);
};

}  // namespace server
