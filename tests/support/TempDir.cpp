/*
 * Creates a uniquely named folder and deletes it by scope; an empty TMPDIR counts as unset.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace support {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/mindlab-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("TempDir: mkdtemp failed for " + pattern);
    // mkdtemp has replaced the X's in place.
    path = pattern;
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing.
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

}  // namespace support
