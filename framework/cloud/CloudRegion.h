// A region of the cloud, by its system name and the name people read.
#pragma once

#include <string>

namespace framework {

struct CloudRegion {
    std::string systemName;
    std::string displayName;

    static CloudRegion APSoutheast2() { return {"ap-southeast-2", "Asia Pacific (Sydney)"}; }
    // "Asia Pacific (Sydney) (ap-southeast-2)"
    std::string ToString() const { return displayName + " (" + systemName + ")"; }
};

}  // namespace framework
