// The config file: a TOML file with the tables [game], [services], [cloud] and [device] that sets
// every deployment value of the app. Keys missing from the file
// keep their defaults; the API keys may come from the environment instead. Error messages name the
// file and the key, never a key's value.
#pragma once

#include "framework/base/GameSettings.h"

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

struct ConfigLoadResult {
    framework::GameSettings settings;
    bool ok = true;
    std::string error;  // what is wrong and where, when not ok
};

class ConfigFile {
public:
    static constexpr const char* DEFAULT_PATH = "config/mindlab.toml";
    static constexpr const char* API_KEY_VARIABLE = "MINDLAB_API_KEY";
    static constexpr const char* FILTER_KEY_VARIABLE = "MINDLAB_FILTER_KEY";
    // A game name of 100 KB once took over a gigabyte to draw; no setting needs more than this.
    static constexpr std::size_t MAX_VALUE_BYTES = 4096;

    // Reads the file at path (it must exist), then the environment.
    static ConfigLoadResult Load(const std::string& path);
    // The default config: DEFAULT_PATH from the working folder, else the one of the source tree;
    // without either, the built-in defaults and the environment.
    static ConfigLoadResult LoadDefault();
    // Reads TOML text; sourceName is used in messages. The environment is not read here.
    static ConfigLoadResult Parse(std::string_view text, std::string_view sourceName);
    // A key set in the environment (and not empty) replaces the file's.
    static void ApplyEnvironment(framework::GameSettings& settings);
    // Installs the settings for the framework and passes the device overrides to the engine.
    static void Apply(const framework::GameSettings& settings, engine::Engine& engine);
};

}  // namespace app
