/*
 * Finds shipped files from the running program's own location: Prefix derives the install root,
 * DataFile and ConfigFile build a path from it, and IfThere passes that path on only if it exists.
 * Outside Linux each lookup yields nullopt.
 */
#include "engine/install/InstalledLayout.h"

#include <system_error>

namespace engine {

namespace {

// PREFIX of the running program, when it runs from PREFIX/bin.
std::optional<std::filesystem::path> Prefix() {
#if defined(__linux__)
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // /opt/app/bin/tool gives /opt/app; a program in a folder not named bin has no prefix.
    if (error || program.parent_path().filename() != "bin") return std::nullopt;
    return program.parent_path().parent_path();
#else
    return std::nullopt;
#endif
}

std::optional<std::filesystem::path> IfThere(const std::filesystem::path& file) {
#if defined(__linux__)
    std::error_code error;
    // The error_code overload returns false on failure instead of throwing, so a path that cannot
    // be checked counts as absent.
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    return file;
#else
    // No installed layout without a prefix (the browser build has neither).
    (void)file;
    return std::nullopt;
#endif
}

}  // namespace

std::optional<std::filesystem::path> InstalledLayout::DataFile(std::string_view package, std::string_view name) {
    const auto prefix = Prefix();
    if (!prefix) return std::nullopt;
    return IfThere(*prefix / "share" / package / name);
}

std::optional<std::filesystem::path> InstalledLayout::ConfigFile(std::string_view package, std::string_view name) {
    const auto prefix = Prefix();
    if (!prefix) return std::nullopt;
    // A prefix of /tmp/pkg/usr gives /tmp/pkg/etc.
    const std::filesystem::path etc = *prefix == "/usr" ? std::filesystem::path("/etc") : prefix->parent_path() / "etc";
    return IfThere(etc / package / name);
}

}  // namespace engine
