/*
 * Builds the identifier digit by digit from random draws, overriding the two digits that mark
 * version and variant.
 */
#include "framework/identity/Guid.h"

#include "engine/core/Engine.h"

namespace framework {

std::string NewGuid() {
    constexpr const char* HEX = "0123456789abcdef";
    engine::RandomSource& random = engine::Engine::Current().Random();
    std::string out;
    for (int i = 0; i < 32; ++i) {
        // Hyphens before digits 8, 12, 16 and 20 give groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 12 || i == 16 || i == 20) out.push_back('-');
        int nibble = random.Range(0, 16);
        if (i == 12) nibble = 4;                    // version 4: random
        // Keeps the low two bits: a draw of 13 gives 8 | 1 = 9, so the digit is 8, 9, a or b.
        if (i == 16) nibble = 8 | (nibble & 0x3);  // the RFC 4122 variant
        out.push_back(HEX[nibble]);
    }
    return out;
}

}  // namespace framework
