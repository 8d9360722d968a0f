/*
 * Replaces files by writing a temporary file beside the target, syncing it and renaming it over
 * the target. Write produces the bytes itself, while WriteWith lets a callback fill the file by
 * path; both end in Replace, which also syncs the folder. The order matters: renaming before the
 * sync could leave the new name on incomplete data after a power cut. Each failure before the
 * rename removes the temporary file.
 */
#include "engine/files/AtomicFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string SystemText(int code) { return std::strerror(code); }

// A unique name per write, so that two writers of one file (two copies of the app, a test run
// beside a real one) never write into each other's temporary file.
int CreateTemporary(const fs::path& path, std::string& tempPath) {
    // The temporary file is in the target's folder because rename cannot move a file between file
    // systems.
    std::string pattern = path.string() + ".tmp-XXXXXX";
#if defined(__wasi__)
    // WASI has no mkostemp: random names are tried until one is new.
    pattern.resize(pattern.size() - 6);
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char bytes[3] = {};
        if (::getentropy(bytes, sizeof bytes) != 0) break;
        tempPath = pattern + fmt::format("{:02x}{:02x}{:02x}", bytes[0], bytes[1], bytes[2]);
        // O_EXCL makes open fail with EEXIST if the name is taken, and only that failure leads to
        // another random name.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
#else
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    // mkostemp replaces the X's in its buffer, so the real name has to be read back from there.
    tempPath = name.data();
    return fd;
#endif
}

// write may take fewer bytes than asked: after 4096 of 10000, the next call starts at offset 4096.
// A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncPath(const fs::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("Could not open {} to sync it: {}", path.string(), SystemText(errno));
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // Saved because close may overwrite errno before the message is built.
    const int code = errno;
    ::close(fd);
    if (!synced) error = fmt::format("Could not sync {}: {}", path.string(), SystemText(code));
    return synced;
}

// Moves a finished, synced temporary file into place; removes it when that fails.
bool Replace(const fs::path& temp, const fs::path& path, std::string& error) {
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = fmt::format("Could not replace {}: {}", path.string(), SystemText(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The folder sync's result is not passed on: by now the new file is in place, so the write
    // counts as done.
    AtomicFile::SyncFolder(path.parent_path());
    return true;
}

}  // namespace

bool AtomicFile::Write(const fs::path& path, std::string_view bytes, std::string& error) {
    std::string temp;
    const int fd = CreateTemporary(path, temp);
    if (fd < 0) {
        error = fmt::format("Could not create a file beside {}: {}", path.string(), SystemText(errno));
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int code = errno;
    // close can report a delayed write error (NFS), so it counts too.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // If writing or syncing failed, its saved code is reported; otherwise the failure came
        // from close and errno still holds it.
        error = fmt::format("Could not write {}: {}", path.string(), SystemText(written ? errno : code));
        ::unlink(temp.c_str());
        return false;
    }
    return Replace(temp, path, error);
}

bool AtomicFile::WriteWith(const fs::path& path, const std::function<bool(const fs::path&)>& fill, std::string& error) {
    std::string temp;
    const int fd = CreateTemporary(path, temp);
    if (fd < 0) {
        error = fmt::format("Could not create a file beside {}: {}", path.string(), SystemText(errno));
        return false;
    }
    ::close(fd);
    // The descriptor is already closed here, since fill opens the path itself; the empty file only
    // reserves the name.
    if (!fill(temp)) {
        error = fmt::format("Could not write {}", path.string());
        ::unlink(temp.c_str());
        return false;
    }
    if (!SyncPath(temp, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    return Replace(temp, path, error);
}

bool AtomicFile::SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace engine
