// Fills the demo class in the background for the dashboard's button: one fill at a time, on a
// thread of its own that the runner joins when it goes, with its progress readable meanwhile.
#pragma once

#include "server/demo/DemoClass.h"

#include <atomic>
#include <functional>
#include <thread>

namespace server {

class DemoRunner {
public:
    // `options` is asked for at each start (the server's port is known only once it listens);
    // `log` gets one line when a fill ends.
    DemoRunner(ClassStore& store, std::function<DemoOptions()> options, std::function<void(const std::string&)> log);
    ~DemoRunner();
    DemoRunner(const DemoRunner&) = delete;
    DemoRunner& operator=(const DemoRunner&) = delete;

    // The app binary beside the server, without which there is nothing to run.
    bool Available() const;
    // Fills the demo class of `owner`; false when a fill is already running.
    bool Start(std::optional<RowId> owner);
    DemoClass::Progress Now() const { return demo_.Now(); }
    bool Running() const { return busy_; }

private:
    ClassStore& store_;
    std::function<DemoOptions()> options_;
    std::function<void(const std::string&)> log_;
    DemoClass demo_;
    std::atomic<bool> busy_{false};
    std::thread thread_;
};

}  // namespace server
