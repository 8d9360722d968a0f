// The split-test groups of a class as every page and download names them: "Group A", "Group B",
// and "No group" for runs sent without one ("-" or nothing). What group B changes is said once,
// in the words of GROUP_B_CHANGES.
#pragma once

#include <string>
#include <string_view>

namespace server {

struct GroupNames {
    static constexpr std::string_view NO_GROUP = "No group";
    static constexpr std::string_view GROUP_B_CHANGES =
        "Group B reads headlines that go against the usual picture (such as women who lead in "
        "science) before the implicit association test; group A reads neutral headlines. Nothing "
        "else differs between the groups.";

    static std::string Label(std::string_view splitTest);
    // Orders groups by name with "No group" last.
    static bool Before(const std::string& a, const std::string& b);
};

}  // namespace server
