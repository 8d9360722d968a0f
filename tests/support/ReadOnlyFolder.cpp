/*
 * Takes away write access to a folder by permission bits or, for root, by a bind mount, then tries
 * to create a file to see whether it worked. The outcome of that attempt alone decides
 * availability, and the destructor undoes the change.
 */
#include "tests/support/ReadOnlyFolder.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace support {

namespace fs = std::filesystem;

namespace {

// The real test of read-only: can a file be made in it?
bool CanCreateIn(const fs::path& folder) {
    const fs::path probe = folder / ".write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(fs::path path) : folder(std::move(path)) {
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    } else if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0) {
        // Set before the remount, so the bind mount is removed later even if making it read-only
        // fails.
        mounted = true;
        // Linux ignores the read-only flag on the first bind, so a second call has to apply it.
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            reason = std::string("cannot remount read-only: ") + std::strerror(errno);
        }
    } else {
        reason = std::string("root, and a read-only bind mount is not allowed here: ") + std::strerror(errno);
    }
    available = !CanCreateIn(folder);
    if (!available && reason.empty()) reason = "the folder can still be written";
}

ReadOnlyFolder::~ReadOnlyFolder() { MakeWritable(); }

void ReadOnlyFolder::MakeWritable() {
    if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
    mounted = false;
    std::error_code error;
    // The error code keeps a failure here from throwing out of the destructor.
    if (::geteuid() != 0) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
}

}  // namespace support
