/*
 * Converts text between UTF-8 and UTF-16 by way of whole code points. Input that cannot be decoded
 * never stops a conversion: each bad byte or lone surrogate turns into a replacement character and
 * the walk goes on. ParseSingleChar and Utf8FromChar are built on the two string conversions, so
 * they treat odd input in the same way.
 */
#include "game/search/saved/CharText.h"

#include <cstdint>

namespace game {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one code point at `at`, moving past it; malformed sequences give U+FFFD and move by one.
char32_t DecodeOne(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    int extra = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        point = lead & 0x07;
    } else {
        ++at;
        return REPLACEMENT;
    }
    // The last byte needed sits at `at + extra`. With 5 bytes, a three-byte sequence starting at 3
    // would need byte 5, so it is refused before the loop below reads past the end.
    if (at + extra >= text.size()) {  // the sequence is cut short
        ++at;
        return REPLACEMENT;
    }
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return REPLACEMENT;
        }
        point = (point << 6) | (next & 0x3F);
    }
    // Indexed by the number of continuation bytes, this refuses characters written longer than
    // necessary. C0 80 decodes to 0, below 0x80, so it is malformed; the 80 left over is then
    // malformed too, giving two replacements.
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
    if (point < MIN_FOR_LENGTH[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return REPLACEMENT;
    }
    at += extra + 1;
    return point;
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const char32_t point = DecodeOne(text, at);
        if (point >= 0x10000) {
            // U+1F600 leaves 0xF600 here, whose upper ten bits give D83D and lower ten bits DE00.
            const char32_t offset = point - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(point));
        }
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bounds test comes before text[i + 1] is read, so a high surrogate at the very end
        // falls through to the lone-surrogate case.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, REPLACEMENT);  // a lone surrogate has no UTF-8 form
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string Utf8FromChar(char16_t character) { return Utf8FromUtf16(std::u16string_view(&character, 1)); }

// Counts 16-bit units, so an emoji stored as a surrogate pair gives nothing, while a single
// malformed byte gives U+FFFD.
std::optional<char16_t> ParseSingleChar(std::string_view text) {
    const std::u16string units = Utf16FromUtf8(text);
    if (units.size() != 1) return std::nullopt;
    return units.front();
}

}  // namespace game
