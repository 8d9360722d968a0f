// The teacher's dashboard under load: the page of a class of 30 students with 3,000 runs (1,000
// of each experiment, visual search and Stroop with 20 trials each, half of them Simple and half
// Hard searches, half naming the ink and half reading the word), fetched over HTTP on
// 127.0.0.1 with a signed-in session; and the visual search trial CSV of a class with 100,000
// trials, streamed to a client that throws it away, with the process's resident memory read
// while it streams (the high-water mark would show the sign-in instead: argon2id takes 64 MiB). The classes
// are written by a child process, so the memory spent writing them is not in this process's figures. The
// store is SQLite in $MINDLAB_BENCH_DIR (or the working folder), or the empty PostgreSQL database that
// $MINDLAB_BENCH_DATABASE names. Besides, the page of a district's class of 1,000 students with
// 100,000 runs of the same make, on a PostgreSQL this program starts (its commits unsynced: the
// page only reads). The pictures come from sums kept as runs arrive; a class of more runs than the
// page lists (ClassRoster::LISTED_RUNS) is counted per student, each student's runs read on
// request: that request is measured too, for a student of the district's class. The class of
// 5,000 runs is the largest the page lists, for the limit's choice.
#include "server/auth/PasswordHasher.h"
#include "server/auth/TeacherSessions.h"
#include "server/dashboard/pages/ClassRoster.h"
#include "server/dashboard/routes/DashboardRoutes.h"
#include "server/store/ClassStore.h"
#include "tests/server/store/PostgresInstance.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace server;

constexpr int STUDENTS = 30;
constexpr int PAGE_RUNS = 3000;
constexpr int LIMIT_STUDENTS = 50;
constexpr int LIMIT_RUNS = static_cast<int>(ClassRoster::LISTED_RUNS);
constexpr int TRIALS_PER_RUN = 20;
constexpr int CSV_TRIALS = 100'000;
constexpr std::int64_t NOW = 1'766'000'000;

std::filesystem::path MakeBenchFolder() {
    const char* base = std::getenv("MINDLAB_BENCH_DIR");
    std::string pattern = (base && *base ? std::string(base) : std::filesystem::current_path().string()) +
                          "/mindlab-bench-dashboard-XXXXXX";
    // mkdtemp replaces the six X's inside pattern itself, so the string holds the real folder name
    // afterwards. An empty path tells the caller that it failed.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The field name must include its colon, as in "VmRSS:", because strtol starts right after it; it
// skips the blanks and stops before the unit. Gives 0 when no line starts with the field.
long ResidentKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    }
    return 0;
}

IncomingEnvelope Run(RowId classId, int number, int student, ExperimentKind kind) {
    IncomingEnvelope envelope;
    envelope.kind = kind == ExperimentKind::Iat ? EnvelopeKind::Clean : EnvelopeKind::Old;
    envelope.body = fmt::format("run {}", number);
    envelope.bodyHash = fmt::format("{:064}", number);
    RunRecord& run = envelope.run;
    run.classId = classId;
    run.playerID = fmt::format("student{:02}", student);
    run.splitTest = student % 2 ? "A" : "B";
    run.gameID = "G7";
    // A minute apart, so no two runs pair up.
    run.entryTime = fmt::format("{:02}/{:02}/2026 {:02}:{:02}:00.000", 1 + number / 44640 % 12,
                                1 + number / 1440 % 28, number / 60 % 24, number % 60);
    run.receivedAt = NOW + number;
    run.kind = kind;
    run.experiment = kind == ExperimentKind::VisualSearch ? "E1"
                     : kind == ExperimentKind::Stroop     ? "E2"
                                                          : "IAT";
    // Both ready-made searches and both Stroop tasks, so the page draws a picture of each.
    run.treatment = kind == ExperimentKind::Stroop && number % 2 ? "match_word" : "0";
    run.testType = number % 2 ? "Hard" : "Simple";
    if (kind == ExperimentKind::Iat) run.dScore = (number % 17) / 4.0 - 2;
    const int trials = kind == ExperimentKind::Iat ? 0 : TRIALS_PER_RUN;
    for (int t = 0; t < trials; ++t) {
        const double time = 400 + (number * 7 + t * 13) % 900;
        if (kind == ExperimentKind::VisualSearch) {
            envelope.searchTrials.push_back({0, t, time, "Shapes", t % 2 == 0, t % 3 != 0, 4 << (t % 4)});
        } else {
            envelope.stroopTrials.push_back({0, t, time, number % 2 == 1, t % 2, (t / 2) % 2, t % 5 != 0, t % 4});
        }
    }
    run.trialCount = trials;
    return envelope;
}

