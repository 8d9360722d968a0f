/*
 * Turns the command line into either one command that runs and exits or a server that runs until
 * it is stopped. Main blocks the stop signals, parses the options and merges them with the config
 * file and the environment. Commands that need no store run before the database is opened, the
 * others after it, and with no command given Serve takes over. Objects in Serve hold references to
 * earlier ones, so their order of declaration matters.
 */
#include "server/app/ServerCommand.h"

#include "server/app/ServerApp.h"
#include "server/app/Subcommand.h"
#include "server/ops/RetentionSweeper.h"
#include "server/tls/TlsContext.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <pthread.h>
#include <thread>

namespace server {

namespace {

// Options as typed, before any merging. An empty text or optional means the option was not given,
// so the value from the file or the environment stays. The retention needs an optional because 0
// is a real choice: --retention-days 0 must override a 30 in the config file.
struct CommandLine {
    std::string listen;
    std::string dataDir;
    std::string databaseUrl;
    std::string configFile;
    std::string tlsCert;
    std::string tlsKey;
    std::optional<int> retentionDays;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "mindlab-server: %s\n", message.c_str());
    return 1;
}

// Config file, then environment, then command line.
engine::serial::Result<ServerSettings> Settings(const CommandLine& line) {
    ServerSettings settings;
    auto loaded = line.configFile.empty() ? settings.LoadDefaultConfig() : settings.LoadConfig(line.configFile);
    if (!loaded) return engine::serial::Error{loaded.ErrorMessage()};
    settings.ApplyEnvironment();
    if (!line.listen.empty()) {
        if (auto status = settings.SetListen(line.listen); !status) return engine::serial::Error{status.ErrorMessage()};
    }
    if (!line.dataDir.empty()) settings.dataDir = line.dataDir;
    if (!line.databaseUrl.empty()) settings.databaseUrl = line.databaseUrl;
    if (!line.tlsCert.empty()) settings.tlsCert = line.tlsCert;
    if (!line.tlsKey.empty()) settings.tlsKey = line.tlsKey;
    if (line.retentionDays) settings.retentionDays = *line.retentionDays;
    // Comes last, so the default folder is used only when neither the config file nor --data-dir
    // gave one.
    if (settings.dataDir.empty()) settings.dataDir = ServerSettings::DefaultDataDir();
    return settings;
}

// Where the data is, for the start-up line: a PostgreSQL address may hold a password.
std::string StorageText(const ServerSettings& settings) {
    if (settings.databaseUrl.empty()) return (std::filesystem::path(settings.dataDir) / SQLITE_FILE_NAME).string();
    return "the PostgreSQL database given by --database";
}

// Whatever can refuse to start is checked before the sweeper starts and the watcher thread exists,
// so the early returns leave no watcher to join.
int Serve(const ServerSettings& settings, ClassStore& store) {
    if (auto keys = settings.CheckKeys(); !keys) return Fail(keys.ErrorMessage());
    auto filter = LanguageFilter::FromFile(LanguageFilter::ShippedListPath());
    if (!filter) return Fail(filter.ErrorMessage());
    std::shared_ptr<TlsContext> tls;
    if (settings.Tls()) {
        auto loaded = TlsContext::Load(settings.tlsCert, settings.tlsKey);
        if (!loaded) return Fail(loaded.ErrorMessage());
        tls = *loaded;
    }
    ServerContext context{settings, store, *filter};
    RequestLog log;
    ServerApp app(context, log, tls);
    if (auto bound = app.Bind(); !bound) return Fail(bound.ErrorMessage());

    // With port 0 the settings do not hold the port that was taken, so a copy gets the bound one:
    // if the system picks 40123, the dashboard address ends in :40123/ and not :0/.
    ServerSettings shown = settings;
    shown.listenPort = app.Port();
    log.Line("mindlab-server " MINDLAB_VERSION " listening on " + settings.listenHost + ":" +
             std::to_string(app.Port()) + ", data in " + StorageText(settings));
    log.Line("The teacher's dashboard is at " + shown.DashboardUrl());
    if (!settings.configFile.empty()) log.Line("Settings from " + settings.configFile);
    if (!store.Available()) log.Line("The database does not answer yet; the server waits for it.");
    RetentionSweeper retention(store, settings.retentionDays, [&log](const std::string& line) { log.Line(line); });
    retention.Start();

    // The signals were blocked before any thread started, so only this watcher receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    std::thread watcher([&app, signals] {
        int received = 0;
        sigwait(&signals, &received);
        app.Stop();
    });
    app.Run();
    // SIGTERM is blocked in the watcher as well, so it ends the sigwait and not the process. The
    // Stop that follows does not wait for an accept loop, since Run has already set its ended
    // flag.
    pthread_kill(watcher.native_handle(), SIGTERM);  // wakes the watcher when Run ended by itself
    watcher.join();
    log.Line("mindlab-server stopped");
    return 0;
}

}  // namespace

