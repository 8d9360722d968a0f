// The browser build as the server serves it: the files of a build-web/play folder, each with its
// content type, an entity tag made from its content, and its gzip copy when the build made one.
// Only names directly in the folder or in its fonts/ folder can be asked for, so no request can
// reach a file outside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct PlayFile {
    std::string content;
    std::string contentType;
    std::string etag;  // "\"<hash of the content>\""
    bool gzipped = false;
};

class PlayFiles {
public:
    explicit PlayFiles(std::filesystem::path folder) : folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder; }
    // Whether a build is there (its page and its program).
    bool Built() const;
    // The file at name ("mindlab.wasm", "fonts/DejaVuSans.ttf"); the gzip copy when wanted and made.
    std::optional<PlayFile> Read(std::string_view name, bool gzipWanted) const;

    static bool IsServableName(std::string_view name);
    static std::string ContentTypeOf(std::string_view name);
    static std::string ContentHash(std::string_view content);

private:
    std::filesystem::path folder;
};

}  // namespace server
