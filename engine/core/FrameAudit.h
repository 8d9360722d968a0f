// The frame audit of experiment runs. While a run is recorded it counts the loop's passes and the
// pictures presented apart, keeps the length of every pass that came at the frame rate (a sleeping
// loop's passes say nothing of pacing), the time each picture took to draw and present, and the
// onset latency of every stimulus: from the start of the frame in which the experiment changed its
// stimulus to the end of the present that showed it. At the end of the run one log line gives
// them (FrameAuditSummary::Line); a run with an onset later than one frame says so. With a frame
// log file every pass is also written there, one line each, onset frames marked.
//
// An experiment's trial loop begins a run when it shows its first trial, marks each stimulus in
// the frame that shows it, and ends the run after the last answer, holding the run as a member:
//     auditRun = engine::Engine::Current().Audit().BeginRun("Stroop");   // first trial shown
//     engine::Engine::Current().Audit().StimulusShown();                  // each trial's stimulus
//     auditRun.End();                                                     // last answer given
// A run still open when its holder goes (the student left mid-run) ends then, with its line.
#pragma once

#include "engine/core/FrameAuditSummary.h"
#include "engine/files/FileStreams.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class FrameAudit;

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

    // Every pass of every run goes to this file as well (CSV, appended: run, frame, intervalMs,
    // paced, drawn, presentMs, onset, onsetLatencyMs); false (logged) when it cannot be opened.
    bool WriteIntervalsTo(const std::string& path);
    // The frame rate whose frames the intervals are measured against.
    void SetNominalFrameRate(int rate) { nominalRate = rate > 0 ? rate : 60; }

    // Called by the engine as each frame starts: its wall-clock time, the length of the frame
    // before, and whether that frame came at the frame rate (it asked for the next at once).
    void FrameStarted(double wallTime, double previousFrameSeconds, bool previousPaced);
    // Called by the experiment in the frame in which its stimulus changed.
    void StimulusShown();
    // Called by the display around drawing and presenting a changed picture (wall-clock times).
    void PresentStarted(double wallTime) { presentStart = wallTime; }
    void PresentEnded(double wallTime);

private:
    // What is known of the frame under way, written out when the next one starts.
    struct Frame {
        bool drawn = false;
        double presentMs = 0;
        bool onset = false;
        std::optional<double> onsetLatencyMs;
    };

    bool recording = false;
    std::uint64_t serial = 0;
    int nominalRate = 60;
    std::string run;
    FrameAuditRecord record;
    Frame frame;
    double frameStart = 0;
    double presentStart = 0;
    std::optional<double> onsetFrameStart;  // of a stimulus not yet presented
    OutputFileStream file;

    void WriteFrame(double intervalMs, bool paced);
};

}  // namespace engine
