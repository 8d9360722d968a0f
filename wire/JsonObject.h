// Base of the records that are sent as JSON: ReturnJSON gives the record's engine JSON (its fields
// in declaration order, compact).
#pragma once

#include "engine/serial/EngineJson.h"

#include <string>

namespace framework {

template <class Derived>
struct JsonObject {
    std::string ReturnJSON() const { return engine::serial::EngineJson::Write(static_cast<const Derived&>(*this)); }
};

}  // namespace framework
