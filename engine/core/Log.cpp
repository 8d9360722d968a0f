#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
std::vector<std::unique_ptr<LogSink>>& Sinks() {
    static std::vector<std::unique_ptr<LogSink>> sinks;
    return sinks;
}
}  // namespace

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
    for (auto& sink : Sinks()) sink->Write(line);
}

LogSink* Log::AddSink(std::unique_ptr<LogSink> sink) {
    Sinks().push_back(std::move(sink));
    return Sinks().back().get();
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [sink](const auto& owned) { return owned.get() == sink; });
}

void Log::RemoveAllSinks() { Sinks().clear(); }

void StderrLogSink::Write(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level).data(), line.text.c_str());
}

FileLogSink::FileLogSink(const std::string& path) : file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (file) std::fclose(file);
}

void FileLogSink::Write(const LogLine& line) {
    if (!file) return;
    std::fprintf(file, "[%s] %s\n", LogLevelName(line.level).data(), line.text.c_str());
    std::fflush(file);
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
