// What the end-to-end tests through the real mindlab binary share: a data folder of a student who
// has joined a class, a config file that points the app at the local services, a script run
// headless at a chosen size (screenshots kept in $MINDLAB_TEST_SHOTS when set), and reading the
// object tree that a script's dump step wrote.
#pragma once

#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/support/ProcessRunner.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fixture {

// A student who has joined a class: the next start goes straight to the menu.
inline void SeedJoinedStudent(const std::filesystem::path& data) {
    engine::SqlitePreferenceStore store(data);
    store.SetInt("StartupComplete", 1);
    store.SetString("ClassCode", "ABC123");
    store.SetString("Player_ID", "sam");
}

inline std::string WriteConfig(const std::filesystem::path& folder, const framework::GameSettings& s,
                               const std::string& name = "mindlab.toml") {
    const std::filesystem::path file = folder / name;
    std::ofstream(file) << "[game]\nid = \"G7\"\nname = \"mindlab\"\n[services]\n"
                        << "class_register_url = \"" << s.services.classRegisterUrl << "\"\n"
                        << "game_data_host = \"" << s.services.gameDataHost << "\"\n"
                        << "old_game_data_host = \"" << s.services.oldGameDataHost << "\"\n"
                        << "language_filter_host = \"" << s.services.languageFilterHost << "\"\n"
                        << "api_key = \"" << API_KEY << "\"\n"
                        << "language_filter_key = \"" << FILTER_KEY << "\"\n";
    return file.string();
}

inline std::string WriteConfig(const std::filesystem::path& folder, const Services& services) {
    return WriteConfig(folder, services.Settings());
}

struct ScriptRun {
    support::ProcessResult result;
    std::filesystem::path shots;

    std::string Failure() const {
        return "exit " + std::to_string(result.exitCode) + "\n" + result.out + result.err;
    }
};

inline ScriptRun RunScript(const std::filesystem::path& folder, const std::string& name, const std::string& script,
                           const std::filesystem::path& data, const std::string& config,
                           const std::string& size = "1280x720", const std::string& fixedDt = "") {
    const std::filesystem::path file = folder / (name + ".script");
    std::ofstream(file) << script;
    const char* kept = std::getenv("MINDLAB_TEST_SHOTS");
    const std::filesystem::path shots = kept ? std::filesystem::path(kept) : folder / "shots";
    std::vector<std::string> arguments{"--headless", "--script", file.string(), "--data-dir", data.string(), "--seed", "7",
                                       "--config", config, "--screenshot-dir", shots.string(), "--size", size};
    if (!fixedDt.empty()) arguments.insert(arguments.end(), {"--fixed-dt", fixedDt});
    return {support::RunProcess(support::MindlabBinary(), arguments, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}),
            shots};
}

inline nlohmann::json ReadDump(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The first object of the dump named so, depth first.
inline const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    const nlohmann::json* children = nullptr;
    if (node.is_array()) children = &node;
    else if (node.contains("children")) children = &node["children"];
    else if (node.contains("roots")) children = &node["roots"];
    if (!children) return nullptr;
    for (const auto& child : *children)
        if (const nlohmann::json* found = FindNode(child, name)) return found;
    return nullptr;
}

// The text of a dumped object's text widget.
inline std::string TextIn(const nlohmann::json& node) {
    const nlohmann::json text = node.value("widgets", nlohmann::json::object()).value("Text", nlohmann::json::object());
    return text.value("text", "(no text widget)");
}

}  // namespace fixture
