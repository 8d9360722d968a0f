// The settings of one mindlab-server: where it listens, where its data lives, which database it
// uses, and the two keys the app must present. Read from the config file, then the environment,
// then the command line, each winning over the one before. The keys and the database address
// (which may hold a password) are secrets: nothing logs or shows them.
#pragma once

#include "engine/serial/Result.h"

#include <string>

namespace server {

struct ServerSettings {
    static constexpr const char* DEFAULT_CONFIG = "config/mindlab-server.toml";
    static constexpr const char* API_KEY_VARIABLE = "MINDLAB_API_KEY";
    static constexpr const char* FILTER_KEY_VARIABLE = "MINDLAB_FILTER_KEY";
    static constexpr const char* DATABASE_VARIABLE = "MINDLAB_DATABASE_URL";

    std::string listenHost = "127.0.0.1";
    int listenPort = 8787;
    std::string dataDir;      // "" until resolved: DefaultDataDir()
    std::string databaseUrl;  // "" for the SQLite file in dataDir
    std::string apiKey;
    std::string filterKey;
    // HTTPS: both files in PEM, or both "" for plain HTTP.
    std::string tlsCert;
    std::string tlsKey;
    // Runs received more than this many days ago are deleted once a day; 0 keeps them all.
    int retentionDays = 0;
    // Open connections one client address may hold at once; more are turned away. Well under the
    // server's worker threads, so that one address can never hold them all, and enough for a
    // class whose devices all reach the server through one school router.
    int connectionsPerAddress = 64;

    bool Tls() const { return !tlsCert.empty(); }

    // The config file these settings were read from, "" for none.
    std::string configFile;

    // "$XDG_DATA_HOME/mindlab-server", else "~/.local/share/mindlab-server".
    static std::string DefaultDataDir();

    // Reads a config file's [server] table over these settings.
    engine::serial::Status ReadConfig(const std::string& text, const std::string& sourceName);
    engine::serial::Status LoadConfig(const std::string& path);
    // DEFAULT_CONFIG from the working folder, else /etc/mindlab-server/mindlab-server.toml of an
    // installed server, else the source tree's; none found is no error.
    engine::serial::Status LoadDefaultConfig();
    void ApplyEnvironment();
    // "ADDR:PORT" into listenHost and listenPort.
    engine::serial::Status SetListen(const std::string& address);
    // The checks before serving: both keys present, both TLS files or neither.
    engine::serial::Status CheckKeys() const;

    std::string DashboardUrl() const;
    // "http://HOST:PORT" where this machine reaches the server listening on that port.
    std::string BaseUrl(int port) const;
};

}  // namespace server
