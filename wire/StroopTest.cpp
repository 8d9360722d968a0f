/*
 * Writes the answer's engine JSON, keeping the serializer out of the header.
 */
#include "wire/StroopTest.h"

#include "engine/serial/EngineJson.h"

namespace game {

std::string StroopTest::ReturnJSON() const { return engine::serial::EngineJson::Write(*this); }

}  // namespace game
