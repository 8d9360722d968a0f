#include "framework/base/Guid.h"

#include "engine/core/Log.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <random>

namespace framework {

namespace {

// getrandom blocks only until the kernel's pool is first seeded, at boot. Should it still fail,
// std::random_device (which reads the same pool through /dev/urandom) fills the bytes instead.
std::array<std::uint8_t, 16> EntropyBytes() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
#if defined(__wasi__)
        // WASI has no getrandom; getentropy gives up to 256 bytes from the host's random source.
        const ssize_t got = ::getentropy(bytes.data() + filled, bytes.size() - filled) == 0
                                ? static_cast<ssize_t>(bytes.size() - filled)
                                : -1;
#else
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
#endif
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled < bytes.size()) {
        engine::Log::Warning("getrandom failed; a GUID is drawn from the system's random device instead.");
        std::random_device device;
        for (std::size_t i = filled; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(device());
    }
    return bytes;
}

}  // namespace

std::string NewGuid() {
    constexpr const char* HEX = "0123456789abcdef";
    std::array<std::uint8_t, 16> bytes = EntropyBytes();
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // the RFC 4122 variant
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(HEX[bytes[i] >> 4]);
        out.push_back(HEX[bytes[i] & 0x0f]);
    }
    return out;
}

}  // namespace framework
