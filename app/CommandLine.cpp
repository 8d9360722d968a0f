/*
 * Declares the command line with CLI11 and turns the arguments into AppOptions, or into a message
 * and an exit code when the program should stop there. Options are bound to fields of the result,
 * which the library fills during the parse. Size, frame time and frame count go through local
 * variables instead and are moved over after a successful parse, because the size needs its own
 * check and the other two must stay unset when not given.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <regex>

namespace app {

namespace {
// The whole text must match, so "1280x720" gives 1280 and 720 while "1280x720px" is refused. At
// most five digits keeps stoi from overflowing. "99x720" fits the pattern but fails the minimum,
// and by then both outputs have been written, so a caller must not use them after false.
bool ParseSize(const std::string& text, int& width, int& height) {
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return false;
    width = std::stoi(match[1]);
    height = std::stoi(match[2]);
    return width >= 100 && height >= 100;
}
}  // namespace

// Expects the arguments without the program name. Wrong arguments do not throw out of here; they
// come back with exit set.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    AppOptions& o = parsed.options;
    CLI::App cli{"mindlab: classroom experiments of cognitive psychology"};
    cli.set_version_flag("--version", std::string(MINDLAB_VERSION));

    std::string size;
    float fixedDt = 0;
    long frames = 0;
    cli.add_flag("--headless", o.headless, "Run without a window (no display or audio device needed)");
    cli.add_option("--script", o.scriptFile, "Drive the app from a script of steps")->check(CLI::ExistingFile);
    auto* seedOption = cli.add_option("--seed", o.seed, "Seed of the random source, for repeatable runs");
    auto* dtOption = cli.add_option("--fixed-dt", fixedDt, "Fixed frame time in seconds (default 1/60 headless)")
                         ->check(CLI::Range(0.0001f, 1.0f));
    auto* framesOption =
        cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::Range(0L, 100'000'000L));
    auto* sizeOption = cli.add_option("--size", size, "Screen size as WxH (default 1280x720)");
    cli.add_option("--data-dir", o.dataDir, "Folder of the player's data (default $XDG_DATA_HOME/mindlab)");
    cli.add_option("--config", o.configFile, "Config file (default config/mindlab.toml)")->check(CLI::ExistingFile);
    cli.add_option("--screenshot-dir", o.screenshotDir, "Folder for screenshots with relative names");
    cli.add_option("--frame-log", o.frameLog, "Write every frame of every experiment run to FILE (CSV: interval, present time, onset frames)");
    cli.add_flag("--check-partial-frames", o.checkPartialFrames,
                 "Draw every frame drawn in part once more whole and fail when their pixels differ (slow; for tests)");

    auto* experiments = cli.add_subcommand("experiments", "Export or import the saved search experiments");
    // Exactly one subcommand is needed, so "experiments" alone is a parse error.
    experiments->require_subcommand(1);
    auto* exportCommand = experiments->add_subcommand("export", "Print the saved experiments as JSON");
    auto* importCommand = experiments->add_subcommand("import", "Replace the saved experiments with a JSON file");
    importCommand->add_option("file", o.importFile, "JSON file")->required();
    // An option of the main command is not recognized after a subcommand's name, so it is declared
    // again here, bound to the same field, to allow "experiments export --data-dir DIR".
    for (auto* sub : {exportCommand, importCommand})
        sub->add_option("--data-dir", o.dataDir, "Folder of the player's data");

    // This overload of parse takes its arguments from the back of the vector: "--frames 10" must
    // arrive as "10", "--frames".
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // Help and version requests also arrive as a ParseError, with exit code 0. The text is
        // collected instead of printed, so that the caller can choose the stream.
        std::ostringstream out, err;
        parsed.exitCode = cli.exit(error, out, err);
        parsed.message = out.str() + err.str();
        parsed.exit = true;
        return parsed;
    }

    // The count also catches a --size given with an empty text, which is refused instead of
    // passing for the default.
    if (!size.empty() || sizeOption->count() > 0) {
        if (!ParseSize(size, o.width, o.height)) {
            parsed.exit = true;
            parsed.exitCode = 2;
            parsed.message = "--size must be WIDTHxHEIGHT with each at least 100, for example 1280x720\n";
            return parsed;
        }
    }
    // Counts tell an option that was given from one left at its initial value. Without the test,
    // frames would be set to 0 and a plain start would end at once.
    o.seedGiven = seedOption->count() > 0;
    if (dtOption->count() > 0) o.fixedDeltaTime = fixedDt;
    if (framesOption->count() > 0) o.frames = frames;
    if (exportCommand->parsed()) o.command = AppCommand::ExperimentsExport;
    if (importCommand->parsed()) o.command = AppCommand::ExperimentsImport;
    return parsed;
}

}  // namespace app
