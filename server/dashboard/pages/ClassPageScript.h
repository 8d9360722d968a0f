// The class page's one script, for a class too large to list every run: opening a student loads
// that student's runs in place. Without it the student's link opens the page of their runs.
#pragma once

#include <string_view>

namespace server {

extern const std::string_view CLASS_PAGE_SCRIPT;

}  // namespace server
