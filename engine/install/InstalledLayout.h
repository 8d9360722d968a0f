// Where an installed mindlab finds what it ships beside its programs: a program in PREFIX/bin
// finds its data in PREFIX/share/PACKAGE and its settings in /etc/PACKAGE (PREFIX/../etc/PACKAGE
// when the prefix is not /usr, as in a package unpacked into a folder). A program run from its
// build tree finds nothing here and uses the source tree's files.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class InstalledLayout {
public:
    // The file when it is there.
    static std::optional<std::filesystem::path> DataFile(std::string_view package, std::string_view name);
    static std::optional<std::filesystem::path> ConfigFile(std::string_view package, std::string_view name);
};

}  // namespace engine
