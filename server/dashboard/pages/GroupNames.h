// The split-test groups of a class as the charts name them. A run sent without a group carries
// "-" (or nothing); those runs are shown together as "No group".
#pragma once

#include <string>
#include <string_view>

namespace server {

struct GroupNames {
    static constexpr std::string_view NO_GROUP = "No group";
    static std::string Label(std::string_view splitTest);
    // Orders groups by name with "No group" last.
    static bool Before(const std::string& a, const std::string& b);
};

}  // namespace server
