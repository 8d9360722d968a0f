// Start-up of the real program, as a student's start is: the mindlab process is spawned on a data
// folder that has been through a first start, and the time runs until it logs its first drawn
// frame ("First frame drawn"); the process is then stopped, untimed. Headless (SDL's dummy video
// driver, software drawing), and in a window when $DISPLAY names a display (Xvfb will do). The
// counter inMainMs is what the program itself measured from main to that frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* MARK = "First frame drawn ";

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "mindlab-bench-start-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        // Every service on a closed port of the loopback: nothing leaves the machine.
        std::ofstream(path / "loopback.toml") << "[services]\n"
                                                 "class_register_url = \"http://127.0.0.1:9/dev/class/register\"\n"
                                                 "game_data_host = \"http://127.0.0.1:9\"\n"
                                                 "old_game_data_host = \"http://127.0.0.1:9\"\n"
                                                 "language_filter_host = \"http://127.0.0.1:9\"\n"
                                                 "[cloud]\nidentity_pool_id = \"\"\n";
    }
    ~Folder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

struct Start {
    double spawnToFrameMs = 0;
    double inMainMs = 0;
};

// Spawns the program and reads its log from a pipe until the first frame's line; empty when the
// program ended without one.
std::optional<Start> StartOnce(const Folder& folder, bool window) {
    std::vector<std::string> args = {MINDLAB_BINARY, "--data-dir", (folder.path / "data").string(),
                                     "--config", (folder.path / "loopback.toml").string(), "--size", "1280x720"};
    if (!window) {
        args.push_back("--headless");
        args.push_back("--frames");
        args.push_back("2");
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!window) setenv("SDL_VIDEODRIVER", "dummy", 1);
    else unsetenv("SDL_VIDEODRIVER");
    pid_t pid = 0;
    const auto spawned = std::chrono::steady_clock::now();
    const int code = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (code != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::optional<Start> start;
    std::string text;
    char buffer[4096];
    for (ssize_t got; !start && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
        const std::size_t at = text.find(MARK);
        if (at == std::string::npos || text.find('\n', at) == std::string::npos) continue;
        Start s;
        s.spawnToFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - spawned).count();
        s.inMainMs = std::strtod(text.c_str() + at + std::string(MARK).size(), nullptr);
        start = s;
    }
    kill(pid, SIGTERM);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return start;
}

void StartToFirstFrame(benchmark::State& state, bool window) {
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no $DISPLAY: run under Xvfb for the window start");
        return;
    }
    Folder folder;
    // The first start makes the data folder (store, device id); the timed ones are later starts.
    if (!StartOnce(folder, window)) {
        state.SkipWithError("the program logged no first frame; is it built?");
        return;
    }
    double inMain = 0;
    for (auto _ : state) {
        std::optional<Start> start = StartOnce(folder, window);
        if (!start) {
            state.SkipWithError("the program logged no first frame");
            return;
        }
        state.SetIterationTime(start->spawnToFrameMs / 1000.0);
        inMain += start->inMainMs;
    }
    state.counters["inMainMs"] = benchmark::Counter(inMain, benchmark::Counter::kAvgIterations);
}

void BM_ProcessStartToFirstFrameHeadless(benchmark::State& state) { StartToFirstFrame(state, false); }
void BM_ProcessStartToFirstFrameInAWindow(benchmark::State& state) { StartToFirstFrame(state, true); }

}  // namespace

BENCHMARK(BM_ProcessStartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ProcessStartToFirstFrameInAWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
