// The frame audit of experiment runs: while a run is recorded, the real-time length of every frame

#include "engine/files/FileStreams.h"
#include "engine/files/FileSystem.h"
// of the loop (how long its picture stayed on screen, drawn anew or kept as it was) is kept, and
// at the end of the run one log line says how many frames were shown, their median and longest
// interval, and how many lasted over 1.5 nominal frames; a run with such frames says that frames
// were dropped. With a frame log file every interval is also written there, one line each.
//
// An experiment's trial loop begins a run when it shows its first trial and ends it after the last
// answer, through the engine's audit, holding the run as a member:
//     auditRun = engine::Engine::Current().Audit().BeginRun("Stroop");   // first trial shown
//     auditRun.End();                                                     // last answer given
// A run still open when its holder goes (the student left mid-run) ends then, with its line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameAudit;

struct FrameAuditSummary {
    std::string run;
    std::size_t frames = 0;         // frames shown during the run
    std::size_t drawn = 0;          // of which drawn anew
    double medianMs = 0;
    double longestMs = 0;
    double thresholdMs = 0;         // 1.5 nominal frames
    std::size_t overThreshold = 0;  // frames longer than that: dropped frames
    std::string Line() const;
};

// A recorded run held by its experiment: it ends when End is called or when it is destroyed, and
// never ends a later run of another holder.
class FrameAuditRun {
public:
    FrameAuditRun() = default;
    FrameAuditRun(FrameAudit& audit, std::uint64_t serial) : audit(&audit), serial(serial) {}
    FrameAuditRun(FrameAuditRun&& other) noexcept;
    FrameAuditRun& operator=(FrameAuditRun&& other) noexcept;
    ~FrameAuditRun() { End(); }

    // Logs the run's line and returns its summary (empty when it was already over).
    FrameAuditSummary End();
    bool IsOpen() const;

private:
    FrameAudit* audit = nullptr;
    std::uint64_t serial = 0;
};

class FrameAudit {
public:
    // A new run starts recording (a run still open is ended first, with its line).
    [[nodiscard]] FrameAuditRun BeginRun(std::string name);
    // Ends the open run: logs its line and returns its summary (empty when no run was open).
    FrameAuditSummary EndRun();
    std::uint64_t RunSerial() const { return serial; }
    bool Recording() const { return recording; }

    // Every interval of every run goes to this file as well (CSV: run, frame, interval, drawn),
    // appended; false (logged) when it cannot be opened.
    bool WriteIntervalsTo(const std::string& path);
    // The frame rate whose frames the intervals are measured against.
    void SetNominalFrameRate(int rate) { nominalRate = rate > 0 ? rate : 60; }

    // Called by the engine as each frame starts, with the real length of the frame before it.
    void FrameStarted(double previousFrameSeconds);
    // Called by the display when the frame's picture was drawn anew and presented.
    void FramePresented() { presented = true; }

    static FrameAuditSummary Summarise(const std::string& run, const std::vector<double>& intervalsMs,
                                       std::size_t drawn, int nominalRate);

private:
    bool recording = false;
    bool presented = false;
    std::uint64_t serial = 0;
    int nominalRate = 60;
    std::string run;
    std::vector<double> intervalsMs;
    std::size_t drawn = 0;
    engine::OutputFileStream file;
};

}  // namespace engine
