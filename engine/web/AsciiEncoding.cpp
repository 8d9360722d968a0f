#include "engine/web/AsciiEncoding.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of text, or 0 when it is not valid
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
std::size_t SequenceLength(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < length || lead > 0xF4 || lead == 0xC0 || lead == 0xC1) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
    }
    unsigned char second = byte(1);
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second >= 0xA0) return 0;  // UTF-16 surrogate
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second >= 0x90) return 0;  // above U+10FFFF
    return length;
}

}  // namespace

std::string EncodeAscii(std::string_view utf8) {
    std::string ascii;
    ascii.reserve(utf8.size());
    while (!utf8.empty()) {
        auto lead = static_cast<unsigned char>(utf8[0]);
        if (lead < 0x80) {
            ascii += utf8[0];
            utf8.remove_prefix(1);
            continue;
        }
        std::size_t length = SequenceLength(utf8);
        // Four bytes encode a supplementary character: two UTF-16 units, so two "?".
        ascii += length == 4 ? "??" : "?";
        utf8.remove_prefix(length == 0 ? 1 : length);
    }
    return ascii;
}

}  // namespace engine
