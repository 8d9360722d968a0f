// A real dashboard for tests: a SQLite store in a temp folder, the dashboard's routes on the
// server's gated cpp-httplib server on 127.0.0.1 (an ephemeral port), a clock the test moves, and helpers that
// put teachers, classes and runs into the store as the app's envelopes would.
#pragma once

#include "server/dashboard/routes/DashboardRoutes.h"
#include "server/net/GatedServer.h"
#include "server/store/ClassStore.h"
#include "tests/support/TempDir.h"

#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace support {

struct SearchTrialRow {
    int setSize;
    bool hasTarget;
    bool playerResponse;
    double responseTime;
};

struct StroopTrialRow {
    int wordOrder;
    int match;
    int correct;
    double responseTime;
};

class DashboardServer {
public:
    static constexpr std::int64_t START = 1'766'000'000;

    // databaseUrl "" for SQLite in the temp folder, or a PostgreSQL address; a class with more
    // than listedRuns runs lists each student's runs on request.
    explicit DashboardServer(const std::string& databaseUrl = "",
                             std::int64_t listedRuns = server::ClassRoster::LISTED_RUNS);
    ~DashboardServer();

    server::ClassStore& Store() { return *store_; }
    std::string Url(const std::string& path = "") const;
    int Port() const { return port_; }
    void Advance(std::int64_t seconds) { now_ += seconds; }
    std::int64_t Now() const { return now_; }
    std::vector<std::string> Log();

    // The device the runs added next are posted from ("" for none, as the older envelopes alone).
    void UseDevice(const std::string& deviceID) { device_ = deviceID; }
    server::RowId AddTeacher(const std::string& name, const std::string& password, bool admin = false);
    // A class of `owner`, or without one (as a class made before classes had owners).
    server::RowId AddClass(const std::string& code, const std::string& name,
                           std::optional<server::RowId> owner = std::nullopt);
    void AddSearchRun(server::RowId classId, const std::string& nickname, const std::string& group,
                      const std::vector<SearchTrialRow>& trials, const std::string& testType = "Simple");
    void AddStroopRun(server::RowId classId, const std::string& nickname, const std::string& group,
                      const std::vector<StroopTrialRow>& trials);
    void AddIatRun(server::RowId classId, const std::string& nickname, const std::string& group,
                   double dScore);

private:
    server::IncomingEnvelope Envelope(server::EnvelopeKind kind, server::RowId classId,
                                      const std::string& nickname, const std::string& group,
                                      server::ExperimentKind experiment);

    TempDir folder_;
    std::unique_ptr<server::ClassStore> store_;
    std::atomic<std::int64_t> now_{START};
    std::mutex logMutex_;
    std::vector<std::string> log_;
    std::unique_ptr<server::DashboardRoutes> routes_;
    // The server's own connection handling, with room for a test's bursts from one address.
    server::GatedServer http_{256, server::RequestLimits{}, nullptr};
    std::thread thread_;
    int port_ = 0;
    int runs_ = 0;
    std::string device_;
};

}  // namespace support
