// The engine's log: plain lines at info, warning and error level, sent to every registered sink.
// Tests capture lines in memory with LogCapture and assert on their text.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Sinks are owned by the log; the returned pointer stays valid until RemoveSink.
    static LogSink* AddSink(std::unique_ptr<LogSink> sink);
    static void RemoveSink(LogSink* sink);
    static void RemoveAllSinks();
};

class StderrLogSink : public LogSink {
public:
    void Write(const LogLine& line) override;
};

// Appends every line to a file; opened once, flushed per line so that a crash keeps the log.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(const LogLine& line) override;

private:
    std::FILE* file = nullptr;
};

class MemoryLogSink : public LogSink {
public:
    void Write(const LogLine& line) override { lines.push_back(line); }
    std::vector<LogLine> lines;
};

// Records every line written while it is alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    std::string Joined() const;
    void Clear();

private:
    MemoryLogSink* sink;
};

}  // namespace engine
