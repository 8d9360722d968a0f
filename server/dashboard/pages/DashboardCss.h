// The dashboard's one style sheet, sent inside every page so nothing is fetched from elsewhere.
#pragma once

#include <string_view>

namespace server {

extern const std::string_view DASHBOARD_CSS;

}  // namespace server
