// What every part of a running server reaches: its settings, its store and its language filter.
// The parts hold references; the server owns all three for as long as it runs.
#pragma once

#include "server/app/ServerSettings.h"
#include "server/filter/LanguageFilter.h"
#include "server/store/ClassStore.h"

#include <chrono>
#include <cstdint>

namespace server {

struct ServerContext {
    const ServerSettings& settings;
    ClassStore& store;
    const LanguageFilter& filter;

    // UTC seconds since 1970: the times the store keeps.
    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace server
