/*
 * Turns the command line into either a serving process or a single run of a subcommand. Main
 * blocks the stop signals, parses the options, merges them into the settings and opens the store.
 * If a subcommand was parsed, it runs and gives the exit status; otherwise Serve binds the port
 * and blocks until a signal stops it. The settings, store and filter live in the frames of Main
 * and Serve, and ServerContext merely refers to them, so they must outlast it.
 */
#include "server/app/ServerCommand.h"

#include "server/app/ServerApp.h"
#include "server/app/Subcommand.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <thread>

namespace server {

namespace {

struct CommandLine {
    std::string listen;
    std::string dataDir;
    std::string databaseUrl;
    std::string configFile;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "mindlab-server: %s\n", message.c_str());
    return 1;
}

// Config file, then environment, then command line.
engine::serial::Result<ServerSettings> Settings(const CommandLine& line) {
    ServerSettings settings;
    // A file named with --config must load, while the default one may be absent: LoadDefaultConfig
    // succeeds when it finds none.
    auto loaded = line.configFile.empty() ? settings.LoadDefaultConfig() : settings.LoadConfig(line.configFile);
    if (!loaded) return engine::serial::Error{loaded.ErrorMessage()};
    settings.ApplyEnvironment();
    // Empty text means the option was not given, so a value from the config file or the
    // environment stays.
    if (!line.listen.empty()) {
        if (auto status = settings.SetListen(line.listen); !status) return engine::serial::Error{status.ErrorMessage()};
    }
    if (!line.dataDir.empty()) settings.dataDir = line.dataDir;
    if (!line.databaseUrl.empty()) settings.databaseUrl = line.databaseUrl;
    // Comes last, so the fallback folder is used when neither the config file nor --data-dir named
    // one.
    if (settings.dataDir.empty()) settings.dataDir = ServerSettings::DefaultDataDir();
    return settings;
}

// Where the data is, for the start-up line: a PostgreSQL address may hold a password.
std::string StorageText(const ServerSettings& settings) {
    if (settings.databaseUrl.empty()) return (std::filesystem::path(settings.dataDir) / SQLITE_FILE_NAME).string();
    return "the PostgreSQL database given by --database";
}

int Serve(const ServerSettings& settings, ClassStore& store) {
    // The keys are checked here rather than in Main, so a subcommand runs without them.
    if (auto keys = settings.CheckKeys(); !keys) return Fail(keys.ErrorMessage());
    auto filter = LanguageFilter::FromFile(LanguageFilter::ShippedListPath());
    if (!filter) return Fail(filter.ErrorMessage());
    ServerContext context{settings, store, *filter};
    RequestLog log;
    ServerApp app(context, log);
    if (auto bound = app.Bind(); !bound) return Fail(bound.ErrorMessage());

    // With port 0 the system picks the port at Bind, so the address shown needs the bound port,
    // not the configured one.
    ServerSettings shown = settings;
    shown.listenPort = app.Port();
    log.Line("mindlab-server " MINDLAB_VERSION " listening on " + settings.listenHost + ":" +
             std::to_string(app.Port()) + ", data in " + StorageText(settings));
    log.Line("The teacher's dashboard is at " + shown.DashboardUrl());

    // The signals were blocked before any thread started, so only this watcher receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // A signal that arrives before Run has begun is not lost: Stop waits for the accept loop
    // before ending it.
    std::thread watcher([&app, signals] {
        int received = 0;
        sigwait(&signals, &received);
        app.Stop();
    });
    app.Run();
    // If the watcher has already taken a signal, this one stays blocked and pending and does no
    // harm. Without it, join would wait forever after Run ended by itself.
    pthread_kill(watcher.native_handle(), SIGTERM);  // wakes the watcher when Run ended by itself
    watcher.join();
    log.Line("mindlab-server stopped");
    return 0;
}

}  // namespace

int ServerCommand::Main(int argc, char** argv) {
    // A new thread inherits the mask of the thread that starts it, so this must come before
    // anything that may start one. Otherwise a signal could reach a worker and end the process
    // without Stop.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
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

    const std::vector<Subcommand> commands = Subcommands();
    // Sized once, before the loop: each parser keeps a reference to its element, which growing the
    // vector would leave dangling.
    std::vector<std::string> arguments(commands.size());
    std::vector<CLI::App*> parsers;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        CLI::App* sub = cli.add_subcommand(commands[i].name, commands[i].description);
        sub->add_option(commands[i].argumentName, arguments[i], commands[i].argumentDescription)->required();
        // The server's own options also after the command: "add-teacher NAME --data-dir DIR".
        sub->fallthrough();
        parsers.push_back(sub);
    }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version also arrive here as exceptions; exit prints the fitting text and
        // returns 0 for them.
        return cli.exit(error);
    }

    auto settings = Settings(line);
    if (!settings) return Fail(settings.ErrorMessage());
    auto store = OpenClassStore(settings->databaseUrl, settings->dataDir);
    if (!store) return Fail(store.ErrorMessage());

    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!parsers[i]->parsed()) continue;
        auto filter = LanguageFilter::FromFile(LanguageFilter::ShippedListPath());
        if (!filter) return Fail(filter.ErrorMessage());
        ServerContext context{*settings, **store, *filter};
        return commands[i].run(context, arguments[i]);
    }
    return Serve(*settings, **store);
}

}  // namespace server
