/*
 * Turns stored group codes into display names and orders those finished names.
 */
#include "server/dashboard/pages/GroupNames.h"

namespace server {

std::string GroupNames::Label(std::string_view splitTest) {
    if (splitTest.empty() || splitTest == "-") return std::string(NO_GROUP);
    return "Group " + std::string(splitTest);
}

bool GroupNames::Before(const std::string& a, const std::string& b) {
    const bool aNone = a == NO_GROUP;
    const bool bNone = b == NO_GROUP;
    // If just one name is "No group", a comes first exactly when b is that one.
    if (aNone != bNone) return bNone;
    return a < b;
}

}  // namespace server