// Writes classes into the store in a child process; returns false when that failed.
bool InChild(const std::function<bool()>& write) {
    const pid_t child = fork();
    if (child == 0) _exit(write() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WriteClasses(const std::string& databaseUrl, const std::filesystem::path& folder) {
    return InChild([&] {
        auto store = OpenClassStore(databaseUrl, folder);
        if (!store) return false;
        ClassStore& classes = **store;
        const RowId page = classes.CreateClass("PAGE30", "A class of thirty", NOW)->id;
        const RowId csv = classes.CreateClass("CSV100K", "A hundred thousand trials", NOW)->id;
        const RowId limit = classes.CreateClass("PAGE5K", "As many runs as a page lists", NOW)->id;
        int number = 0;
        for (int run = 0; run < LIMIT_RUNS; ++run, ++number) {
            const auto kind = static_cast<ExperimentKind>(run % 3);
            if (!classes.StoreEnvelope(Run(limit, number, run % LIMIT_STUDENTS, kind))) return false;
        }
        for (int run = 0; run < PAGE_RUNS; ++run, ++number) {
            const auto kind = static_cast<ExperimentKind>(run % 3);
            if (!classes.StoreEnvelope(Run(page, number, run % STUDENTS, kind))) return false;
        }
        for (int run = 0; run < CSV_TRIALS / TRIALS_PER_RUN; ++run, ++number) {
            if (!classes.StoreEnvelope(Run(csv, number, run % STUDENTS, ExperimentKind::VisualSearch)))
                return false;
        }
        return classes.SaveTeacher("bench", *PasswordHasher::Hash("bench password"), false).Ok();
    });
}

constexpr int DISTRICT_STUDENTS = 1000;
constexpr int DISTRICT_RUNS = 100'000;

// A district's class, written by 16 writers at once (each a student's runs in turn).
bool WriteDistrictClass(const std::string& databaseUrl) {
    return InChild([&] {
        auto store = OpenClassStore(databaseUrl, {});
        if (!store) return false;
        ClassStore& classes = **store;
        const RowId district = classes.CreateClass("PAGE100K", "A district's class", NOW)->id;
        constexpr int WRITERS = 16;
        std::atomic<bool> failed{false};
        std::vector<std::thread> writers;
        for (int w = 0; w < WRITERS; ++w) {
            writers.emplace_back([&, w] {
                for (int run = w; run < DISTRICT_RUNS && !failed; run += WRITERS) {
                    const auto kind = static_cast<ExperimentKind>(run % 3);
                    if (!classes.StoreEnvelope(Run(district, run, run % DISTRICT_STUDENTS, kind))) failed = true;
                }
            });
        }
        for (auto& writer : writers) writer.join();
        return !failed && classes.SaveTeacher("bench", *PasswordHasher::Hash("bench password"), false).Ok();
    });
}

// The dashboard on 127.0.0.1 over the written store, with a signed-in teacher's cookie.
struct Dashboard {
    std::unique_ptr<support::PostgresInstance> postgres;
    std::filesystem::path folder;
    std::unique_ptr<ClassStore> store;
    std::unique_ptr<DashboardRoutes> routes;
    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::string cookie;
    RowId pageClass = 0;
    RowId csvClass = 0;
    RowId limitClass = 0;
    // When this is not empty, setup stopped early and the port, cookie and class ids may be unset;
    // the benchmarks check it before using them.
    std::string error;

    // The 3,000-run class and the CSV's class on the store the environment names.
    Dashboard() {
        const char* database = std::getenv("MINDLAB_BENCH_DATABASE");
        const std::string url = database ? database : "";
        folder = MakeBenchFolder();
        if (folder.empty() || !WriteClasses(url, folder)) {
            error = "could not write the bench classes (an empty database is needed)";
            return;
        }
        Serve(url);
        if (error.empty()) {
            pageClass = (*store->FindClassByCode("PAGE30"))->id;
            csvClass = (*store->FindClassByCode("CSV100K"))->id;
            limitClass = (*store->FindClassByCode("PAGE5K"))->id;
        }
    }

    // The district's class on a PostgreSQL of its own.
    explicit Dashboard(support::PostgresInstance::Durability durability) {
        postgres = support::PostgresInstance::Start(durability, error);
        if (!postgres) return;
        const std::string url = postgres->NewDatabaseUrl();
        if (!WriteDistrictClass(url)) {
            error = "could not write the district's class";
            return;
        }
        Serve(url);
        if (error.empty()) pageClass = (*store->FindClassByCode("PAGE100K"))->id;
    }

    void Serve(const std::string& url) {
        auto opened = OpenClassStore(url, folder);
        if (!opened) {
            error = opened.ErrorMessage();
            return;
        }
        store = std::move(*opened);
        TeacherSessions sessions(*store);
        cookie = "mindlab_session=" + sessions.SignIn("bench", "bench password", "127.0.0.1", NOW).token;
        routes = std::make_unique<DashboardRoutes>(
            *store, DashboardOptions{[] { return NOW; }, [](const std::string&) {}});
        routes->Register(http);
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Dashboard() {
        http.stop();
        if (thread.joinable()) thread.join();
        store.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
};

// Built on first use and shared by both benchmarks, so the classes are written once per process.
Dashboard& Shared() {
    static Dashboard dashboard;
    return dashboard;
}

Dashboard& District() {
    static Dashboard dashboard(support::PostgresInstance::Durability::Unsynced);
    return dashboard;
}

void Fetch(benchmark::State& state, Dashboard& dashboard, const std::string& path) {
    if (!dashboard.error.empty()) {
        state.SkipWithError(dashboard.error.c_str());
        return;
    }
    httplib::Client client("127.0.0.1", dashboard.port);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto answer = client.Get(path.c_str(), {{"Cookie", dashboard.cookie}});
        if (!answer || answer->status != 200) {
            state.SkipWithError("the class page did not load");
            return;
        }
        bytes = answer->body.size();
    }
    state.counters["page_kB"] = static_cast<double>(bytes) / 1024.0;
}

void ClassPage(benchmark::State& state, Dashboard& dashboard, RowId classId) {
    Fetch(state, dashboard, fmt::format("/dashboard/classes/{}", classId));
}

void BM_ClassPageOfThirtyStudentsAndThreeThousandRuns(benchmark::State& state) {
    ClassPage(state, Shared(), Shared().pageClass);
}
BENCHMARK(BM_ClassPageOfThirtyStudentsAndThreeThousandRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClassPageOfFiftyStudentsAndFiveThousandRunsListed(benchmark::State& state) {
    ClassPage(state, Shared(), Shared().limitClass);
}
BENCHMARK(BM_ClassPageOfFiftyStudentsAndFiveThousandRunsListed)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DistrictClassPageOfOneThousandStudentsAndOneHundredThousandRunsOnPostgresql(benchmark::State& state) {
    ClassPage(state, District(), District().pageClass);
}
BENCHMARK(BM_DistrictClassPageOfOneThousandStudentsAndOneHundredThousandRunsOnPostgresql)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One student's hundred runs of the district's class, as the class page's script loads them.
void BM_DistrictStudentsRunsOnRequestOnPostgresql(benchmark::State& state) {
    Dashboard& district = District();
    if (!district.error.empty()) {
        state.SkipWithError(district.error.c_str());
        return;
    }
    // The district's runs come without devices: its students are known by nickname.
    Fetch(state, district,
          fmt::format("/dashboard/classes/{}/student-runs?nickname=student07&part=table", district.pageClass));
}
BENCHMARK(BM_DistrictStudentsRunsOnRequestOnPostgresql)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchTrialCsvOfOneHundredThousandRows(benchmark::State& state) {
    Dashboard& dashboard = Shared();
    if (!dashboard.error.empty()) {
        state.SkipWithError(dashboard.error.c_str());
        return;
    }
    httplib::Client client("127.0.0.1", dashboard.port);
    const std::string path = fmt::format("/dashboard/classes/{}/search-trials.csv", dashboard.csvClass);
    // Server and client share this process, so the reading covers both. It is taken after setup,
    // which makes the later growth attributable to the streaming.
    const long before = ResidentKilobytes("VmRSS:");
    long highest = before;
    std::size_t bytes = 0, rows = 0, chunks = 0;
    for (auto _ : state) {
        // Bytes and rows start again with each download, while highest and chunks carry on, so the
        // peak covers all iterations.
        bytes = rows = 0;
        auto answer =
            client.Get(path.c_str(), {{"Cookie", dashboard.cookie}}, [&](const char* data, std::size_t size) {
                bytes += size;
                rows += static_cast<std::size_t>(std::count(data, data + size, '\n'));
                // Sampling every fourth chunk limits the cost of reading /proc within the timed
                // loop. Returning true below lets the download continue.
                if (++chunks % 4 == 0) highest = std::max(highest, ResidentKilobytes("VmRSS:"));
                return true;
            });
        // The extra row is the header line. Counting rows catches a stream that broke off after a
        // 200 status had already been sent.
        if (!answer || answer->status != 200 || rows != CSV_TRIALS + 1) {
            state.SkipWithError("the CSV did not arrive whole");
            return;
        }
    }
    state.counters["rows"] = static_cast<double>(rows - 1);
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["rss_before_MB"] = static_cast<double>(before) / 1024.0;
    state.counters["rss_peak_MB"] = static_cast<double>(highest) / 1024.0;
}
BENCHMARK(BM_SearchTrialCsvOfOneHundredThousandRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
