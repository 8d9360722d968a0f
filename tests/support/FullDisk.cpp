#include "tests/support/FullDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <vector>

namespace support {

namespace fs = std::filesystem;

FullDisk::FullDisk(fs::path path, std::string size) : folder(std::move(path)), saved(folder.string() + ".before-full") {
    std::error_code error;
    fs::rename(folder, saved, error);
    fs::create_directories(folder, error);
    const std::string options = "size=" + size;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        fs::remove(folder, error);
        fs::rename(saved, folder, error);
        return;
    }
    mounted = true;
    fs::copy(saved, folder, fs::copy_options::recursive, error);
    // Fills what is left, a block at a time and then byte by byte.
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

FullDisk::~FullDisk() {
    if (!mounted) return;
    std::error_code error;
    fs::remove(folder / "filler", error);
    fs::remove_all(saved, error);
    fs::create_directories(saved, error);
    fs::copy(folder, saved, fs::copy_options::recursive, error);
    ::umount2(folder.c_str(), MNT_DETACH);
    fs::remove(folder, error);
    fs::rename(saved, folder, error);
}

void FullDisk::Free() {
    std::error_code error;
    fs::remove(folder / "filler", error);
}

std::vector<std::string> FileSizeLimited(const std::string& program, const std::vector<std::string>& arguments) {
    // ulimit -f counts 512-byte blocks: nothing grows beyond its first block. The limit would hold
    // the program's own output file too, so its output goes through a pipe to an unlimited cat.
    std::vector<std::string> shell{
        "-c", "set -o pipefail; trap '' XFSZ; ( ulimit -f 1; exec \"$0\" \"$@\" ) 2>&1 | cat >&2", program};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return shell;
}

}  // namespace support
