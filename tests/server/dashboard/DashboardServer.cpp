/*
 * Runs a complete dashboard inside the test process and fills its store. The constructor opens the
 * store, registers the routes on the HTTP server, binds a free loopback port and listens on a
 * thread of its own, returning once the server is running. The Add helpers go past HTTP and write
 * to the store directly: Envelope fills in what all runs share, and the caller adds its trials or
 * score. Requests are handled away from the test's thread, so the clock is atomic and the log has
 * a mutex.
 */
#include "tests/server/dashboard/DashboardServer.h"

#include "server/auth/PasswordHasher.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace support {

using namespace server;

DashboardServer::DashboardServer(const std::string& databaseUrl, std::int64_t listedRuns) {
    auto opened = OpenClassStore(databaseUrl, folder_.Path());
    if (!opened) {
        ADD_FAILURE() << opened.ErrorMessage();
        return;
    }
    store_ = std::move(*opened);
    // Both callbacks capture this and are called while requests are served. The clock is read
    // afresh on each call, so Advance takes effect for the next request.
    DashboardOptions options{[this] { return now_.load(); }, [this](const std::string& line) {
                                 std::lock_guard lock(logMutex_);
                                 log_.push_back(line);
                             }};
    options.listedRuns = listedRuns;
    routes_ = std::make_unique<DashboardRoutes>(*store_, std::move(options));
    routes_->Register(http_);
    // The system picks a free port, so several servers can run at once. Binding comes before the
    // thread starts, so port_ is set before anything can read it.
    port_ = http_.bind_to_any_port("127.0.0.1");
    http_.RaiseBacklog();
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// stop() makes listen_after_bind return, and only then can the join finish. The thread has to be
// joined before the members go, because destroying a joinable std::thread ends the program. It
// isn't joinable if the store failed to open and the constructor returned early.
DashboardServer::~DashboardServer() {
    http_.stop();
    if (thread_.joinable()) thread_.join();
}

std::vector<std::string> DashboardServer::Log() {
    std::lock_guard lock(logMutex_);
    // Returns a copy made under the lock, so the caller can go through it while new lines are
    // being added.
    return log_;
}

std::string DashboardServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

// Stores the hash of the password, not the password. On failure the test is marked as failed and
// the id returned is 0.
RowId DashboardServer::AddTeacher(const std::string& name, const std::string& password, bool admin) {
    auto saved = store_->SaveTeacher(name, PasswordHasher::Hash(password).value(), admin);
    EXPECT_TRUE(saved.Ok()) << saved.ErrorMessage();
    return saved.Ok() ? saved->id : 0;
}

RowId DashboardServer::AddClass(const std::string& code, const std::string& name, std::optional<RowId> owner) {
    auto created = store_->CreateClass(code, name, now_, owner);
    EXPECT_TRUE(created.Ok()) << created.ErrorMessage();
    return created.Ok() ? created->id : 0;
}

IncomingEnvelope DashboardServer::Envelope(EnvelopeKind kind, RowId classId, const std::string& nickname,
                                           const std::string& group, ExperimentKind experiment) {
    // Counted up first, so run 1 enters at 08:01 and run 60 at 09:00 (8 + 60/60, 60 % 60). Up to
    // run 959, at 23:59, the time stays within the day.
    ++runs_;
    IncomingEnvelope envelope;
    envelope.kind = kind;
    // Each run's entry time is a minute after the last, so no two runs pair up with each other.
    const std::string entryTime = fmt::format("03/14/2026 {:02}:{:02}:00.000", 8 + runs_ / 60, runs_ % 60);
    envelope.body = fmt::format("body {} {} {}", runs_, nickname, static_cast<int>(kind));
    // The hash is a label built from the run number and the kind, not computed from the body. It
    // differs for each run of one server.
    envelope.bodyHash = fmt::format("hash{}-{}", runs_, static_cast<int>(kind));
    RunRecord& run = envelope.run;
    run.classId = classId;
    run.playerID = nickname;
    run.deviceID = device_;
    run.splitTest = group;
    run.gameID = "G7";
    run.entryTime = entryTime;
    run.receivedAt = now_;
    run.kind = experiment;
    run.experiment = experiment == ExperimentKind::VisualSearch ? "E1"
                     : experiment == ExperimentKind::Stroop     ? "E2"
                                                                : "E3";
    run.treatment = experiment == ExperimentKind::Stroop ? "match_color" : "0";
    return envelope;
}

void DashboardServer::AddSearchRun(RowId classId, const std::string& nickname, const std::string& group,
                                   const std::vector<SearchTrialRow>& trials, const std::string& testType) {
    IncomingEnvelope envelope =
        Envelope(EnvelopeKind::Old, classId, nickname, group, ExperimentKind::VisualSearch);
    envelope.run.testType = testType;
    for (const SearchTrialRow& trial : trials) {
        // The trial number is the list's size before the push, so trials are numbered 0, 1, 2 in
        // the order given.
        envelope.searchTrials.push_back({0, static_cast<std::int32_t>(envelope.searchTrials.size()),
                                         trial.responseTime, "Shapes", trial.hasTarget, trial.playerResponse,
                                         trial.setSize});
    }
    envelope.run.trialCount = static_cast<std::int32_t>(trials.size());
    auto stored = store_->StoreEnvelope(envelope);
    // In a helper, ASSERT_TRUE ends only the helper. The test is marked as failed but carries on.
    ASSERT_TRUE(stored.Ok()) << stored.ErrorMessage();
}

void DashboardServer::AddStroopRun(RowId classId, const std::string& nickname, const std::string& group,
                                   const std::vector<StroopTrialRow>& trials) {
    IncomingEnvelope envelope = Envelope(EnvelopeKind::Old, classId, nickname, group, ExperimentKind::Stroop);
    envelope.run.testType = "MatchesRSU";
    for (const StroopTrialRow& trial : trials) {
        // Combines the two conditions into one code: a match gives 1 for word order 1 and
        // otherwise 0; no match gives 3 for word order 1 and otherwise 2.
        const int testType =
            trial.match == 1 ? (trial.wordOrder == 1 ? 1 : 0) : (trial.wordOrder == 1 ? 3 : 2);
        envelope.stroopTrials.push_back({0, static_cast<std::int32_t>(envelope.stroopTrials.size()),
                                         trial.responseTime, false, trial.wordOrder, trial.match,
                                         trial.correct, testType});
    }
    envelope.run.trialCount = static_cast<std::int32_t>(trials.size());
    auto stored = store_->StoreEnvelope(envelope);
    ASSERT_TRUE(stored.Ok()) << stored.ErrorMessage();
}

void DashboardServer::AddIatRun(RowId classId, const std::string& nickname, const std::string& group,
                                double dScore) {
    // Unlike the other two helpers, this sends a Clean envelope with a score and no trials. It
    // overwrites the experiment that Envelope set, and also the device ID, which comes from the
    // nickname here, so UseDevice has no effect on these runs.
    IncomingEnvelope envelope = Envelope(EnvelopeKind::Clean, classId, nickname, group, ExperimentKind::Iat);
    envelope.run.experiment = "IAT";
    envelope.run.testType = "1";
    envelope.run.dScore = dScore;
    envelope.run.deviceID = "device-" + nickname;
    auto stored = store_->StoreEnvelope(envelope);
    ASSERT_TRUE(stored.Ok()) << stored.ErrorMessage();
}

}  // namespace support
