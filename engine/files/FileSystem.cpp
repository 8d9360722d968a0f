/*
 * Provides the same small set of file operations in two versions, chosen at compile time. The
 * first forwards to std::filesystem with an error code; the second builds the same results from
 * POSIX calls and errno. In the second, Stat is the base for Exists, IsRegularFile and FileSize,
 * and FilesIn filters through IsRegularFile. Callers should look at the error code as well as the
 * result, since false can also be an ordinary answer.
 */
#include "engine/files/FileSystem.h"

#if defined(MINDLAB_NO_FILE_STREAMS)
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine::files {

#if !defined(MINDLAB_NO_FILE_STREAMS)

namespace fs = std::filesystem;

// True means a folder was created; false with no error means it was already there.
bool CreateDirectories(const fs::path& folder, std::error_code& error) { return fs::create_directories(folder, error); }
bool Exists(const fs::path& path, std::error_code& error) { return fs::exists(path, error); }
bool IsRegularFile(const fs::path& path, std::error_code& error) { return fs::is_regular_file(path, error); }
std::uintmax_t FileSize(const fs::path& path, std::error_code& error) { return fs::file_size(path, error); }
bool Remove(const fs::path& path, std::error_code& error) { return fs::remove(path, error); }
fs::path Canonical(const fs::path& path, std::error_code& error) { return fs::weakly_canonical(path, error); }
void Rename(const fs::path& from, const fs::path& to, std::error_code& error) { fs::rename(from, to, error); }

std::vector<fs::path> FilesIn(const fs::path& folder, std::error_code& error) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // Each entry has its own error code, so one whose type cannot be read is left out without
        // marking the whole listing as failed.
        std::error_code kind;
        if (entry.is_regular_file(kind)) found.push_back(entry.path());
    }
    return found;
}

#else

namespace {
std::error_code LastError() { return {errno, std::generic_category()}; }

bool Stat(const std::filesystem::path& path, struct stat& info, std::error_code& error) {
    if (::stat(path.c_str(), &info) == 0) {
        error.clear();
        return true;
    }
    // A missing file is an answer, not an error: the result is false with a clear error code.
    // Other failures, such as a denied folder, keep their code.
    error = errno == ENOENT ? std::error_code{} : LastError();
    return false;
}
}  // namespace

bool CreateDirectories(const std::filesystem::path& folder, std::error_code& error) {
    error.clear();
    bool made = false;
    std::filesystem::path sofar;
    // Builds the path one part at a time: for "/a/b" it skips "/", then makes "/a" and "/a/b".
    // EEXIST is passed over, so existing parents do not stop the walk.
    for (const auto& part : folder) {
        sofar /= part;
        if (sofar == "/" || sofar.empty()) continue;
        if (::mkdir(sofar.c_str(), 0755) == 0) {
            made = true;
        } else if (errno != EEXIST) {
            error = LastError();
            return false;
        }
    }
    return made;
}

bool Exists(const std::filesystem::path& path, std::error_code& error) {
    struct stat info;
    return Stat(path, info, error);
}

bool IsRegularFile(const std::filesystem::path& path, std::error_code& error) {
    struct stat info;
    return Stat(path, info, error) && S_ISREG(info.st_mode);
}

std::uintmax_t FileSize(const std::filesystem::path& path, std::error_code& error) {
    struct stat info;
    if (!Stat(path, info, error)) {
        // Stat leaves the error clear for a missing file, but a size has no "not there" value, so
        // the error is set here, as std::filesystem::file_size does.
        if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
        return static_cast<std::uintmax_t>(-1);
    }
    return static_cast<std::uintmax_t>(info.st_size);
}

bool Remove(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    if (::unlink(path.c_str()) == 0) return true;
    // Nothing to remove is reported as false without an error.
    if (errno == ENOENT) return false;
    // unlink does not remove folders, so rmdir is tried next; it succeeds only on an empty one.
    if (::rmdir(path.c_str()) == 0) return true;
    error = LastError();
    return false;
}

// The page's file system has no links: the path taken as it is written is the path.
std::filesystem::path Canonical(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    // Works on the text alone: "a/./b/../c" becomes "a/c" without touching the disk.
    return path.lexically_normal();
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
    error.clear();
    if (std::rename(from.c_str(), to.c_str()) != 0) error = LastError();
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, std::error_code& error) {
    std::vector<std::filesystem::path> found;
    error.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        error = LastError();
        return found;
    }
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // readdir also lists the folder itself and its parent.
        if (name == "." || name == "..") continue;
        // A failed type check only drops that entry and leaves the caller's error clear.
        std::error_code ignored;
        if (IsRegularFile(folder / name, ignored)) found.push_back(folder / name);
    }
    ::closedir(dir);
    return found;
}

#endif

}  // namespace engine::files
