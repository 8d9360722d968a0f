// Runs the real mindlab binary headless for the tests of runs that must never be lost: a student
// who has joined a class, a config pointing at given hosts, and the Simple visual search run.
#pragma once

#include "engine/platform/sqlite/SqlitePreferenceStore.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/support/ProcessRunner.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace binaryrun {

namespace fs = std::filesystem;

inline void SeedJoinedStudent(const fs::path& data) {
    engine::SqlitePreferenceStore store(data);
    store.SetInt("StartupComplete", 1);
    store.SetString("ClassCode", "ABC123");
    store.SetString("Player_ID", "sam");
}

// Both game-data hosts at host; the device counts as online, so that waiting uploads are tried.
inline std::string WriteConfig(const fs::path& folder, const std::string& host) {
    const fs::path file = folder / "mindlab.toml";
    std::ofstream(file) << "[game]\nid = \"G7\"\n[services]\n"
                        << "game_data_host = \"" << host << "\"\n"
                        << "old_game_data_host = \"" << host << "\"\n"
                        << "api_key = \"" << fixture::API_KEY << "\"\n"
                        << "[device]\nreachability = \"local\"\n";
    return file.string();
}

// From the menu through the Simple experiment's 40 trials to its chart.
inline std::string SimpleRun() {
    std::string steps = "seconds 2\nexpect-scene Menu\ntap //mainPanel/experiment0\nseconds 2\n"
                        "tap //simpleDefault\nframes 2\ntap //beginButton\n";
    for (int trial = 0; trial < 40; ++trial) {
        steps += "frames " + std::to_string(4 + trial % 6) + "\n";
        steps += trial % 3 == 0 ? "tap //presentButton\n" : "tap //absentButton\n";
    }
    return steps + "frames 5\nexpect-active //resultPanel true\n";
}

inline std::vector<std::string> Arguments(const fs::path& script, const fs::path& data, const std::string& config,
                                          const fs::path& shots) {
    return {"--headless", "--script", script.string(), "--data-dir", data.string(), "--seed", "7",
            "--config", config, "--screenshot-dir", shots.string()};
}

inline const std::vector<std::string> ENVIRONMENT{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

inline support::ProcessResult Run(const fs::path& folder, const std::string& name, const std::string& script,
                                  const fs::path& data, const std::string& config) {
    const fs::path file = folder / (name + ".script");
    std::ofstream(file) << script;
    return support::RunProcess(support::MindlabBinary(), Arguments(file, data, config, folder / "shots"), ENVIRONMENT);
}

inline std::vector<fs::path> OutboxFiles(const fs::path& data) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(data / "outbox", error))
        if (entry.path().extension() == ".upload") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace binaryrun
