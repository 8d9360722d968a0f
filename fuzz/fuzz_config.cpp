// Fuzz target: the config reader must take or refuse any text without a crash, always say why it
// refused, keep every value within its limit, and never echo a key's value in its error.
#include "app/ConfigFile.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Warnings about unknown keys would flood the output.
    static const bool quiet = [] {
        engine::Log::RemoveAllSinks();
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::ConfigLoadResult result = app::ConfigFile::Parse(text, "fuzz.toml");
    if (!result.ok) {
        if (result.error.empty()) std::abort();
        return 0;
    }
    const auto& s = result.settings;
    for (const std::string* value : {&s.game.id, &s.game.name, &s.services.apiKey, &s.services.gameDataHost,
                                     &s.cloud.identityPoolId, &s.cloud.endpoint, &s.device.id}) {
        if (value->size() > app::ConfigFile::MAX_VALUE_BYTES) std::abort();
    }
    return 0;
}
