// The cloud client's own machinery: which HTTP client it speaks through, and its queue of actions
// that run on the frame-loop thread (one queue for each engine). The queue is run each frame by the
// CloudInitializer component, which PlayerInfo attaches to its persistent object; until then queued actions
// wait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string_view>

namespace framework {

enum class HttpClientOption { WebRequest = 0, SystemHttpClient = 1 };

std::string_view HttpClientName(HttpClientOption option);

class CloudSdk {
public:
    static inline HttpClientOption httpClient = HttpClientOption::SystemHttpClient;

    static void RunOnMainThread(std::function<void()> action);
    // Runs the actions queued so far; actions they queue wait for the next frame.
    static void RunQueued();
    static std::size_t QueuedCount();
    // Drops queued actions: a restart of the app starts with an empty queue.
    static void Reset();
};

// Runs the cloud client's queue each frame and carries its requests' frame tasks.
class CloudInitializer : public engine::Component {
public:
    static inline engine::Ref<CloudInitializer> instance;

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace framework
