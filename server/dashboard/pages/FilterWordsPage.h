// The words teachers added to the nickname filter, with a form to add one and a button to remove
// each. The list shipped with the server is not shown, only the additions.
#pragma once

#include "server/dashboard/pages/HtmlPage.h"

#include <string>
#include <vector>

namespace server {

class FilterWordsPage {
public:
    static std::string Html(const PageTeacher& teacher, const std::vector<std::string>& words,
                            const std::string& message, bool error);
};

}  // namespace server
