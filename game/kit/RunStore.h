// The end of a run, the same for every experiment: the run record replaces the last one in the
// results history, the experiment's history entry is filled and added (so the run is on the
// device before anything is sent), then the upload hub posts both envelopes. An experiment gives
// only what is its own: the run record, its history entry and add, and the entry's fields.
#pragma once

#include "engine/serial/EngineJson.h"
#include "game/results/PersistentData.h"
#include "wire/ExperimentData.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class RunStore {
public:
    // Every trial record as its engine JSON, in the order of the list.
    template <class Trial>
    static std::vector<std::string> TrialsAsJson(const std::vector<Trial>& records) {
        std::vector<std::string> trials;
        trials.reserve(records.size());
        for (const Trial& record : records) trials.push_back(engine::serial::EngineJson::Write(record));
        return trials;
    }

    // Stores the run of the experiment called `name` (for the log lines): `fill` sets the
    // entry's fields after its playerID, just before `add` puts it into the history. Returns
    // whether the run was stored; a run without a history or without trials is not.
    template <class Entry, class Fill>
    static bool StoreRun(std::string_view name, ExperimentData run, Entry PersistentData::*entry,
                         void (PersistentData::*add)(), Fill&& fill) {
        PersistentData* history = HistoryFor(name, run);
        if (!history) return false;
        history->experimentPushData = std::move(run);
        Entry& current = history->*entry;
        current.playerID = history->CheckID();
        fill(current);
        (history->*add)();
        Upload(name);
        return true;
    }

private:
    // The results history, or null with the reason logged when the run cannot be stored.
    static PersistentData* HistoryFor(std::string_view name, const ExperimentData& run);
    static void Upload(std::string_view name);
};

}  // namespace game
