/*
 * Works through the kept uploads in rounds and decides when the next round is due. Run does one
 * round at start-up if the device is online and then goes on into Watch, which looks at the
 * network and the retry schedule until nothing waits. Both send through SendWaiting, which removes
 * what was accepted and reports the round to the schedule. Sending marks, try counts and schedules
 * live in memory per engine, while the uploads themselves stay in the outbox until they are
 * settled.
 */
#include "framework/data/OutboxSender.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/web/WebClient.h"
#include "framework/data/AmazonUtilities.h"
#include "framework/data/UnknownEndpoints.h"
#include "framework/data/UploadOutbox.h"

#include <map>
#include <string>

namespace framework {

namespace {

bool Online() {
    return engine::NetworkReachability::Of(engine::Engine::Current()).Current() !=
           engine::Reachability::NotReachable;
}
double Now() {
    return engine::Engine::Current().Time().RealtimeExact();
}

// Clears the sending mark however the task ends, also when its hub is destroyed mid-send.
class SendingMark {
public:
    SendingMark(const UploadOutbox& outbox, std::string name) : outbox(outbox), name(std::move(name)) {
        outbox.MarkSending(this->name, true);
    }
    ~SendingMark() { outbox.MarkSending(name, false); }
    SendingMark(const SendingMark&) = delete;
    SendingMark& operator=(const SendingMark&) = delete;

private:
    // A reference, so the outbox must outlive the mark. In SendWaiting it does: the outbox is a
    // by-value parameter in the coroutine's frame, and the mark ends with each pass of the loop.
    const UploadOutbox& outbox;
    std::string name;
};

// What the sender keeps for one engine: how often each upload has been tried in this run (for
// the log), and the retry schedule of each outbox folder.
struct SenderMemory {
    std::map<std::string, int> tries;
    std::map<std::string, RetrySchedule> schedules;
};

SenderMemory& Memory() {
    return engine::Engine::Current().Parts().Get<SenderMemory>();
}
std::map<std::string, int>& Tries() {
    return Memory().tries;
}

}  // namespace

RetrySchedule& OutboxSender::Schedule() {
    // Creates the folder's schedule at first use, unarmed and with the default delays. The
    // reference stays good when other folders are added, as std::map does not move its elements.
    return Memory().schedules[UploadOutbox::Current().Folder().string()];
}

engine::FrameTask OutboxSender::SendWaiting(UploadOutbox outbox) {
    bool anyFailed = false;
    // The list is taken once, so an upload kept while this round runs is left for a later one.
    for (const KeptUpload& upload : outbox.Waiting()) {
        if (outbox.IsSending(upload.name)) continue;
        const bool ownRecord = UploadOutbox::IsOwnRecord(upload.url);
        // Looks into the file anew for each upload, so a 404 counts within the same round: of
        // three waiting records for one address, the first is answered 404 and the other two are
        // removed unsent.
        const UnknownEndpoints unknown(outbox);
        // One record for a service that does not know its endpoint, and never another.
        if (ownRecord && !unknown.MaySend(upload.url)) {
            outbox.Remove(upload.name);
            continue;
        }
        SendingMark mark(outbox, upload.name);
        // The count starts at 0 and the 1 added stands for the first try, made before the upload
        // was kept, so the first sending here is logged as try 2.
        const int tryNumber = ++Tries()[(outbox.Folder() / upload.name).string()] + 1;
        engine::Log::Info(fmt::format("Upload outbox: sending {} again (try {}).", upload.name, tryNumber));
        std::shared_ptr<engine::WebRequest> request = AmazonUtilities::SendUpload(upload.url, upload.body);
        co_await request;
        if (AmazonUtilities::IsAccepted(*request)) {
            outbox.Remove(upload.name);
            engine::Log::Info(fmt::format("Upload outbox: {} delivered on try {}; {} still waiting.",
                                          upload.name, tryNumber, outbox.WaitingCount()));
            continue;
        }
        // A dropped record does not count as a failure, so it does not push back the next try of
        // the other uploads.
        if (ownRecord && unknown.DropIfUnknown(outbox, upload.name, upload.url, *request)) continue;
        anyFailed = true;
        const std::string reason =
            request->Error().empty() ? fmt::format("status {}", request->ResponseCode()) : request->Error();
        engine::Log::Info(fmt::format("Upload outbox: {} not delivered ({}).", upload.name, reason));
    }
    RetrySchedule& schedule = Schedule();
    if (anyFailed) {
        // Called once a round, however many uploads failed: three failures in a first round set a
        // wait of 30 s, not 120 s.
        schedule.Failed(Now());
        engine::Log::Info(fmt::format("Upload outbox: {} uploads waiting; next try in {:.0f} s.",
                                      outbox.WaitingCount(), schedule.LastDelay()));
    } else if (outbox.WaitingCount() == 0) {
        // Only an emptied outbox resets the delay. If uploads remain without a failure, such as
        // one being sent elsewhere, the schedule stays as it was.
        schedule.Succeeded();
    }
}

engine::FrameTask OutboxSender::Run() {
    const UploadOutbox outbox = UploadOutbox::Current();
    if (const std::size_t waiting = outbox.WaitingCount(); waiting > 0 && Online()) {
        engine::Log::Info(
            fmt::format("Upload outbox: {} uploads wait from an earlier run; sending them now.", waiting));
        co_await SendWaiting(outbox);
    }
    co_await Watch();
}

engine::FrameTask OutboxSender::Watch() {
    const UploadOutbox outbox = UploadOutbox::Current();
    // Starts from the present state, so being online already is no comeback and the schedule
    // decides. After a start offline, the first look that finds the network sends at once.
    bool wasOnline = Online();
    while (outbox.WaitingCount() > 0 || outbox.HeldCount() > 0) {
        co_await engine::WaitRealtime{CHECK_INTERVAL};
        // A full or read-only folder may take the held uploads now; trying costs one small write.
        if (outbox.HeldCount() > 0) outbox.KeepHeld();
        const bool online = Online();
        // A comeback does not wait for the schedule: the delay may have grown to an hour while the
        // network was away.
        const bool cameBack = online && !wasOnline;
        wasOnline = online;
        // Offline tries would only fail; they wait for the network instead.
        if (!online) continue;
        if (cameBack && outbox.WaitingCount() > 0) {
            engine::Log::Info(fmt::format("Upload outbox: the network is back; sending {} waiting uploads.",
                                          outbox.WaitingCount()));
            co_await SendWaiting(outbox);
        } else if (Schedule().Due(Now())) {
            co_await SendWaiting(outbox);
        }
    }
}

}  // namespace framework
