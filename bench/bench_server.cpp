// The class server accepting the app's posts: one game-data post at a time (parse, check, store
// durably, answer), and a load of 4,000 posts from 50 clients at once with the posts each sync
// carried, on SQLite and on PostgreSQL. The server runs in this process on 127.0.0.1; requests go through real sockets.
// SQLite's file lives in $MINDLAB_BENCH_DIR, or in the working folder when unset (a tmpfs would
// make its sync free); PostgreSQL runs with fsync on, in a temp folder.
#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonFormatter.h"
#include "server/app/ServerApp.h"
#include "tests/server/store/PostgresInstance.h"
#include "wire/MyOldData.h"
#include "wire/PlayerData.h"
#include "wire/PushDataClean.h"
#include "wire/Test.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Measures the class server end to end, from a client's socket to the stored row, on either
// back-end. BenchServer opens a store, creates the class and runs the server on its own thread;
// the benchmarks then send it generated envelopes through Post. Everything generated depends only
// on the player, run and trial numbers, which lets the two envelopes of a run agree and be paired
// by the server. The load benchmark finally reads the store back and reports an error unless every
// run arrived whole. The key here goes both into the server's settings and into each request
// header, so the two cannot differ.
constexpr const char* API_KEY = "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E";
// The values double as benchmark arguments: state.range(0) is cast straight back to this type.
enum Backend { SQLITE = 0, POSTGRES = 1 };

