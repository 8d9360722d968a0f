/*
 * Turns the page's JSON text into a BrowserConfig. Only text that is not a JSON object, or an
 * origin that is not http or https, makes Parse fail; an optional member of the wrong type counts
 * as absent.
 */
#include "browser/BrowserConfig.h"

#include <nlohmann/json.hpp>

namespace browser {

namespace {
std::string Text(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}
}  // namespace

std::optional<BrowserConfig> BrowserConfig::Parse(std::string_view json) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends in nullopt.
    const nlohmann::json object = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!object.is_object()) return std::nullopt;
    const std::string origin = Text(object, "origin");
    if (!origin.starts_with("http://") && !origin.starts_with("https://")) return std::nullopt;
    BrowserConfig config;
    framework::GameSettings::Services& services = config.settings.services;
    services.classRegisterUrl = framework::JoinUrl(origin, "/dev/class/register");
    services.gameDataHost = origin;
    services.oldGameDataHost = origin;
    services.languageFilterHost = origin;
    services.apiKey = Text(object, "apiKey");
    services.languageFilterKey = Text(object, "filterKey");
    if (auto name = Text(object, "gameName"); !name.empty()) config.settings.game.name = name;
    // A negative or fractional seed, such as -1 or 2.5, is skipped, and BrowserApp then draws a
    // random one.
    if (auto seed = object.find("seed"); seed != object.end() && seed->is_number_unsigned())
        config.seed = seed->get<std::uint64_t>();
    if (auto dt = object.find("fixedDt"); dt != object.end() && dt->is_number() && dt->get<double>() > 0)
        config.fixedDeltaTime = static_cast<float>(dt->get<double>());
    // An empty script text still sets the optional, so it counts as a script to run.
    if (auto script = object.find("script"); script != object.end() && script->is_string()) {
        config.script = script->get<std::string>();
        config.scriptName = Text(object, "scriptName");
        if (config.scriptName.empty()) config.scriptName = "script";
    }
    return config;
}

}  // namespace browser
