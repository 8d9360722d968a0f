#include "framework/cloud/CloudSdk.h"

#include "engine/core/Engine.h"

#include <vector>

namespace framework {

namespace {
// The queue of the running engine, kept with it.
struct CloudQueue {
    std::vector<std::function<void()>> actions;
};

std::vector<std::function<void()>>& Queue() {
    return engine::Engine::Current().Parts().Get<CloudQueue>().actions;
}
}  // namespace

std::string_view HttpClientName(HttpClientOption option) {
    switch (option) {
        case HttpClientOption::WebRequest: return "WebRequest";
        case HttpClientOption::SystemHttpClient: return "SystemHttpClient";
    }
    return "Unknown";
}

void CloudSdk::RunOnMainThread(std::function<void()> action) { Queue().push_back(std::move(action)); }

void CloudSdk::RunQueued() {
    std::vector<std::function<void()>> due;
    // Taking the whole batch out first lets an action queue another without growing the vector
    // being looped over: if A queues B, B waits for the next call.
    due.swap(Queue());
    for (auto& action : due) action();
}

std::size_t CloudSdk::QueuedCount() { return Queue().size(); }

void CloudSdk::Reset() { Queue().clear(); }

void CloudInitializer::OnCreate() { instance = this; }

void CloudInitializer::OnFrame() {
    CloudSdk::RunQueued();
    // Actions queued by those just run wait for the next frame.
    if (CloudSdk::QueuedCount() > 0) GetEngine().Demand().NextFrame();
}

}  // namespace framework
