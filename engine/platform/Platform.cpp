#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <cstdint>

namespace engine {

namespace {
// FNV-1a over the machine id with an app-specific salt, so the raw machine id is never stored or sent.
std::string HashedId(const std::string& machineId) {
    std::string out;
    for (std::uint64_t salt : {0x6d696e646c616231ull, 0x6d696e646c616232ull}) {
        std::uint64_t hash = 14695981039346656037ull ^ salt;
        for (unsigned char c : machineId) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        out += fmt::format("{:016x}", hash);
    }
    return out;
}

// The hashed machine id, read once for each engine.
struct HashedMachineId {
    std::string id;
};
}  // namespace

Platform& Platform::Of(const Engine& engine) {
    Platform* chosen = engine.Options().platform;
    return chosen ? *chosen : Native();
}

Platform& Platform::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? Of(*engine) : Native();
}

std::string Platform::DeviceUniqueIdentifier(Engine& engine) {
    if (!engine.App().DeviceIdOverride().empty()) return engine.App().DeviceIdOverride();
    std::string& id = engine.Parts().Get<HashedMachineId>().id;
    if (id.empty()) id = HashedId(Of(engine).MachineId());
    return id;
}

}  // namespace engine