std::filesystem::path MakeBenchFolder() {
    const char* base = std::getenv("MINDLAB_BENCH_DIR");
    std::string pattern = (base && *base ? std::string(base) : std::filesystem::current_path().string()) +
                          "/mindlab-bench-server-XXXXXX";
    // mkdtemp replaces the six X's inside the string itself, so pattern then holds the real folder
    // name. An empty path reports failure.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// "MM/dd/yyyy HH:mm:ss.fff" of a run: runs of one student a minute apart.
std::string EntryTime(int run, int millisecond) {
    char text[32];
    // Minutes carry into hours and days: run 1500 falls on day 02 at 01:00. The text takes 23
    // characters and its terminator, within the 32 available.
    std::snprintf(text, sizeof text, "03/%02d/2026 %02d:%02d:00.%03d", 1 + run / 1440, run / 60 % 24, run % 60,
                  millisecond);
    return text;
}

// Yields 400.25 to 1299.25, and the same value for the same run and trial. Run 30, trial 5 gives
// 1165 % 900 = 265, so 665.25.
float TrialTime(int run, int trial) { return 400.0f + static_cast<float>((run * 37 + trial * 11) % 900) + 0.25f; }

// The two envelopes of one visual search run of 40 trials, written as the app writes them.
std::string CleanBody(const std::string& player, int run) {
    game::PushDataClean push;
    push.data.playerID = player;
    // The older envelope of this run is stamped one millisecond earlier, so the two times are
    // close but not equal.
    push.data.entryTime = EntryTime(run, 589);
    // The part before the ampersand is the code of the class that BenchServer creates; change both
    // together.
    push.data.classCodeID = "ABC123&G7";
    push.data.splitTest = run % 2 ? "A" : "B";
    push.data.deviceID = "device-" + player;
    game::MyPatternData data;
    data.experiment = "E1";
    data.treatment = "0";
    data.testType = "Simple";
    // This envelope carries trial 0 only. Its time, pattern, flags and target count must match
    // what OldBody writes for its first trial.
    data.responseTime = TrialTime(run, 0);
    data.pattern = "Shapes";
    data.hasTarget = true;
    data.playerResponse = true;
    data.numTargets = 4;
    push.data.gameData = data;
    return engine::serial::JsonFormatter::Format(push);
}

std::string OldBody(const std::string& player, int run) {
    game::MyOldData record;
    record.testType = "Simple";
    record.experiment = "E1";
    record.treatment = "0";
    for (int trial = 0; trial < 40; ++trial) {
        game::Test test;
        test.responseTime = TrialTime(run, trial);
        test.pattern = game::PatternType::Shapes;
        // Trial 0 is forced to true here and in the next line to agree with CleanBody; the later
        // trials follow the modulus.
        test.hasTarget = trial == 0 || trial % 2 == 1;
        test.playerResponse = trial == 0 || trial % 3 == 0;
        test.numTargets = trial == 0 ? 4 : 4 << (trial % 4);
        // The older format nests JSON as text: each trial becomes a string in the record, the
        // record a string in gameData, and that object a string in the outer envelope. It must
        // therefore be built from the inside out, and the quotes are escaped again at each level.
        record.trials.push_back(engine::serial::EngineJson::Write(test));
    }
    framework::PlayerData data;
    data.playerID = player;
    data.entryTime = EntryTime(run, 588);
    data.classCodeID = "ABC123&G7";
    data.splitTest = run % 2 ? "A" : "B";
    data.gameData = engine::serial::EngineJson::Write(record);
    framework::PushData push;
    push.data = data.ReturnJSON();
    return push.ReturnJSON();
}

// A server on a free port of 127.0.0.1 over the back-end, with one open class.
class BenchServer {
public:
    explicit BenchServer(Backend backend) {
        settings.listenHost = "127.0.0.1";
        settings.listenPort = 0;
        settings.apiKey = API_KEY;
        settings.filterKey = "e4c09b7a63f1d8025ab7c4e9061f3d8b";
        std::string url;
        if (backend == POSTGRES) {
            postgres = support::PostgresInstance::Start(support::PostgresInstance::Durability::Synced, failure);
            if (!postgres) return;
            url = databaseUrl = postgres->NewDatabaseUrl();
        } else {
            folder = MakeBenchFolder();
        }
        auto opened = server::OpenClassStore(url, folder);
        if (!opened) {
            failure = opened.ErrorMessage();
            return;
        }
        store = std::move(*opened);
        auto created = store->CreateClass("ABC123", "Bench class", 1);
        if (!created) {
            failure = created.ErrorMessage();
            return;
        }
        classId = created->id;
        context = std::make_unique<server::ServerContext>(server::ServerContext{settings, *store, filter});
        log = std::make_unique<server::RequestLog>(quiet = std::fopen("/dev/null", "w"));
        app = std::make_unique<server::ServerApp>(*context, *log);
        if (auto bound = app->Bind(); !bound) {
            failure = bound.ErrorMessage();
            return;
        }
        thread = std::thread([this] { app->Run(); });
    }
    ~BenchServer() {
        CloseStore();
        if (quiet) std::fclose(quiet);
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    const std::string& Failure() const { return failure; }
    const std::string& Url() const { return databaseUrl; }
    // Stops the server and closes the store's connections.
    void CloseStore() {
        if (thread.joinable()) {
            app->Stop();
            thread.join();
        }
        app.reset();
        context.reset();
        store.reset();
    }
    int Port() const { return app->Port(); }
    server::ClassStore& Store() { return *store; }
    server::RowId ClassId() const { return classId; }

private:
    std::string failure;
    std::string databaseUrl;
    // Declared ahead of store, so it is destroyed later and the database server outlives the store
    // that uses it.
    std::unique_ptr<support::PostgresInstance> postgres;
    std::filesystem::path folder;
    server::ServerSettings settings;
    server::LanguageFilter filter{std::vector<std::string>{}};
    std::unique_ptr<server::ClassStore> store;
    server::RowId classId = 0;
    std::unique_ptr<server::ServerContext> context;
    std::FILE* quiet = nullptr;
    std::unique_ptr<server::RequestLog> log;
    std::unique_ptr<server::ServerApp> app;
    std::thread thread;
};

bool Post(httplib::Client& client, const char* path, const std::string& body) {
    const httplib::Headers headers{{"x-api-key", API_KEY}};
    auto result = client.Post(path, headers, body, "application/json");
    // No result means the exchange itself failed, so there is no status to read. Any answer other
    // than 200 also counts as a failure.
    if (!result) {
        std::fprintf(stderr, "a post failed: %s\n", httplib::to_string(result.error()).c_str());
    } else if (result->status != 200) {
        std::fprintf(stderr, "a post was answered %d: %s\n", result->status, result->body.c_str());
    }
    return result && result->status == 200;
}

// One envelope per iteration, each of a new run, over one kept-alive connection as the app's
// client keeps it.
void PostOneAtATime(benchmark::State& state, const char* path, std::string (*body)(const std::string&, int)) {
    BenchServer bench(static_cast<Backend>(state.range(0)));
    if (!bench.Failure().empty()) {
        state.SkipWithError(bench.Failure().c_str());
        return;
    }
    httplib::Client client("127.0.0.1", bench.Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as libcurl, the app's client, sets it
    // Numbering can restart at 0 because the library may call this function several times with
    // growing iteration counts, and each call has a new server and store.
    int run = 0;
    for (auto _ : state) {
        // Building the body is kept out of the time; an older envelope alone serializes 40 trials.
        state.PauseTiming();
        const std::string text = body("sam", run++);
        state.ResumeTiming();
        if (!Post(client, path, text)) state.SkipWithError("a post was not accepted");
    }
    state.SetLabel(state.range(0) == SQLITE ? "sqlite" : "postgresql");
}

void BM_PostGameData(benchmark::State& state) { PostOneAtATime(state, "/game-data", CleanBody); }
void BM_PostOlderGameDataWith40Trials(benchmark::State& state) { PostOneAtATime(state, "/gameData/add", OldBody); }

// Syncs of PostgreSQL's log so far, as its statistics count them (each backend reports its own
// when it ends or goes idle, so this is read once the server's connections are closed).
std::int64_t PostgresLogSyncs(const std::string& url) {
    PGconn* connection = PQconnectdb(url.c_str());
    std::int64_t syncs = -1;
    if (PQstatus(connection) == CONNECTION_OK) {
        for (int tries = 0; tries < 200; ++tries) {
            PGresult* others = PQexec(connection,
                                      "SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend'"
                                      " AND pid <> pg_backend_pid()");
            const bool alone = PQresultStatus(others) == PGRES_TUPLES_OK && std::atoi(PQgetvalue(others, 0, 0)) == 0;
            PQclear(others);
            if (alone) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        PGresult* result = PQexec(connection, "SELECT wal_sync FROM pg_stat_wal");
        if (PQresultStatus(result) == PGRES_TUPLES_OK) syncs = std::atoll(PQgetvalue(result, 0, 0));
        PQclear(result);
    }
    PQfinish(connection);
    return syncs;
}

// Each of `clients` students posts both envelopes of `runs` runs, one after the other on a
// kept-alive connection, all students at once; returns every request's time in milliseconds.
std::vector<double> PostRuns(int port, int clients, int firstRun, int runs, std::atomic<int>& refused) {
    std::vector<std::vector<double>> perClient(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const std::string player = "student" + std::to_string(c);
            for (int run = firstRun; run < firstRun + runs; ++run) {
                // The app starts both posts in one frame; their order on the wire varies.
                const bool oldFirst = (c + run) % 2 == 0;
                for (int k = 0; k < 2; ++k) {
                    const bool old = (k == 0) == oldFirst;
                    const std::string body = old ? OldBody(player, run) : CleanBody(player, run);
                    const auto sent = std::chrono::steady_clock::now();
                    if (!Post(client, old ? "/gameData/add" : "/game-data", body)) ++refused;
                    perClient[static_cast<std::size_t>(c)].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::vector<double> latencies;
    for (auto& list : perClient) latencies.insert(latencies.end(), list.begin(), list.end());
    return latencies;
}

// 50 students post 40 runs each, both envelopes of every run, all at once: 4,000 posts, every one
// a new body stored durably, after a warm-up of two runs each (the server's connections and
// statements ready, as in a server that has been up for a lesson). Every run must be stored once
// with both envelopes paired; the latencies are of each whole request; posts_per_sync counts the
// syncs of SQLite's log by its writer, and PostgreSQL's own syncs of its log (over the warm-up too).
void BM_LoadOf4000PostsFrom50Clients(benchmark::State& state) {
    constexpr int CLIENTS = 50;
    constexpr int WARM_UP_RUNS = 2;
    constexpr int RUNS_PER_CLIENT = 40;
    const auto backend = static_cast<Backend>(state.range(0));
    BenchServer bench(backend);
    if (!bench.Failure().empty()) {
        state.SkipWithError(bench.Failure().c_str());
        return;
    }
    const std::int64_t syncsBefore = backend == POSTGRES ? PostgresLogSyncs(bench.Url()) : 0;
    std::atomic<int> refused{0};
    PostRuns(bench.Port(), CLIENTS, 0, WARM_UP_RUNS, refused);
    const server::SyncCounts before = bench.Store().Syncs();
    std::vector<double> latencies;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        latencies = PostRuns(bench.Port(), CLIENTS, WARM_UP_RUNS, RUNS_PER_CLIENT, refused);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const server::SyncCounts after = bench.Store().Syncs();
    std::int64_t paired = 0, runs = 0;
    bench.Store().ForEachRun(bench.ClassId(), server::RunBodies::Omitted, [&](const server::RunRecord& run) {
        ++runs;
        if (run.hasOldBody && run.hasCleanBody && run.trialCount == 40) ++paired;
        return true;
    });
    double postsPerSync = 0;
    if (backend == POSTGRES) {
        bench.CloseStore();
        const std::int64_t syncs = PostgresLogSyncs(bench.Url()) - syncsBefore;
        const int posts = CLIENTS * (WARM_UP_RUNS + RUNS_PER_CLIENT) * 2;
        if (syncs > 0) postsPerSync = static_cast<double>(posts) / static_cast<double>(syncs);
    } else if (after.syncs > before.syncs) {
        postsPerSync = static_cast<double>(after.writes - before.writes) /
                       static_cast<double>(after.syncs - before.syncs);
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) { return latencies[static_cast<std::size_t>(q * (latencies.size() - 1))]; };
    state.counters["posts"] = static_cast<double>(latencies.size());
    state.counters["refused"] = refused.load();
    state.counters["runs_paired"] = static_cast<double>(paired);
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = latencies.back();
    state.counters["posts_per_s"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["posts_per_sync"] = postsPerSync;
    state.SetLabel(backend == SQLITE ? "sqlite" : "postgresql");
    const std::int64_t expected = CLIENTS * (WARM_UP_RUNS + RUNS_PER_CLIENT);
    if (refused.load() > 0 || runs != expected || paired != runs) {
        const std::string why = std::to_string(refused.load()) + " posts refused, " + std::to_string(runs) +
                                " runs stored, " + std::to_string(paired) + " of them paired";
        state.SkipWithError(why.c_str());
    }
}

// What the disk under the SQLite file can do: one 4 KiB write and its sync at a time, as a commit
// of the log does, in the same folder. The load's syncs per second are worth reading against it.
void BM_DiskSyncs(benchmark::State& state) {
    const std::filesystem::path folder = MakeBenchFolder();
    const std::string file = (folder / "syncs").string();
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot open a file in the bench folder");
        return;
    }
    const std::string page(4096, 'x');
    std::int64_t syncs = 0;
    for (auto _ : state) {
        if (pwrite(fd, page.data(), page.size(), (syncs % 64) * 4096) != 4096 || fdatasync(fd) != 0) {
            state.SkipWithError("a write or its sync failed");
            break;
        }
        ++syncs;
    }
    close(fd);
    std::filesystem::remove_all(folder);
    state.counters["syncs_per_s"] = benchmark::Counter(static_cast<double>(syncs), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DiskSyncs)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_PostGameData)->Arg(SQLITE)->Arg(POSTGRES)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostOlderGameDataWith40Trials)->Arg(SQLITE)->Arg(POSTGRES)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOf4000PostsFrom50Clients)
    ->Arg(SQLITE)
    ->Arg(POSTGRES)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
