/*
 * Reads the TOML config into GameSettings and hands the finished settings to the framework and the
 * engine. LoadDefault chooses a file and passes it to Load, which has Parse fill the settings
 * through the table made by Bindings and then lays the environment's keys over them. Errors travel
 * back as a result with ok false, while unknown tables and keys only cause a warning. Apply is a
 * separate step, so a failed load leaves the installed settings untouched.
 */
#include "app/ConfigFile.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/install/InstalledLayout.h"
#include "engine/net/NetworkReachability.h"
#include "engine/web/WebClient.h"

#include <toml++/toml.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace app {

namespace {

using framework::GameSettings;

// The target points into the GameSettings given to Bindings, so a binding is valid only while that
// object stays in place.
struct KeyBinding {
    const char* key;
    std::string* target;
};

using TableBindings = std::map<std::string, std::vector<KeyBinding>>;

// The single list of what the file may set: a new setting needs a row here, or its key is reported
// as unknown. Keys are looked up within their table, so "ca_bundle" can stand in both services and
// cloud with different targets.
TableBindings Bindings(GameSettings& s) {
    return {
        {"game",
         {{"id", &s.game.id},
          {"name", &s.game.name},
          {"apple_link", &s.game.appleLink},
          {"google_link", &s.game.googleLink},
          {"contact_url", &s.game.contactUrl}}},
        {"services",
         {{"class_register_url", &s.services.classRegisterUrl},
          {"game_data_host", &s.services.gameDataHost},
          {"old_game_data_host", &s.services.oldGameDataHost},
          {"language_filter_host", &s.services.languageFilterHost},
          {"api_key", &s.services.apiKey},
          {"language_filter_key", &s.services.languageFilterKey},
          {"ca_bundle", &s.services.caBundle}}},
        {"cloud",
         {{"identity_pool_id", &s.cloud.identityPoolId},
          {"endpoint", &s.cloud.endpoint},
          {"ca_bundle", &s.cloud.caBundle}}},
        {"device", {{"id", &s.device.id}, {"reachability", &s.device.reachability}}},
    };
}

ConfigLoadResult Failure(std::string message) {
    ConfigLoadResult result;
    result.ok = false;
    result.error = std::move(message);
    return result;
}

// Returns an empty text on success, otherwise the message for the first bad key. Keys read before
// the bad one have already been stored, which does no harm because Parse then drops those settings
// and returns a fresh failure.
std::string ReadTable(const toml::table& table, const std::string& tableName,
                      const std::vector<KeyBinding>& keys, std::string_view source) {
    for (const auto& [key, node] : table) {
        const std::string keyName(key.str());
        const KeyBinding* binding = nullptr;
        for (const KeyBinding& candidate : keys)
            if (keyName == candidate.key) binding = &candidate;
        if (!binding) {
            engine::Log::Warning(
                fmt::format("{}: unknown key [{}] {} is ignored.", source, tableName, keyName));
            continue;
        }
        // Numbers and booleans are not converted: id = 42 is an error, id = "42" is accepted.
        const std::optional<std::string> value = node.value<std::string>();
        if (!node.is_string() || !value)
            return fmt::format("{}: [{}] {} must be a text in quotes.", source, tableName, keyName);
        // The limit counts bytes, not characters: 4096 pass, 4097 do not, and an accented letter
        // in UTF-8 takes two or more.
        if (value->size() > ConfigFile::MAX_VALUE_BYTES)
            return fmt::format("{}: [{}] {} is {} bytes long; a value may have at most {} bytes.", source,
                               tableName, keyName, value->size(), ConfigFile::MAX_VALUE_BYTES);
        *binding->target = *value;
    }
    return {};
}

// The comparison is exact, so "Local" is refused. It runs on the finished settings and so covers
// the default value as well as one from the file.
std::string Validate(const GameSettings& settings, std::string_view source) {
    constexpr std::array<std::string_view, 4> reachabilities{"", "none", "carrier", "local"};
    bool known = false;
    for (std::string_view value : reachabilities) known = known || settings.device.reachability == value;
    if (!known)
        return fmt::format("{}: [device] reachability must be \"\", \"none\", \"carrier\" or \"local\".",
                           source);
    return {};
}

// getenv gives null for an unset variable, so the pointer is tested before its first character is
// read.
void Override(std::string& target, const char* variable) {
    if (const char* value = std::getenv(variable); value && *value) target = value;
}

}  // namespace

