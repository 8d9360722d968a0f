/*
 * Reads files of the browser build from one folder and describes each for an HTTP answer. Read
 * first puts the requested name through IsServableName, then loads the plain file, makes the
 * entity tag from it, and swaps in the .gz copy when one is wanted and there. Nothing is cached,
 * so a rebuilt file is served on the next request.
 */
#include "server/play/PlayFiles.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace server {

namespace {
std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

bool PlayFiles::Built() const {
    std::error_code error;
    // The error_code overloads make a missing folder or a refused access count as not built
    // instead of throwing.
    return std::filesystem::is_regular_file(folder / "index.html", error) &&
           std::filesystem::is_regular_file(folder / "mindlab.wasm", error);
}

bool PlayFiles::IsServableName(std::string_view name) {
    std::string_view file = name;
    // Only one leading "fonts/" is taken off. A slash is not among the characters allowed below,
    // so "fonts/a/b.ttf" and "fonts/../x.js" are both refused.
    if (file.starts_with("fonts/")) file.remove_prefix(6);
    if (file.empty() || file.front() == '.' || file.size() > 100) return false;
    for (char c : file) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        if (!plain) return false;
    }
    // The type is the last gate: a name whose ending ContentTypeOf does not know is not served.
    // Packed copies are reached only through their plain name.
    return !ContentTypeOf(name).empty() && !name.ends_with(".gz");
}

std::string PlayFiles::ContentTypeOf(std::string_view name) {
    if (name.ends_with(".html")) return "text/html; charset=utf-8";
    if (name.ends_with(".js")) return "text/javascript; charset=utf-8";
    if (name.ends_with(".css")) return "text/css; charset=utf-8";
    if (name.ends_with(".wasm")) return "application/wasm";
    if (name.ends_with(".ttf")) return "font/ttf";
    if (name.ends_with(".txt")) return "text/plain; charset=utf-8";
    if (name.ends_with(".svg")) return "image/svg+xml";
    // Empty means unknown, and IsServableName relies on that to refuse the name.
    return "";
}

// FNV-1a over the bytes, twice with different seeds: 128 bits, enough to tell builds apart.
std::string PlayFiles::ContentHash(std::string_view content) {
    std::string hash;
    for (std::uint64_t seed : {14695981039346656037ull, 0x9e3779b97f4a7c15ull}) {
        std::uint64_t h = seed;
        for (unsigned char c : content) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // Padded to 16 digits a round, so the hash is always 32 characters long.
        hash += fmt::format("{:016x}", h);
    }
    return hash;
}

std::optional<PlayFile> PlayFiles::Read(std::string_view name, bool gzipWanted) const {
    if (!IsServableName(name)) return std::nullopt;
    const std::filesystem::path path = folder / std::string(name);
    // The plain file must exist even when the gzip copy is served, because the tag is made from
    // its bytes.
    std::optional<std::string> plain = ReadWhole(path);
    if (!plain) return std::nullopt;
    PlayFile file;
    file.contentType = ContentTypeOf(name);
    // The packed and plain forms are different bytes under one address, so their tags must differ:
    // the same hash, with "-gz" added for the packed one.
    file.etag = "\"" + ContentHash(*plain) + (gzipWanted ? "-gz" : "") + "\"";
    if (gzipWanted) {
        if (std::optional<std::string> packed = ReadWhole(path.string() + ".gz")) {
            file.content = std::move(*packed);
            file.gzipped = true;
            return file;
        }
        // No packed copy was found, so the tag goes back to the plain form to match what is sent.
        file.etag = "\"" + ContentHash(*plain) + "\"";
    }
    file.content = std::move(*plain);
    return file;
}

}  // namespace server
