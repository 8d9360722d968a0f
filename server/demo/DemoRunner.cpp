#include "server/demo/DemoRunner.h"

namespace server {

DemoRunner::DemoRunner(ClassStore& store, std::function<DemoOptions()> options,
                       std::function<void(const std::string&)> log)
    : store_(store), options_(std::move(options)), log_(std::move(log)) {}

DemoRunner::~DemoRunner() {
    if (thread_.joinable()) thread_.join();
}

bool DemoRunner::Available() const {
    return !options_().app.empty();
}

bool DemoRunner::Start(std::optional<RowId> owner) {
    if (!Available() || busy_.exchange(true)) return false;
    // The thread of the fill before has ended (busy was false), so this join does not wait.
    if (thread_.joinable()) thread_.join();
    DemoOptions options = options_();
    options.owner = owner;
    thread_ = std::thread([this, options] {
        const Status done = demo_.Run(store_, options);
        log_(done ? "dashboard: the demo class is filled" : "dashboard: filling the demo class: " + done.ErrorMessage());
        busy_ = false;
    });
    return true;
}

}  // namespace server
