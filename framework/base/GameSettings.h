// The deployment settings of the app: the game's own details, the addresses of the class-register,
// game-data and language-filter services with their keys, and device overrides. Loaded once from
// the config file by the app and installed here; framework components read the installed copy.
// The two keys are secrets: nothing here ever logs or shows them.
#pragma once

#include <string>

namespace framework {

struct GameSettings {
    struct Game {
        std::string id = "G7";          // GAME_ID
        std::string name = "mindlab";   // GAME_NAME
        std::string appleLink;
        std::string googleLink;
        std::string contactUrl;
    };
    struct Services {
        std::string classRegisterUrl = "http://127.0.0.1:8787/dev/class/register";
        std::string gameDataHost = "http://127.0.0.1:8787";       // "/game-data", "/student-status"
        std::string oldGameDataHost = "http://127.0.0.1:8787";    // "/gameData/add"
        std::string languageFilterHost = "http://127.0.0.1:8787"; // "/services/rest/"
        std::string apiKey;
        std::string languageFilterKey;
        // A file of trusted certificates for the class server (its make-cert certificate); empty:
        // the system's.
        std::string caBundle;
    };
    // The anonymous cloud sign-in: the identity pool and the identity service that serves it.
    struct Cloud {
        // "ap-southeast-2:" followed by the pool's GUID; empty: the sign-in stops at its first call.
        std::string identityPoolId;
        // The identity service; empty: the region's own endpoint.
        std::string endpoint;
        // A file of trusted certificates for a private endpoint; empty: the system's.
        std::string caBundle;
    };
    struct Device {
        std::string id;            // replaces the machine's device identifier when set
        std::string reachability;  // "", "none", "carrier" or "local"
    };

    Game game;
    Services services;
    Cloud cloud;
    Device device;

    std::string GameDataUrl() const;
    std::string StudentStatusUrl() const;
    std::string OldGameDataUrl() const;
    std::string LanguageFilterUrl() const;
    // The app's own record of an IAT run's trials, on the game-data host.
    std::string IatTrialsUrl() const;
    // The identity service's address: the setting, else the region's endpoint.
    std::string IdentityEndpoint() const;

    // The settings installed by the app (the defaults above until then).
    static const GameSettings& Current();
    static void Install(GameSettings settings);
};

// A host with a path joined on, with exactly one "/" between them.
std::string JoinUrl(const std::string& host, const std::string& path);

}  // namespace framework
