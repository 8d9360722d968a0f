/*
 * Holds one process-wide copy of the deployment settings and builds service addresses from a
 * settings object's hosts. Install overwrites that copy in place, so a reference obtained earlier
 * from Current shows the new values afterwards.
 */
#include "framework/base/GameSettings.h"

namespace framework {

namespace {
GameSettings& Installed() {
    static GameSettings settings;
    return settings;
}
}  // namespace

std::string JoinUrl(const std::string& host, const std::string& path) {
    std::string joined = host;
    while (!joined.empty() && joined.back() == '/') joined.pop_back();
    if (path.empty() || path.front() != '/') joined.push_back('/');
    return joined + path;
}

std::string GameSettings::GameDataUrl() const { return JoinUrl(services.gameDataHost, "/game-data"); }
std::string GameSettings::StudentStatusUrl() const { return JoinUrl(services.gameDataHost, "/student-status"); }
std::string GameSettings::OldGameDataUrl() const { return JoinUrl(services.oldGameDataHost, "/gameData/add"); }
std::string GameSettings::IatTrialsUrl() const { return JoinUrl(services.gameDataHost, "/iat-trials"); }
std::string GameSettings::LanguageFilterUrl() const { return JoinUrl(services.languageFilterHost, "/services/rest/"); }

std::string GameSettings::IdentityEndpoint() const {
    return cloud.endpoint.empty() ? "https://cognito-identity.ap-southeast-2.amazonaws.com/" : cloud.endpoint;
}

const GameSettings& GameSettings::Current() { return Installed(); }

void GameSettings::Install(GameSettings settings) { Installed() = std::move(settings); }

}  // namespace framework
