// Writes a whole file so that a crash or power cut leaves either the old file or the new one,
// never a torn one: the bytes go to a temporary file with a unique name in the same folder, which
// is synced, renamed over the target, and the folder synced so that the rename itself is durable.
// Every file the app writes goes through here.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Returns false with the reason in error (what failed, on which file, and the system's text);
    // the target is then untouched and no temporary file is left behind.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);

    // For writers that can only write to a path of their own (an image library): fill writes the
    // file at the path it is given and returns false on failure; the result is then made durable
    // and moved into place as above.
    static bool WriteWith(const std::filesystem::path& path, const std::function<bool(const std::filesystem::path&)>& fill,
                          std::string& error);

    // Syncs a folder, so that a rename or a new file in it survives a power cut.
    static bool SyncFolder(const std::filesystem::path& folder);
};

}  // namespace engine
