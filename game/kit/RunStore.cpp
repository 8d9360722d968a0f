/*
 * Guards both ends of StoreRun: HistoryFor decides whether a run can be stored, and Upload sends
 * it once its history entry is added.
 */
#include "game/kit/RunStore.h"

#include "engine/core/Log.h"
#include "game/results/MyData.h"

#include <fmt/format.h>

namespace game {

PersistentData* RunStore::HistoryFor(std::string_view name, const ExperimentData& run) {
    PersistentData* history = PersistentData::instance.Get();
    if (!history) {
        engine::Log::Error(fmt::format("The {} run was not stored: there is no results history (PersistentData).", name));
        return nullptr;
    }
    // This is checked before StoreRun changes anything, so an empty run leaves the last stored one
    // in place.
    if (run.trials.empty()) {
        engine::Log::Error(fmt::format("The {} run was not stored: it has no trial records.", name));
        return nullptr;
    }
    return history;
}

// StoreRun returns true even without a hub.
void RunStore::Upload(std::string_view name) {
    if (MyData* hub = MyData::myInstance.Get()) {
        hub->PushToAmazon();
    } else {
        engine::Log::Error(fmt::format("The {} run was stored but not uploaded: there is no upload hub (MyData).", name));
    }
}

}  // namespace game
