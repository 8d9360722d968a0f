// Sends the uploads that wait in the outbox again: at start-up, when the network comes back, and
// when the retry schedule says so; uploads held in memory are written into the folder at the first
// look that finds it writable. Runs as one frame task on the upload hub for the app's whole run;
// only logs, since the student saw the first try's message already.
#pragma once

#include "engine/core/FrameTask.h"
#include "framework/data/RetrySchedule.h"

namespace framework {

class UploadOutbox;

class OutboxSender {
public:
    // Seconds between two looks at the network and the schedule.
    static constexpr float CHECK_INTERVAL = 1.0f;

    static engine::FrameTask Run();
    // Sends every waiting upload that is not being sent already, oldest first, one at a time.
    static engine::FrameTask SendWaiting(UploadOutbox outbox);
    // The schedule of the current engine's outbox; the first try of an upload reports to it too.
    static RetrySchedule& Schedule();
};

}  // namespace framework
