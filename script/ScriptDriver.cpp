/*
 * Runs a parsed script as a chain of coroutines that step the engine and check what it shows.
 * Start parses the source and hands RunAll to the runner, and each Resume carries the chain on
 * until it ends, waits, or has used up its slice. RunAll awaits RunStep for one script line after
 * another; RunStep checks the argument count against the table and picks the handler. Handlers
 * that must wait are coroutines, the others plain functions, and both report through a text that
 * is empty on success. Start has to come before Resume, because it creates the log sink, the
 * script and the task that the steps use.
 */
#include "script/ScriptDriver.h"

#include "script/ObjectPath.h"
#include "script/ScriptUi.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileSystem.h"
#include "engine/serial/FloatChars.h"
#include "engine/store/PreferenceStore.h"
#include "engine/web/WebClient.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#if !defined(__wasi__)
#include <thread>
#endif

#include <cxxabi.h>

namespace script {

namespace {
// One row of the step table. RunStep enforces both limits before it calls a handler, so handlers
// index their arguments without checking the size again.
struct StepRule {
    const char* name;
    std::size_t minArguments;
    std::size_t maxArguments;
    const char* usage;
};

// A step needs its row here, a branch in RunStep or RunUiStep, and its name in RunStep's message
// for unknown steps. The if- steps have no upper limit because the rest of their line is another
// step with arguments of its own; their minimum of 3 is the path, the wanted value and that step's
// name.
constexpr StepRule STEPS[] = {
    {"frames", 1, 1, "frames N"},
    {"seconds", 1, 1, "seconds S"},
    {"tap", 1, 1, "tap PATH"},
    {"drag", 3, 4, "drag PATH DX DY [FRAMES]"},
    {"type", 2, 2, "type PATH TEXT"},
    {"key", 1, 1, "key NAME"},
    {"expect-text", 2, 2, "expect-text PATH TEXT"},
    {"expect-active", 2, 2, "expect-active PATH true|false"},
    {"wait-active", 1, 2, "wait-active PATH [SECONDS]"},
    {"expect-scene", 1, 1, "expect-scene NAME"},
    {"expect-pref", 2, 2, "expect-pref KEY VALUE"},
    {"expect-no-pref", 1, 1, "expect-no-pref KEY"},
    {"expect-log", 1, 1, "expect-log TEXT"},
    {"screenshot", 1, 1, "screenshot FILE"},
    {"expect-layout", 0, 0, "expect-layout"},
    {"dump", 1, 1, "dump FILE"},
    {"if-active", 3, SIZE_MAX, "if-active PATH true|false STEP..."},
    {"if-text", 3, SIZE_MAX, "if-text PATH TEXT STEP..."},
    {"answer-search", 4, 4, "answer-search BASE_MS PER_SYMBOL_PRESENT_MS PER_SYMBOL_ABSENT_MS NOISE_MS"},
    {"answer-stroop", 3, 3, "answer-stroop BASE_MS INTERFERENCE_MS NOISE_MS"},
    {"answer-iat", 3, 3, "answer-iat BASE_MS FEMALE_WITH_SCIENCE_MS NOISE_MS"},
};

const StepRule* FindRule(const std::string& name) {
    for (const StepRule& rule : STEPS)
        if (name == rule.name) return &rule;
    return nullptr;
}

// Accepts a text only when the number fills it to the end. For a whole number "12" passes, while
// "12x" stops at the x and fails, and an empty or out-of-range text fails through the error code.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) result = engine::serial::FromChars(text.data(), end, value);
    else result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc{} && result.ptr == end;
}

// Gives a stored value as the text a script compares with. A float takes its shortest form that
// reads back to the same value, so 0.5 is "0.5" and 1.0 is "1": a script has to write 1, not 1.0.
std::string PrefText(const engine::PreferenceValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    char buffer[32];
    // Reached only when the value is neither a string nor an int32; std::get would throw if it
    // were not a float either.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    return std::string(buffer, result.ptr);
}

// The class name without its namespaces, so a type engine::Label would appear as "Label" in a
// dump. When demangling fails, the mangled name is used instead.
std::string KindName(const engine::Component& component) {
    int status = 0;
    const char* mangled = typeid(component).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is released with free, and only after
    // name has taken its copy. Freeing null is allowed.
    std::free(demangled);
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace

// A null ui means a run without a screen: steps that need one then fail with a message, while the
// others work as usual.
ScriptDriver::ScriptDriver(engine::Engine& engine, ScriptUi* ui, std::filesystem::path screenshotDir)
    : engine(engine), ui(ui), screenshotDir(std::move(screenshotDir)) {}

// The sink was handed over to the log, so the driver asks the log to remove it and does not delete
// it itself.
ScriptDriver::~ScriptDriver() {
    if (logSink) engine::Log::RemoveSink(logSink);
}

void ScriptDriver::StartLogCapture() {
    // A second call keeps the first sink and the lines it holds. Start calls this too, so an
    // earlier call by the app loses nothing.
    if (!logSink)
        logSink = static_cast<engine::MemoryLogSink*>(engine::Log::AddSink(std::make_unique<engine::MemoryLogSink>()));
}

// No step runs yet, because a task is created suspended and waits for the first Resume. The task
// works on the script member through this driver, so the driver must stay in place until the run
// has ended.
void ScriptDriver::Start(const std::string& name, const std::string& source) {
    StartLogCapture();
    scriptName = name;
    script = ParseScript(source);
    finished = false;
    result = {};
    runner.Start(RunAll());
}

// The result is filled in once, when the runner reports the end; later calls return true without
// touching the runner.
bool ScriptDriver::Resume(std::optional<Clock::duration> slice) {
    if (finished) return true;
    if (!runner.Resume(slice)) return false;
    finished = true;
    const std::string failure = runner.Result();
    result = {failure.empty(), failure};
    return true;
}

// A browser has no thread to sleep in: its page resumes the script from its frame callbacks.
#if !defined(__wasi__)
ScriptResult ScriptDriver::Run(const std::string& name, const std::string& source) {
    // When the wake-up time has already passed, sleep_until returns at once and the loop goes
    // straight on.
    Start(name, source);
    while (!Resume()) std::this_thread::sleep_until(runner.WakeAt());
    return result;
}
#endif

StepTask ScriptDriver::RunAll() {
    if (!script.error.empty()) co_return fmt::format("{}:{}", scriptName, script.error);
    // The steps are held by reference across suspensions, so script.steps must not change while a
    // run is under way.
    for (const ScriptStep& step : script.steps) {
        std::string failure = co_await RunStep(step);
        if (!failure.empty()) co_return fmt::format("{}:{}: {}: {}", scriptName, step.line, step.name, failure);
    }
    co_return std::string();
}

Pause ScriptDriver::Until(Clock::time_point time) { return Pause(runner, time); }

// Awaiting the present moment suspends only when the slice is used up, which lets a browser page
// regain control between frames. A count of 0 succeeds without stepping.
StepTask ScriptDriver::Frames(long count) {
    for (long i = 0; i < count; ++i) {
        engine.Step();
        co_await Until(Clock::now());
    }
    co_return std::string();
}

// A script's frames run much faster than real time; a service's answer does not come any sooner.
// While a web request is in flight, each frame is held to its own length in real time, so that a
// wait of "seconds 3" gives a local service the three seconds a person would give it. A frame
// without game time (the game paused under an overlay) counts its real time, so that "seconds 5"
// with the settings open over a trial is five seconds of looking at them.
StepTask ScriptDriver::StepSeconds(float seconds) {
    // The small tolerance absorbs rounding in the summed frame times: if 60 frames of 1/60 s add
    // up to just under 1, "seconds 1" still ends there and does not take a 61st frame.
    const double until = engine.Time().TimeExact() + seconds - 1e-6;
    double stillTime = 0;
    auto frameStart = Clock::now();
    // The guard limits the loop to ten million frames, so that clocks that stand still cannot hold
    // it for ever.
    for (int guard = 0; engine.Time().TimeExact() + stillTime < until && guard < 10'000'000; ++guard) {
        // The frame's length counts from before its engine step, so the work is part of it: a 16
        // ms frame that took 5 ms to compute waits 11 ms more.
        if (engine::WebClient::Of(engine).InFlightCount() > 0) {
            const auto length = std::chrono::duration<double>(engine.Time().UnscaledDeltaTime());
            co_await Until(frameStart + std::chrono::duration_cast<Clock::duration>(length));
        } else {
            co_await Until(Clock::now());
        }
        // Taken after the wait, so a late wake-up is not made up for by shortening the next frame.
        frameStart = Clock::now();
        engine.Step();
        // A frame counts once: by its real length when game time stood still, otherwise through
        // TimeExact.
        if (engine.Time().DeltaTime() == 0) stillTime += engine.Time().UnscaledDeltaTime();
    }
    co_return std::string();
}

// Runs one step, either a line of the script or the tail of an if- step. The step is taken by
// reference, so the caller has to keep it alive until the awaited task has ended.
StepTask ScriptDriver::RunStep(const ScriptStep& step) {
    const StepRule* rule = FindRule(step.name);
    if (!rule) co_return "unknown step (the steps are frames, seconds, tap, drag, type, key, expect-text, expect-active, "
                      "wait-active, expect-scene, expect-pref, expect-no-pref, expect-log, screenshot, expect-layout, "
                      "dump, if-active, if-text, answer-search, answer-stroop, answer-iat)";
    if (step.arguments.size() < rule->minArguments || step.arguments.size() > rule->maxArguments)
        co_return fmt::format("expected {} but the line has {} arguments", rule->usage, step.arguments.size());

    // Handled before the first argument is taken, since this step has none and front() on an empty
    // list is undefined.
    if (step.name == "expect-layout") co_return ui ? ui->CheckLayout() : "this run has no screen to look at";
    const std::string& first = step.arguments.front();
    if (step.name == "frames") {
        long frames = 0;
        if (!ParseNumber(first, frames) || frames < 0) co_return fmt::format("expected a frame count, found \"{}\"", first);
        co_return co_await Frames(frames);
    }
    if (step.name == "seconds") {
        float seconds = 0;
        if (!ParseNumber(first, seconds) || seconds < 0) co_return fmt::format("expected seconds, found \"{}\"", first);
        co_return co_await StepSeconds(seconds);
    }
    if (step.name == "expect-scene") {
        engine::Scene* active = engine.Scenes().ActiveScene();
        std::string found = active ? active->Name() : "no active scene";
        co_return found == first ? "" : fmt::format("expected active scene \"{}\", found \"{}\"", first, found);
    }
    if (step.name == "expect-active") co_return ExpectActive(step);
    if (step.name == "wait-active") co_return co_await WaitActive(step);
    if (step.name == "expect-pref") co_return ExpectPref(step);
    if (step.name == "expect-no-pref") co_return ExpectNoPref(step);
    if (step.name == "expect-log") co_return ExpectLog(step);
    if (step.name == "dump") co_return Dump(step);
    if (step.name == "if-active" || step.name == "if-text") co_return co_await RunIf(step);
    // The search is tied to position 0, so this tests for the prefix alone; Answer tells the
    // variants apart by the full name.
    if (step.name.rfind("answer-", 0) == 0) co_return co_await Answer(step);
    // What is left is tap, drag, type, key, expect-text and screenshot. A table row without a
    // branch would land here too and end up being treated as a drag.
    co_return RunUiStep(step);
}

// Waits for a trial that has not been answered (an IAT part's instructions are read and passed on
// the way), thinks for the modelled time plus noise, and presses the right answer.
StepTask ScriptDriver::Answer(const ScriptStep& step) {
    if (!ui) co_return "this run has no screen to act on";
    std::vector<double> model;
    for (const std::string& argument : step.arguments) {
        double value = 0;
        if (!ParseNumber(argument, value)) co_return fmt::format("expected milliseconds, found \"{}\"", argument);
        model.push_back(value);
    }
    // In each answer- step the noise is the last argument, whatever number of times comes before
    // it.
    const double spread = model.back();
    const auto find = [&]() -> std::optional<TrialAnswer> {
        if (step.name == "answer-search") return ScriptAnswers::Search(model);
        if (step.name == "answer-stroop") return ScriptAnswers::Stroop(model);
        return ScriptAnswers::Iat(model);
    };
    constexpr double MOST_SECONDS = 20;
    // The limit is in game time and includes the half seconds spent on instructions.
    const double until = engine.Time().TimeExact() + MOST_SECONDS;
    std::optional<TrialAnswer> answer;
    while (engine.Time().TimeExact() < until) {
        if (step.name == "answer-iat") {
            if (auto ready = ScriptAnswers::IatInstructions()) {
                co_await StepSeconds(0.5f);
                if (std::string failed = TapPath(*ready); !failed.empty()) co_return failed;
                continue;
            }
        }
        answer = find();
        // The trial answered last may still be on show, and its key gives it away. Without this
        // test a second answer- step could press the button for the same trial again.
        if (answer && answer->key != answers.lastKey) break;
        // Clears the trial that was just refused; otherwise the check after the loop would take it
        // for a new one once the time is up.
        answer.reset();
        engine.Step();
        co_await Until(Clock::now());
    }
    if (!answer) co_return fmt::format("no trial waited for an answer within {:g} s", MOST_SECONDS);
    // Nobody answers faster than about 150 ms, however the noise falls.
    const double milliseconds = std::max(150.0, answer->milliseconds + answers.Noise(engine, spread));
    co_await StepSeconds(static_cast<float>(milliseconds / 1000));
    // Remembered in the driver, not in this step, so that the next answer- step knows which trial
    // to pass over.
    answers.lastKey = answer->key;
    co_return TapPath(answer->button);
}

// Needs a ui; Answer, its caller, has already made sure there is one.
std::string ScriptDriver::TapPath(const std::string& path) {
    PathLookup lookup = FindByPath(engine.Scenes(), path);
    if (!lookup.object) return lookup.error;
    return ui->Tap(*lookup.object);
}

std::string ScriptDriver::RunUiStep(const ScriptStep& step) {
    if (!ui) return "this run has no screen to act on";
    const std::string& first = step.arguments.front();
    // Key and screenshot come before the lookup because their argument is a key name or a file,
    // not the path of an object.
    if (step.name == "key") return ui->Key(first);
    if (step.name == "screenshot") return ui->Screenshot(OutputPath(first).string());

    PathLookup lookup = FindByPath(engine.Scenes(), first);
    if (!lookup.object) return lookup.error;
    engine::SceneObject& object = *lookup.object;
    if (step.name == "tap") return ui->Tap(object);
    if (step.name == "type") return ui->Type(object, step.arguments[1]);
    if (step.name == "expect-text") return ExpectText(step);
    // drag
    float dx = 0, dy = 0;
    // Used when the line has no fourth argument; the table has already limited the count to 3 or
    // 4.
    long frames = 10;
    if (!ParseNumber(step.arguments[1], dx) || !ParseNumber(step.arguments[2], dy))
        return fmt::format("expected pixel offsets DX DY, found \"{}\" \"{}\"", step.arguments[1], step.arguments[2]);
    if (step.arguments.size() == 4 && (!ParseNumber(step.arguments[3], frames) || frames < 1))
        return fmt::format("expected a frame count of at least 1, found \"{}\"", step.arguments[3]);
    return ui->Drag(object, dx, dy, static_cast<int>(frames));
}

// The texts must match exactly, line breaks included. An object without a text widget gets its own
// message, so it is not mistaken for one whose text is empty. RunUiStep has checked ui before
// calling.
std::string ScriptDriver::ExpectText(const ScriptStep& step) {
    PathLookup lookup = FindByPath(engine.Scenes(), step.arguments[0]);
    if (!lookup.object) return lookup.error;
    std::optional<std::string> text = ui->TextOf(*lookup.object);
    if (!text) return fmt::format("expected text \"{}\", found an object without a text widget", step.arguments[1]);
    if (*text != step.arguments[1]) return fmt::format("expected text \"{}\", found \"{}\"", step.arguments[1], *text);
    return {};
}

std::string ScriptDriver::ExpectActive(const ScriptStep& step) {
    const std::string& wanted = step.arguments[1];
    if (wanted != "true" && wanted != "false") return fmt::format("expected true or false, found \"{}\"", wanted);
    PathLookup lookup = FindByPath(engine.Scenes(), step.arguments[0]);
    if (!lookup.object) return lookup.error;
    bool active = lookup.object->ActiveInHierarchy();
    if (active == (wanted == "true")) return {};
    // The expected state is the opposite of the one found, since this line is reached only when
    // the two differ.
    return fmt::format("expected {} to be {}, found it {}", lookup.object->Path(), active ? "inactive" : "active",
                       active ? "active" : "inactive");
}

// The rest of the line runs as a step of its own when the condition holds; a path that finds
// nothing is an error, so that a misspelt name does not pass as a condition that never held.
StepTask ScriptDriver::RunIf(const ScriptStep& step) {
    const std::string& wanted = step.arguments[1];
    if (step.name == "if-active" && wanted != "true" && wanted != "false")
        co_return fmt::format("expected true or false, found \"{}\"", wanted);
    if (step.name == "if-text" && !ui) co_return "this run has no screen to read a text from";
    PathLookup lookup = FindByPath(engine.Scenes(), step.arguments[0]);
    if (!lookup.object) co_return lookup.error;
    // For if-text, an object without a text widget compares as unequal, so the step is skipped and
    // does not fail.
    const bool holds = step.name == "if-active" ? lookup.object->ActiveInHierarchy() == (wanted == "true")
                                                : ui->TextOf(*lookup.object) == std::optional<std::string>(wanted);
    if (!holds) co_return std::string();
    // From "if-active Popup true tap Popup/Close" this makes the step tap with the one argument
    // Popup/Close, under the same line number. It is a local of this coroutine, which keeps it
    // alive while RunStep works on it, and it may itself be an if- step.
    ScriptStep then{step.line, step.arguments[2], {step.arguments.begin() + 3, step.arguments.end()}, step.text};
    std::string failure = co_await RunStep(then);
    // The inner step's name goes in front, so that together with RunAll's prefix the message reads
    // "demo:7: if-active: tap: ...".
    co_return failure.empty() ? failure : then.name + ": " + failure;
}

StepTask ScriptDriver::WaitActive(const ScriptStep& step) {
    // An answer from a server comes in real time, however fast the frames run: frames are stepped,
    // with a short rest between them, until the object shows or the time is up.
    float seconds = 10;
    if (step.arguments.size() == 2 && (!ParseNumber(step.arguments[1], seconds) || seconds <= 0))
        co_return fmt::format("expected a time-out in seconds, found \"{}\"", step.arguments[1]);
    // Measured on the real clock, unlike the game time that "seconds" counts.
    const auto end = Clock::now() + std::chrono::duration<float>(seconds);
    while (true) {
        // Looked up afresh each round, because a frame may create or remove the object. A path
        // that finds nothing is therefore no failure until the time is up, when the lookup's own
        // error is returned.
        PathLookup lookup = FindByPath(engine.Scenes(), step.arguments[0]);
        // Tested before the time-out and before any frame, so an object that already shows passes
        // at once.
        if (lookup.object && lookup.object->ActiveInHierarchy()) co_return std::string();
        if (Clock::now() > end)
            co_return lookup.object ? fmt::format("{} did not show within {} s", lookup.object->Path(), seconds) : lookup.error;
        engine.Step();
        co_await Until(Clock::now() + std::chrono::milliseconds(2));
    }
}

std::string ScriptDriver::ExpectPref(const ScriptStep& step) {
    auto value = engine.Prefs().Read(step.arguments[0]);
    if (!value) return fmt::format("expected key \"{}\" to hold \"{}\", found no such key", step.arguments[0], step.arguments[1]);
    // Numbers are compared as text too, in the form PrefText gives them.
    std::string found = PrefText(*value);
    if (found == step.arguments[1]) return {};
    return fmt::format("expected key \"{}\" to hold \"{}\", found \"{}\"", step.arguments[0], step.arguments[1], found);
}

std::string ScriptDriver::ExpectNoPref(const ScriptStep& step) {
    auto value = engine.Prefs().Read(step.arguments[0]);
    if (!value) return {};
    return fmt::format("expected no key \"{}\", found it holding \"{}\"", step.arguments[0], PrefText(*value));
}

// Searches the lines recorded since capture began, not just those since the last step, so an early
// line can satisfy a late check. Start has made sure that the sink exists.
std::string ScriptDriver::ExpectLog(const ScriptStep& step) {
    for (const engine::LogLine& line : logSink->lines)
        if (line.text.find(step.arguments[0]) != std::string::npos) return {};
    return fmt::format("expected a log line containing \"{}\", found none in {} lines", step.arguments[0],
                       logSink->lines.size());
}

// Puts a relative name under the screenshot directory and leaves an absolute one as it is. With
// the directory "out", "a/b.png" becomes out/a/b.png and the folder out/a is created.
std::filesystem::path ScriptDriver::OutputPath(const std::string& name) const {
    std::filesystem::path path(name);
    if (path.is_relative() && !screenshotDir.empty()) path = screenshotDir / path;
    std::error_code error;
    // The error is not looked at here; if the folder is missing, Dump gets its failure from the
    // write.
    if (path.has_parent_path()) engine::files::CreateDirectories(path.parent_path(), error);
    return path;
}

std::string ScriptDriver::Dump(const ScriptStep& step) {
    using nlohmann::json;
    // A std::function, because the lambda calls itself for the children and needs a name it can
    // capture.
    std::function<json(engine::SceneObject&)> describe = [&](engine::SceneObject& object) {
        engine::Rect rect = object.Transform().WorldRect();
        json node = {{"name", object.Name()},
                     {"path", object.Path()},
                     {"active", object.ActiveInHierarchy()},
                     {"rect", {rect.x, rect.y, rect.width, rect.height}},
                     {"rotation", object.Transform().rotation}};
        json kinds = json::array();
        for (const auto& component : object.Components()) kinds.push_back(KindName(*component));
        node["components"] = kinds;
        if (ui) {
            // The widget's fields are merged into the node and replace fields of the same name set
            // so far; "children" is set afterwards and so keeps the tree. A description that is
            // not an object is ignored.
            json widget = ui->Describe(object);
            if (widget.is_object())
                for (auto& [key, value] : widget.items()) node[key] = value;
        }
        json children = json::array();
        for (engine::SceneObject* child : object.Children()) children.push_back(describe(*child));
        node["children"] = children;
        return node;
    };
    json scenes = json::array();
    for (engine::Scene* scene : engine.Scenes().AllScenes()) {
        json roots = json::array();
        for (engine::SceneObject* root : scene->Roots()) roots.push_back(describe(*root));
        scenes.push_back({{"scene", scene->Name()}, {"roots", roots}});
    }
    std::filesystem::path path = OutputPath(step.arguments[0]);
    std::string error;
    // A text that is not UTF-8 is written with replacement characters: the browser build cannot throw.
    const std::string text = scenes.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!engine::AtomicFile::Write(path, text + "\n", error)) return error;
    return {};
}

}  // namespace script
