// A fresh folder for one test, under $TMPDIR (or /tmp), removed with everything in it when the
// object goes away.
#pragma once

#include <filesystem>
#include <string_view>

namespace support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path File(std::string_view name) const { return path / name; }

private:
    std::filesystem::path path;
};

}  // namespace support
