// Random identifiers in the 36-character hyphenated lower-case text form of a version-4 GUID,
// drawn from the engine's seedable random source so that test runs repeat.
#pragma once

#include <string>

namespace framework {

std::string NewGuid();

}  // namespace framework
