/*
 * Turns strings and numbers into JSON text appended to the caller's string. AppendString copies
 * runs of plain ASCII in one go and stops only at a byte that needs an escape or begins a
 * non-ASCII sequence, which Utf8SequenceLength must accept before it is copied. Numbers are
 * formatted by std::to_chars in a stack buffer first; non-finite ones become null because JSON has
 * no number form for them.
 */
#include "engine/serial/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine::serial {

namespace {

constexpr char HEX[] = "0123456789abcdef";
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // Smallest code point that needs this length. E0 80 AF decodes to 0x2F, below 0x800, so it is
    // an overlong form and is refused.
    std::uint32_t min = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only begin overlong forms and 80 to BF are continuation bytes, so leads
    // start at C2; above F4 the code point would pass 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size()) {
            // Where char is signed, bytes from 0x80 up would be negative and count as control
            // characters without this cast.
            const auto c = static_cast<unsigned char>(text[run]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out.append(REPLACEMENT);
                // Skips one byte, not the whole broken sequence, since the next byte may begin
                // valid text: E2 followed by "a" gives one replacement and then "a".
                ++i;
            } else {
                out.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            out.append("\\u00");
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0xF]);
        }
        ++i;
    }
    out.push_back('"');
}

void JsonText::AppendShortest(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    char buffer[32];
    // Formatted as float, not widened: 0.1f gives 0.1, while the same value as a double would give
    // 0.10000000149011612.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void JsonText::AppendShortest(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    // The longest shortest form of a double takes 24 characters (sign, 17 digits, point, e-308),
    // so it fits.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void JsonText::AppendGeneral(std::string& out, double value, int digits) {
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    // Negative zero prints as "0": the sign carries no meaning for a measured value.
    if (value == 0) value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    // to_chars writes "1e-05"; the general form spells the exponent with a capital E.
    for (char* c = buffer; c != result.ptr; ++c) {
        if (*c == 'e') *c = 'E';
    }
    out.append(buffer, result.ptr);
}

void JsonText::AppendInteger(std::string& out, long long value) {
    // A 64-bit value needs at most 20 characters, sign included, so to_chars has room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void JsonText::AppendUnsigned(std::string& out, unsigned long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace engine::serial
