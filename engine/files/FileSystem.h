// The few file-system operations the app uses, for every build: std::filesystem's where the
// standard library has them, and POSIX calls where it has none (libc++ for the browser build,
// whose files live in the page's storage). Each reports failure through its error code, never by
// throwing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine::files {

bool CreateDirectories(const std::filesystem::path& folder, std::error_code& error);
bool Exists(const std::filesystem::path& path, std::error_code& error);
bool IsRegularFile(const std::filesystem::path& path, std::error_code& error);
std::uintmax_t FileSize(const std::filesystem::path& path, std::error_code& error);
bool Remove(const std::filesystem::path& path, std::error_code& error);
void Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);
// The path with every link, "." and ".." resolved as far as it exists (weakly canonical).
std::filesystem::path Canonical(const std::filesystem::path& path, std::error_code& error);
// The regular files directly in a folder, in no particular order.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, std::error_code& error);

}  // namespace engine::files
