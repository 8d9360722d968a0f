/*
 * Writes the result's engine JSON, keeping the serializer out of the header.
 */
#include "wire/IAFinalResult.h"

#include "engine/serial/EngineJson.h"

namespace game {

std::string IAFinalResult::ReturnJSON() const { return engine::serial::EngineJson::Write(*this); }

}  // namespace game
