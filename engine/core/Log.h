// The engine's log: plain lines at info, warning and error level, sent to every registered sink.
// Tests capture lines in memory with LogCapture and assert on their text.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <iosfwd>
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
    // Forgets every line kept so far, where the sink keeps any (a file); lines after go on as before.
    virtual void Erase() {}
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Sinks are owned by the log; the returned pointer stays valid until RemoveSink. A sink added
    // while an engine runs is that engine's: it hears what is written while that engine runs and
    // goes with it, so two engines in one process keep their lines apart. A sink added while no
    // engine runs is the program's (standard error, the log file) and hears every line.
    static LogSink* AddSink(std::unique_ptr<LogSink> sink);
    static void RemoveSink(LogSink* sink);
    static void RemoveAllSinks();
    // Every sink forgets what it kept: the data reset deletes the log files with the rest, since
    // their lines name the student.
    static void EraseKept();
};

// A line longer than MAX_LINE_BYTES leaves the app cut to that length (at a character boundary)
// followed by "… (N bytes)", N being its whole length: one run's history can be megabytes of JSON.
std::string CutLongLine(std::string_view text);
inline constexpr std::size_t MAX_LINE_BYTES = 4096;

class StderrLogSink : public LogSink {
public:
    void Write(const LogLine& line) override;
};

// Appends every line to a file, flushed per line so that a crash keeps the log. At ROTATE_BYTES
// the file becomes PATH.1 (PATH.1 becomes PATH.2, and so on) and a new one starts; KEPT_FILES old
// files are kept, so the log never takes more than about 20 MB.
class FileLogSink : public LogSink {
public:
    static constexpr long ROTATE_BYTES = 5L * 1024 * 1024;
    static constexpr int KEPT_FILES = 3;

    explicit FileLogSink(const std::string& path, long rotateBytes = ROTATE_BYTES);
    ~FileLogSink() override;
    void Write(const LogLine& line) override;
    // Deletes the file and the older files, and starts an empty one.
    void Erase() override;

private:
    void Rotate();

    std::string path;
    long rotateBytes;
    std::FILE* file = nullptr;
    long size = 0;
};

// Writes "[level] text" lines to a stream (a command's error output).
class StreamLogSink : public LogSink {
public:
    explicit StreamLogSink(std::ostream& out) : out(out) {}
    void Write(const LogLine& line) override;

private:
    std::ostream& out;
};

// A sink that is registered for as long as the object lives.
class ScopedLogSink {
public:
    explicit ScopedLogSink(std::unique_ptr<LogSink> sink) : sink(Log::AddSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::RemoveSink(sink); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* sink;
};

class MemoryLogSink : public LogSink {
public:
    void Write(const LogLine& line) override { lines.push_back(line); }
    std::vector<LogLine> lines;
};

// Records every line written while it is alive (and, when made while an engine runs, while that
// engine runs).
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