ConfigLoadResult ConfigFile::Parse(std::string_view text, std::string_view sourceName) {
    ConfigLoadResult result;
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& error) {
        const auto& where = error.source().begin;
        return Failure(
            fmt::format("{}:{}:{}: {}", sourceName, where.line, where.column, error.description()));
    }
    // The bindings point into result.settings, so result must not be moved or replaced until the
    // tables are read.
    TableBindings bindings = Bindings(result.settings);
    for (const auto& [key, node] : root) {
        const std::string tableName(key.str());
        const auto found = bindings.find(tableName);
        if (found == bindings.end()) {
            engine::Log::Warning(fmt::format("{}: unknown table [{}] is ignored.", sourceName, tableName));
            continue;
        }
        // A known table name used for a plain value, such as game = "x", gives null here and is an
        // error, whereas an unknown name was only warned about above.
        const toml::table* table = node.as_table();
        if (!table)
            return Failure(fmt::format("{}: {} must be a table ([{}]).", sourceName, tableName, tableName));
        if (std::string error = ReadTable(*table, tableName, found->second, sourceName); !error.empty())
            return Failure(std::move(error));
    }
    if (std::string error = Validate(result.settings, sourceName); !error.empty())
        return Failure(std::move(error));
    return result;
}

// The environment is applied last so that it wins over the file, and only when the file was
// accepted.
ConfigLoadResult ConfigFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure(fmt::format("Cannot read the config file {}.", path));
    std::stringstream text;
    text << in.rdbuf();
    ConfigLoadResult result = Parse(text.str(), path);
    if (result.ok) ApplyEnvironment(result.settings);
    return result;
}

// Tries the working folder, then the installed file, then the source tree. The first regular file
// found decides: if it has an error, that error is returned and the later places are not tried.
ConfigLoadResult ConfigFile::LoadDefault() {
    const std::filesystem::path local(DEFAULT_PATH);
    // With an assets folder of /src/assets this gives /src/config/mindlab.toml.
    const std::filesystem::path sourceTree =
        std::filesystem::path(MINDLAB_ASSETS_DIR).parent_path() / DEFAULT_PATH;
    // Without an installed file this repeats the source tree's path, so the loop may test the same
    // place twice, with the same answer.
    const std::filesystem::path installed =
        engine::InstalledLayout::DataFile("mindlab", "mindlab.toml").value_or(sourceTree);
    for (const auto& candidate : {local, installed, sourceTree}) {
        // The overload with an error code keeps an inaccessible path from throwing; it just counts
        // as not found.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return Load(candidate.string());
    }
    engine::Log::Info("No config file found; using the built-in settings.");
    ConfigLoadResult result;
    ApplyEnvironment(result.settings);
    return result;
}

void ConfigFile::ApplyEnvironment(GameSettings& settings) {
    Override(settings.services.apiKey, API_KEY_VARIABLE);
    Override(settings.services.languageFilterKey, FILTER_KEY_VARIABLE);
}

// An empty device id leaves the engine's own in force. Reachability and the certificate bundle are
// passed on even when empty.
void ConfigFile::Apply(const GameSettings& settings, engine::Engine& engine) {
    GameSettings::Install(settings);
    if (!settings.device.id.empty()) engine.App().SetDeviceIdOverride(settings.device.id);
    engine::NetworkReachability::Of(engine).SetOverride(settings.device.reachability);
    engine::WebClient::Of(engine).SetDefaultCaBundle(settings.services.caBundle);
}

}  // namespace app
