// Random identifiers in the 36-character hyphenated lower-case text form of a version-4 GUID.
// They come from the system's entropy, never from the engine's seedable random source: a seeded
// run must not make every device send the same player and run IDs.
#pragma once

#include <string>

namespace framework {

std::string NewGuid();

}  // namespace framework
