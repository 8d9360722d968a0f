/*
 * Hands each log line first to the running engine's sinks, if there is one, and then to the
 * program's. Adding, removing and writing look the engine up at the time of the call, so the same
 * call can reach different sinks as engines change. The file sink counts its bytes to know when to
 * rotate, and a capture searches a memory sink that the log owns.
 */
#include "engine/core/Log.h"

#include "engine/core/Engine.h"
#include "engine/files/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>

namespace engine {

namespace {
using Sinks = std::vector<std::unique_ptr<LogSink>>;

// The sinks added while an engine runs: a part of that engine, they hear only what is written
// while it is the running one, and go with it.
struct EngineLogSinks {
    Sinks sinks;
};

// The program's own sinks, added while no engine runs (the app's standard error and its log
// file): they hear every line, whichever engine writes it.
Sinks& ProgramSinks() {
    static Sinks sinks;
    return sinks;
}

Sinks* RunningEngineSinks() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->Parts().Get<EngineLogSinks>().sinks : nullptr;
}

// The action must not add or remove sinks, as that would invalidate the vector being walked.
template <class Action>
void ForEachSink(Action action) {
    if (Sinks* own = RunningEngineSinks())
        for (auto& sink : *own) action(*sink);
    for (auto& sink : ProgramSinks()) action(*sink);
}
}  // namespace

// The views are over string literals, so data() is null-terminated, which StderrLogSink needs for
// %s.
std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    ForEachSink([&](LogSink& sink) { sink.Write(line); });
}

// The list may reallocate later, but that moves only the owning pointers, so the returned address
// holds.
LogSink* Log::AddSink(std::unique_ptr<LogSink> sink) {
    Sinks* own = RunningEngineSinks();
    Sinks& sinks = own ? *own : ProgramSinks();
    sinks.push_back(std::move(sink));
    return sinks.back().get();
}

// The pointer is only compared, never followed, so one whose sink is already gone matches nothing.
void Log::RemoveSink(LogSink* sink) {
    auto owned = [sink](const auto& kept) { return kept.get() == sink; };
    if (Sinks* own = RunningEngineSinks()) std::erase_if(*own, owned);
    std::erase_if(ProgramSinks(), owned);
}

void Log::RemoveAllSinks() {
    if (Sinks* own = RunningEngineSinks()) own->clear();
    ProgramSinks().clear();
}

void Log::EraseKept() {
    ForEachSink([](LogSink& sink) { sink.Erase(); });
}

std::string CutLongLine(std::string_view text) {
    if (text.size() <= MAX_LINE_BYTES) return std::string(text);
    // A 5000-byte ASCII text keeps 4096 bytes and ends in "… (5000 bytes)". If a three-byte
    // character starts at byte 4095, keep steps back to 4095 and the whole character is dropped.
    std::size_t keep = MAX_LINE_BYTES;
    // Not inside a UTF-8 character: continuation bytes are 10xxxxxx.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    return fmt::format("{}… ({} bytes)", text.substr(0, keep), text.size());
}

void StderrLogSink::Write(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level).data(), CutLongLine(line.text).c_str());
}

void StreamLogSink::Write(const LogLine& line) {
    out << '[' << LogLevelName(line.level) << "] " << line.text << '\n';
}

FileLogSink::FileLogSink(const std::string& path, long rotateBytes)
    : path(path), rotateBytes(rotateBytes), file(std::fopen(path.c_str(), "a")) {
    // Bytes from earlier runs count towards rotation. If the open failed, file is null and Write
    // drops its lines.
    if (file && std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
}

FileLogSink::~FileLogSink() {
    if (file) std::fclose(file);
}

void FileLogSink::Rotate() {
    std::fclose(file);
    std::error_code error;
    // Highest number first, so that each name is vacated before the next file takes it: .2 to .3,
    // .1 to .2, then the current file to .1.
    for (int number = KEPT_FILES - 1; number >= 1; --number) {
        engine::files::Rename(path + "." + std::to_string(number), path + "." + std::to_string(number + 1), error);
    }
    engine::files::Rename(path, path + ".1", error);
    file = std::fopen(path.c_str(), "a");
    size = 0;
}

void FileLogSink::Erase() {
    if (file) std::fclose(file);
    std::error_code error;
    engine::files::Remove(path, error);
    for (int number = 1; number <= KEPT_FILES; ++number) engine::files::Remove(path + "." + std::to_string(number), error);
    // Opens even if the earlier open had failed, so an erase can bring a silent sink back.
    file = std::fopen(path.c_str(), "a");
    size = 0;
}

void FileLogSink::Write(const LogLine& line) {
    if (!file) return;
    const std::string text = fmt::format("[{}] {}\n", LogLevelName(line.level), CutLongLine(line.text));
    // With a limit of 100 and 90 bytes written, a 20-byte line rotates first, while a 10-byte line
    // still fits. An empty file is not rotated, so a line over the limit is written there anyway.
    if (size > 0 && size + static_cast<long>(text.size()) > rotateBytes) Rotate();
    if (!file) return;
    std::fputs(text.c_str(), file);
    std::fflush(file);
    size += static_cast<long>(text.size());
}

LogCapture::LogCapture() {
    sink = static_cast<MemoryLogSink*>(Log::AddSink(std::make_unique<MemoryLogSink>()));
}

LogCapture::~LogCapture() { Log::RemoveSink(sink); }

const std::vector<LogLine>& LogCapture::Lines() const { return sink->lines; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(sink->lines.begin(), sink->lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line holding the text twice adds one. An empty text matches
// every line.
std::size_t LogCapture::Count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(sink->lines.begin(), sink->lines.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

std::string LogCapture::Joined() const {
    std::string all;
    for (const auto& line : sink->lines) {
        all += line.text;
        all += '\n';
    }
    return all;
}

void LogCapture::Clear() { sink->lines.clear(); }

}  // namespace engine
