// A data folder on a disk that is full: a small tmpfs mounted over the folder and filled to the
// last byte (needs the right to mount, as root has). Where mounting is not allowed, Available()
// is false and the caller can fail writes by a file-size limit instead (ShellLimitPrefix).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

class FullDisk {
public:
    static constexpr const char* DEFAULT_SIZE = "2m";
    // The folder's files are copied onto the small disk (a tmpfs size such as "256k") before it
    // is filled.
    explicit FullDisk(std::filesystem::path folder, std::string size = DEFAULT_SIZE);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Available() const { return mounted; }
    // Frees the space again.
    void Free();

private:
    std::filesystem::path folder;
    std::filesystem::path saved;
    bool mounted = false;
};

// Arguments that run program through /bin/bash (its output all on stderr) with writes beyond the current size of every file
// failing (EFBIG, SIGXFSZ ignored): a full disk for a program that cannot mount one.
std::vector<std::string> FileSizeLimited(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace support
