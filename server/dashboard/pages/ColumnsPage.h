// The page that says what every column of every class download means, with its unit, written from
// the same list that writes the files' header rows.
#pragma once

#include "server/dashboard/pages/HtmlPage.h"

#include <string>

namespace server {

class ColumnsPage {
public:
    static std::string Html(const PageTeacher& teacher);
};

}  // namespace server
