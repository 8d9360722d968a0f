// Sends the uploads that wait in the outbox again: at start-up, when the network comes back, and
// when the retry schedule says so; uploads held in memory are written into the folder at the first
// look that finds it writable. Runs as one frame task on the upload hub while uploads wait (an
// empty outbox is not looked at, so an idle app is not woken for it; the next upload kept starts
// the watch again); only logs, since the student saw the first try's message already.
#pragma once

#include "engine/core/FrameTask.h"
#include "framework/data/RetrySchedule.h"

namespace framework {

class UploadOutbox;

class OutboxSender {
public:
    // Seconds between two looks at the network and the schedule.
    static constexpr float CHECK_INTERVAL = 1.0f;

    // At start-up: sends what waits from an earlier run, then watches.
    static engine::FrameTask Run();
    // Looks at the network and the schedule every CHECK_INTERVAL until the outbox is empty.
    static engine::FrameTask Watch();
    // Sends every waiting upload that is not being sent already, oldest first, one at a time.
    static engine::FrameTask SendWaiting(UploadOutbox outbox);
    // The schedule of the current engine's outbox; the first try of an upload reports to it too.
    static RetrySchedule& Schedule();
};

}  // namespace framework
