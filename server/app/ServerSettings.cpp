/*
 * Fills the settings from their sources, checks them and turns them into addresses. A source
 * assigns just the fields it names, so the ranking comes from the order of calls: the config file
 * first, ApplyEnvironment second, the command line's values last. Config reading is strict: an
 * unknown name or a wrong type in [server] is an error that carries the file's name. CheckKeys
 * belongs after the merging, since a key may come from the file or the environment.
 */
#include "server/app/ServerSettings.h"

#include "engine/install/InstalledLayout.h"

#include <toml++/toml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace server {

using engine::serial::Error;
using engine::serial::Status;

namespace {

// An unset or empty variable changes nothing, so an empty MINDLAB_API_KEY cannot blank a key from
// the config file.
void Override(std::string& target, const char* variable) {
    if (const char* value = std::getenv(variable); value && *value) target = value;
}

}  // namespace

std::string ServerSettings::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mindlab-server";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/mindlab-server";
    return "./mindlab-server-data";
}

// Values are assigned while the table is walked, so after an error some may already have changed
// and the settings must be dropped. A file without a [server] table changes nothing and is no
// error.
Status ServerSettings::ReadConfig(const std::string& text, const std::string& sourceName) {
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& error) {
        const auto& where = error.source().begin;
        return Error{sourceName + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": " +
                     std::string(error.description())};
    }
    const toml::table* table = root["server"].as_table();
    if (!table) return {};
    std::string listen;
    const std::map<std::string, std::string*> keys = {{"listen", &listen},
                                                      {"data_dir", &dataDir},
                                                      {"database", &databaseUrl},
                                                      {"api_key", &apiKey},
                                                      {"language_filter_key", &filterKey},
                                                      {"tls_cert", &tlsCert},
                                                      {"tls_key", &tlsKey}};
    // Where each number goes and the smallest value it may have: retention_days = 0 is accepted,
    // connections_per_address = 0 is refused.
    const std::map<std::string, std::pair<int*, int>> numbers = {
        {"retention_days", {&retentionDays, 0}}, {"connections_per_address", {&connectionsPerAddress, 1}}};
    for (const auto& [key, node] : *table) {
        const std::string name(key.str());
        if (const auto number = numbers.find(name); number != numbers.end()) {
            const std::optional<std::int64_t> value = node.value<std::int64_t>();
            // toml++ may convert when asked for a value, so is_integer is what refuses 30.0. The
            // upper bound keeps the cast to int from overflowing.
            if (!node.is_integer() || !value || *value < number->second.second || *value > 1'000'000) {
                return Error{sourceName + ": [server] " + name + " must be a whole number of at least " +
                             std::to_string(number->second.second) + "."};
            }
            *number->second.first = static_cast<int>(*value);
            continue;
        }
        const auto found = keys.find(name);
        // A misspelt name stops the start instead of being silently ignored.
        if (found == keys.end()) return Error{sourceName + ": [server] has no setting " + name + "."};
        const std::optional<std::string> value = node.value<std::string>();
        if (!node.is_string() || !value) return Error{sourceName + ": [server] " + name + " must be a text in quotes."};
        *found->second = *value;
    }
    if (!listen.empty()) {
        if (Status status = SetListen(listen); !status) return Error{sourceName + ": " + status.ErrorMessage()};
    }
    return {};
}

Status ServerSettings::LoadConfig(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot read the config file " + path};
    std::stringstream text;
    text << in.rdbuf();
    configFile = path;
    return ReadConfig(text.str(), path);
}

Status ServerSettings::LoadDefaultConfig() {
    const std::filesystem::path local(DEFAULT_CONFIG);
    const std::filesystem::path sourceTree = std::filesystem::path(MINDLAB_SOURCE_DIR) / DEFAULT_CONFIG;
    // Installed, the settings are in /etc/mindlab-server; a build tree's are in the source tree.
    const std::filesystem::path installed =
        engine::InstalledLayout::ConfigFile("mindlab-server", "mindlab-server.toml").value_or(sourceTree);
    // The first file found is the only one read; the files are not merged. With the error_code
    // form, a path that cannot be examined counts as no file instead of throwing.
    for (const auto& candidate : {local, installed, sourceTree}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return LoadConfig(candidate.string());
    }
    return {};
}

void ServerSettings::ApplyEnvironment() {
    Override(apiKey, API_KEY_VARIABLE);
    Override(filterKey, FILTER_KEY_VARIABLE);
    Override(databaseUrl, DATABASE_VARIABLE);
}

// Splits at the last colon, so an IPv6 address keeps its own: [::1]:8787 gives host ::1 and port
// 8787. Both fields are set after the last check, so a refused address leaves them as they were.
// Port 0 passes and makes Bind take a free port.
Status ServerSettings::SetListen(const std::string& address) {
    const auto colon = address.rfind(':');
    const std::string bad = "the listen address must be ADDR:PORT, for example 127.0.0.1:8787";
    if (colon == std::string::npos || colon == 0) return Error{bad};
    const std::string portText = address.substr(colon + 1);
    // At most five digits, so stoi cannot overflow; 99999 gets past this line and fails the range
    // check below.
    if (portText.empty() || portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) {
        return Error{bad};
    }
    const int port = std::stoi(portText);
    if (port > 65535) return Error{bad};
    std::string host = address.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    listenHost = host;
    listenPort = port;
    return {};
}

Status ServerSettings::CheckKeys() const {
    if (apiKey.empty()) {
        return Error{"no API key is set: put api_key in [server] of the config file, or set " +
                     std::string(API_KEY_VARIABLE)};
    }
    if (filterKey.empty()) {
        return Error{"no language filter key is set: put language_filter_key in [server] of the config file, or set " +
                     std::string(FILTER_KEY_VARIABLE)};
    }
    if (tlsCert.empty() != tlsKey.empty()) {
        return Error{"HTTPS needs both a certificate and its key: give --tls-cert FILE and --tls-key FILE (or "
                     "tls_cert and tls_key in [server]); mindlab-server make-cert writes a pair"};
    }
    return {};
}

std::string ServerSettings::BaseUrl(int port) const {
    std::string host = listenHost;
    if (host == "0.0.0.0" || host.empty()) host = "127.0.0.1";
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    return (Tls() ? "https://" : "http://") + host + ":" + std::to_string(port);
}

// Uses the stored port, so a 0 must first be replaced by the bound port, as Serve does in its
// copy.
std::string ServerSettings::DashboardUrl() const {
    return BaseUrl(listenPort) + "/";
}

}  // namespace server
