/*
 * Fills one class by running the app as child processes, one for each simulated student. Run
 * settles the class through Find, resets the progress, makes a temporary folder and starts worker
 * threads that draw student indexes from a shared atomic counter. RunStudent writes a student's
 * script and settings, waits for the child in Spawn and reports through Note. The progress sits
 * behind a mutex, so Now can be called from another thread during a run. The folder is removed
 * when no student failed and kept with its logs otherwise.
 */
#include "server/demo/DemoClass.h"

#include "server/demo/DemoScript.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace server {
namespace {

namespace fs = std::filesystem;

// The index must differ between students, or two of them would present the same device id: index 0
// gives demo-device-01, index 11 gives demo-device-12.
std::string AppConfig(const DemoOptions& options, int index) {
    return fmt::format(
        "[game]\nid = \"G7\"\nname = \"mindlab\"\n[services]\nclass_register_url = \"{0}/dev/class/register\"\n"
        "game_data_host = \"{0}\"\nold_game_data_host = \"{0}\"\nlanguage_filter_host = \"{0}\"\n"
        "[device]\nid = \"demo-device-{1:02}\"\nreachability = \"local\"\n",
        options.serverUrl, index + 1);
}

// The app's exit status, its standard error in `errors`.
int Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, const fs::path& errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child before the app starts, so the server's own streams stay as
    // they are.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    // argv and envp borrow the strings' buffers, so both vectors must live until posix_spawn
    // returns. The cast only meets its signature; the null pointers mark where each array ends.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns an error number instead of setting errno, and takes argv[0] as a path,
    // without searching PATH. On an error there is no child to wait for.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives 128 plus the signal's number, as shells do: signal 9 gives
    // 137. That keeps -1 for a child that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The app's last line on standard error: a failed script step names itself there.
std::string LastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) {
        // Skipping blank lines keeps an empty line at the end from hiding the message. A log that
        // cannot be opened gives an empty string.
        if (!line.empty()) last = line;
    }
    return last;
}

std::string NewCode() {
    static constexpr char LETTERS[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device device;
    std::string code = "DEMO";
    // The minus 1 leaves out the array's closing null. The 32 symbols omit I, O, 0 and 1, which
    // are easily misread, and two of them allow 1024 codes.
    for (int i = 0; i < 2; ++i) code += LETTERS[device() % (sizeof LETTERS - 1)];
    return code;
}

}  // namespace

Result<ClassRecord> DemoClass::Find(ClassStore& store, std::int64_t now, std::optional<RowId> owner) {
    auto classes = store.Classes();
    if (!classes) return Error{classes.ErrorMessage()};
    for (const ClassRecord& record : *classes) {
        // The first match in the store's order wins, so a repeated run fills the same class as
        // long as that order holds.
        if (record.name == NAME && (!owner || record.ownerId == owner)) return record;
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The preferred code gets the first attempt and random ones the other 19. A taken code
        // moves on to the next attempt, while a failed lookup ends the search with its error.
        const std::string code = attempt == 0 ? PREFERRED_CODE : NewCode();
        auto taken = store.FindClassByCode(code);
        if (!taken) return Error{taken.ErrorMessage()};
        if (*taken) continue;
        return store.CreateClass(code, NAME, now, owner);
    }
    return Error{"no free portal code was found for the demo class"};
}

std::optional<fs::path> DemoClass::AppBesideServer() {
    std::error_code error;
    // This Linux link names the running executable, whatever the working directory. For a server
    // at bin/mindlab-server the candidates are bin/mindlab and then app/mindlab next to bin.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    for (const fs::path& candidate : {self.parent_path() / "mindlab", self.parent_path().parent_path() / "app" / "mindlab"}) {
        if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

DemoClass::Progress DemoClass::Now() const {
    // The copy is made under the lock, so its counters and problem text belong to the same moment.
    std::lock_guard lock(mutex_);
    return progress_;
}

void DemoClass::Note(bool ok, const std::string& problem) {
    std::lock_guard lock(mutex_);
    // The conditional picks the counter itself, not a copy, so the increment lands in progress_.
    // Workers call this at the same time, hence the lock; the problem kept is that of the latest
    // failure to be noted.
    ++(ok ? progress_.done : progress_.failed);
    if (!ok) progress_.lastProblem = problem;
}

bool DemoClass::RunStudent(const DemoOptions& options, const ClassRecord& demo, int index, const fs::path& folder) {
    // The index counts from 0 and must be below options.students, because the list is built with
    // just that many entries.
    const DemoStudent student = DemoScript::Students(options.students)[static_cast<std::size_t>(index)];
    const fs::path own = folder / fmt::format("student-{:02}", index + 1);
    std::error_code error;
    fs::create_directories(own / "data", error);
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete before the app starts.
    std::ofstream(own / "run.script") << DemoScript::For(student, demo.code);
    std::ofstream(own / "mindlab.toml") << AppConfig(options, index);
    // The keys travel in the environment, which keeps them out of the argument list and out of the
    // files that stay behind after a failure. The dummy SDL drivers spare the app a display and a
    // sound device.
    const int status = Spawn({options.app.string(), "--headless", "--script", (own / "run.script").string(), "--data-dir",
                              (own / "data").string(), "--config", (own / "mindlab.toml").string(), "--seed",
                              std::to_string(student.seed)},
                             {"MINDLAB_API_KEY=" + options.apiKey, "MINDLAB_FILTER_KEY=" + options.filterKey,
                              "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                             own / "app.log");
    if (status == 0) {
        Note(true, "");
        return true;
    }
    // A negative status comes only from a failed start, when the app has written no log to quote.
    Note(false, fmt::format("{}: {}", student.nickname,
                            status < 0 ? "the app could not be started" : LastLine(own / "app.log")));
    return false;
}

Status DemoClass::Run(ClassStore& store, const DemoOptions& options) {
    auto demo = Find(store, static_cast<std::int64_t>(std::time(nullptr)), options.owner);
    if (!demo) return Error{demo.ErrorMessage()};
    if (demo->closed) return Error{"the class Demo is closed; reopen it on the dashboard first"};
    {
        std::lock_guard lock(mutex_);
        // Starting from fresh counts keeps an earlier run on the same object out of this one's
        // totals.
        progress_ = {options.students, 0, 0, true, ""};
    }
    std::string pattern = (fs::temp_directory_path() / "mindlab-demo-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so it needs a writable buffer, and the
    // folder's name may be read only afterwards.
    if (!mkdtemp(pattern.data())) return Error{"no folder could be made for the simulated students"};
    const fs::path folder = pattern;

    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    // At least one worker starts even when atOnce is 0 or less; without one no student would run.
    for (int w = 0; w < std::max(1, options.atOnce); ++w) {
        workers.emplace_back([&] {
            // The atomic increment gives each index to one worker. With 12 students and 3 workers,
            // indexes 0 to 2 go first and index 3 goes to whichever worker is free next.
            for (int index = next++; index < options.students; index = next++) RunStudent(options, *demo, index, folder);
        });
    }
    // The workers hold references to this function's locals, so they must end before it returns.
    // After the joins the counts are final.
    for (std::thread& worker : workers) worker.join();
    const Progress finished = Now();
    {
        std::lock_guard lock(mutex_);
        progress_.running = false;
    }
    std::error_code error;
    if (finished.failed == 0) fs::remove_all(folder, error);
    if (finished.failed > 0) {
        return Error{fmt::format("{} of {} simulated students did not finish (their logs are in {}); the last: {}",
                                 finished.failed, finished.students, folder.string(), finished.lastProblem)};
    }
    return {};
}

}  // namespace server