int ServerCommand::Main(int argc, char** argv) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Threads inherit the signal mask of the thread that creates them, so this must stay ahead of
    // anything that may start one; otherwise a signal could end the process without Stop.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    CLI::App cli{"mindlab-server: the class server of mindlab, with the teacher's dashboard"};
    cli.set_version_flag("--version", std::string(MINDLAB_VERSION));
    CommandLine line;
    cli.add_option("--listen", line.listen, "Address to listen on, ADDR:PORT (default 127.0.0.1:8787)");
    cli.add_option("--data-dir", line.dataDir, "Folder of the server's data (default $XDG_DATA_HOME/mindlab-server)");
    cli.add_option("--database", line.databaseUrl,
                   "postgresql://… to store in PostgreSQL (default: SQLite in the data folder)");
    cli.add_option("--config", line.configFile, "Config file (default config/mindlab-server.toml)")
        ->check(CLI::ExistingFile);
    cli.add_option("--tls-cert", line.tlsCert, "Certificate (PEM) to serve HTTPS with; make-cert writes one");
    cli.add_option("--tls-key", line.tlsKey, "The certificate's private key (PEM)");
    cli.add_option("--retention-days", line.retentionDays,
                   "Delete runs received more than N days ago, once a day (default: keep them)")
        ->check(CLI::NonNegativeNumber);

    const std::vector<Subcommand> commands = Subcommands();
    // CLI11 keeps references to these elements and writes to them while parsing, so the vectors
    // get their final size before an option is bound to them. Growing them later would leave the
    // references dangling.
    std::vector<SubcommandInput> inputs(commands.size());
    std::vector<std::vector<std::pair<std::string, bool>>> flagValues(commands.size());
    std::vector<CLI::App*> parsers;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        CLI::App* sub = cli.add_subcommand(commands[i].name, commands[i].description);
        CLI::Option* argument =
            sub->add_option(commands[i].argumentName, inputs[i].arguments, commands[i].argumentDescription);
        // A required argument takes exactly one value; without this the vector accepts any number,
        // as make-cert needs.
        if (commands[i].argumentRequired) argument->required()->expected(1);
        flagValues[i].resize(commands[i].flags.size());
        for (std::size_t f = 0; f < commands[i].flags.size(); ++f) {
            flagValues[i][f].first = commands[i].flags[f].first;
            sub->add_flag(commands[i].flags[f].first, flagValues[i][f].second, commands[i].flags[f].second);
        }
        // The server's own options also after the command: "add-teacher NAME --data-dir DIR".
        sub->fallthrough();
        parsers.push_back(sub);
    }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }

    auto settings = Settings(line);
    if (!settings) return Fail(settings.ErrorMessage());
    // The first pass collects the chosen command's flags and runs it at once if it needs no store.
    // A command that needs one goes on to the second pass with its input already filled in.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!parsers[i]->parsed()) continue;
        for (const auto& [flag, given] : flagValues[i]) {
            if (given) inputs[i].flags.insert(flag);
        }
        if (commands[i].runWithoutStore) return commands[i].runWithoutStore(*settings, inputs[i]);
    }
    auto store = OpenClassStore(settings->databaseUrl, settings->dataDir);
    if (!store) return Fail(store.ErrorMessage());

    // This path does not call CheckKeys, so add-teacher gets here even when no API key is set. The
    // filter is loaded because the context must refer to one.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!parsers[i]->parsed()) continue;
        auto filter = LanguageFilter::FromFile(LanguageFilter::ShippedListPath());
        if (!filter) return Fail(filter.ErrorMessage());
        ServerContext context{*settings, **store, *filter};
        return commands[i].run(context, inputs[i]);
    }
    return Serve(*settings, **store);
}

}  // namespace server
