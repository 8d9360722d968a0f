/*
 * Writes the trial's engine JSON, keeping the serializer out of the header.
 */
#include "wire/Test.h"

#include "engine/serial/EngineJson.h"

namespace game {

std::string Test::ReturnJSON() const { return engine::serial::EngineJson::Write(*this); }

}  // namespace game
