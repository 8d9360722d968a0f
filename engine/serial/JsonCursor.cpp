/*
 * Walks JSON text from front to back with one offset, checking the grammar and handing out a token
 * at a time. A caller asks Peek for the kind of the next value and calls the matching read, or
 * steps through a container with NextMember or NextElement until they give false. That false means
 * either the end of the container or a fault, and the failed flag tells the two apart. The token
 * reads do not test the flag themselves, so a caller has to stop at the first fault.
 */
#include "engine/serial/JsonCursor.h"

#include "engine/serial/FloatChars.h"

#include <charconv>
#include <vector>

namespace engine::serial {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes a code point as one to four bytes: 0x20AC gives E2 82 AC. Surrogates are not checked
// here, so the caller has to combine or refuse them first.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Whether a number is too large for a double. Such a number fits the grammar, but no reader can
// hold it, and common parsers refuse it: so does this one. Numbers that merely lose precision or
// underflow to zero are accepted.
bool Overflows(std::string_view literal) {
    double value = 0;
    const auto result = FromChars(literal.data(), literal.data() + literal.size(), value);
    if (result.ec != std::errc::result_out_of_range) return false;
    // Out of range either way: tell overflow from underflow by the decimal exponent.
    const std::size_t e = literal.find_first_of("eE");
    const std::string_view mantissa = literal.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = literal.substr(e + 1);
        const bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        // The cap keeps an exponent of any length from overflowing the integer. ReadNumber has
        // already checked that only digits are left here.
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    const std::size_t point = mantissa.find('.');
    const std::size_t first = mantissa.find_first_of("123456789");
    // A mantissa of zeros is zero whatever its exponent, so it cannot overflow.
    if (first == std::string_view::npos) return false;
    const long long integerDigits = static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    // The power of ten of the first nonzero digit, leaving out the exponent: 0 for "1", 2 for
    // "123.4", and -3 for "0.001" (1 - 4 - 0). A minus sign moves both indexes by one and cancels
    // out. "1e400" then sums to 400, an overflow, and "1e-400" to -400, an underflow.
    const long long position = integerDigits - static_cast<long long>(first) - (point != std::string_view::npos && first > point ? 0 : 1);
    return position + exponent > 0;
}

}  // namespace

bool JsonCursor::Fail() {
    failed = true;
    return false;
}

void JsonCursor::SkipWhitespace() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t')) ++pos;
}

// Judges by the first character alone: "txt" counts as a Boolean here and is refused once
// ReadBoolean compares the whole word. After a failure it keeps giving Invalid, which stops
// callers that dispatch on the kind.
JsonKind JsonCursor::Peek() {
    SkipWhitespace();
    if (failed) return JsonKind::Invalid;
    if (pos >= text.size()) return JsonKind::End;
    const char c = text[pos];
    if (c == '{') return JsonKind::Object;
    if (c == '[') return JsonKind::Array;
    if (c == '"') return JsonKind::String;
    if (c == 't' || c == 'f') return JsonKind::Boolean;
    if (c == 'n') return JsonKind::Null;
    if (c == '-' || IsDigit(c)) return JsonKind::Number;
    return JsonKind::Invalid;
}

bool JsonCursor::AtEnd() {
    SkipWhitespace();
    return pos >= text.size();
}

bool JsonCursor::Literal(std::string_view word) {
    // Near the end of the text substr gives a shorter piece, which simply does not match. What
    // follows the word is left to the next read, so "nullx" passes here and the x is refused
    // later.
    if (text.substr(pos, word.size()) != word) return Fail();
    pos += word.size();
    return true;
}

bool JsonCursor::ReadNull() {
    SkipWhitespace();
    return Literal("null");
}

bool JsonCursor::ReadBoolean(bool& value) {
    SkipWhitespace();
    if (pos < text.size() && text[pos] == 't') {
        value = true;
        return Literal("true");
    }
    value = false;
    return Literal("false");
}

bool JsonCursor::ReadNumber(std::string_view& literal) {
    SkipWhitespace();
    const std::size_t start = pos;
    const auto digits = [this] {
        const std::size_t from = pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
        return pos > from;
    };
    if (pos < text.size() && text[pos] == '-') ++pos;
    // A leading zero stands alone: of "012" only the 0 is taken, and the rest is refused by
    // whatever expects a comma, an end or a closing bracket next.
    if (pos < text.size() && text[pos] == '0') {
        ++pos;
    } else if (!digits()) {
        return Fail();
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (!digits()) return Fail();
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        if (!digits()) return Fail();
    }
    literal = text.substr(start, pos - start);
    // The largest double has 309 integer digits, so a literal of up to 300 characters without an
    // exponent cannot overflow. Skipping the conversion for those keeps common numbers cheap.
    if ((literal.size() > 300 || literal.find_first_of("eE") != std::string_view::npos) && Overflows(literal)) {
        return Fail();
    }
    return true;
}

bool JsonCursor::HexQuad(std::uint32_t& code) {
    if (pos + 4 > text.size()) return Fail();
    code = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text[pos++];
        code <<= 4;
        if (IsDigit(c)) {
            code |= static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            code |= static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            code |= static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return Fail();
        }
    }
    return true;
}

// Copies one multi-byte UTF-8 sequence, refusing bytes that are not one.
bool JsonCursor::CopyUtf8(std::string& out) {
    const auto byte = [this](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    std::uint32_t min = 0, code = 0;
    // Leads C0 and C1 could only start overlong forms, and those above F4 would pass 0x10FFFF. A
    // stray continuation byte (80 to BF) falls through to the failure as well.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return Fail();
    }
    if (pos + length > text.size()) return Fail();
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(pos + k) & 0xC0) != 0x80) return Fail();
        code = (code << 6) | (byte(pos + k) & 0x3F);
    }
    // The lead byte alone does not rule everything out: E0 80 80 decodes to 0, below the minimum
    // of 0x800 for three bytes, and ED A0 80 decodes to the surrogate 0xD800.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Fail();
    out.append(text.data() + pos, length);
    pos += length;
    return true;
}

// Appends the decoded string to `out` without clearing it, and leaves the offset just past the
// closing quote. NextMember relies on that position to find the raw text of a key.
bool JsonCursor::StringInto(std::string& out) {
    SkipWhitespace();
    if (pos >= text.size() || text[pos] != '"') return Fail();
    ++pos;
    for (;;) {
        const std::size_t run = pos;
        // Plain ASCII is copied as one run; the loop stops at a quote, a backslash, a control
        // character or a multi-byte sequence, each handled below.
        while (pos < text.size()) {
            const auto c = static_cast<unsigned char>(text[pos]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++pos;
        }
        out.append(text.data() + run, pos - run);
        if (pos >= text.size()) return Fail();
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c < 0x20) return Fail();
        if (c >= 0x80) {
            if (!CopyUtf8(out)) return false;
            continue;
        }
        ++pos;  // the backslash
        if (pos >= text.size()) return Fail();
        const char escape = text[pos++];
        switch (escape) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
            std::uint32_t code = 0;
            if (!HexQuad(code)) return false;
            if (code >= 0xDC00 && code <= 0xDFFF) return Fail();
            if (code >= 0xD800 && code <= 0xDBFF) {
                std::uint32_t low = 0;
                if (text.substr(pos, 2) != "\\u") return Fail();
                pos += 2;
                if (!HexQuad(low)) return false;
                if (low < 0xDC00 || low > 0xDFFF) return Fail();
                // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. A high half without a low one after it, or a low half on its own, has
                // been refused by now.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, code);
            break;
        }
        default: return Fail();
        }
    }
}

bool JsonCursor::ReadString(std::string& value) {
    value.clear();
    return StringInto(value);
}

bool JsonCursor::BeginObject() {
    SkipWhitespace();
    if (pos >= text.size() || text[pos] != '{') return Fail();
    ++pos;
    firstInContainer = true;
    return true;
}

// Leaves the offset after the colon, at the member's value. The key may point into keyBuffer,
// which the next call overwrites, also one for a nested object, so it must be used before the
// value is read.
bool JsonCursor::NextMember(std::string_view& key) {
    SkipWhitespace();
    if (pos >= text.size()) return Fail();
    if (text[pos] == '}') {
        ++pos;
        // The object was a value of its container, which next expects a comma or its end.
        firstInContainer = false;
        return false;
    }
    // One flag serves all nesting levels: an inner container sets it on opening and clears it on
    // closing, and by then the outer one has already had its first entry.
    if (!firstInContainer) {
        if (text[pos] != ',') return Fail();
        ++pos;
    }
    firstInContainer = false;
    // Keys without escapes are compared in place; others are decoded into a buffer.
    SkipWhitespace();
    const std::size_t start = pos + 1;
    keyBuffer.clear();
    if (!StringInto(keyBuffer)) return false;
    const std::string_view raw = text.substr(start, pos - 1 - start);
    key = raw.size() == keyBuffer.size() ? raw : std::string_view(keyBuffer);
    SkipWhitespace();
    if (pos >= text.size() || text[pos] != ':') return Fail();
    ++pos;
    return true;
}

bool JsonCursor::BeginArray() {
    SkipWhitespace();
    if (pos >= text.size() || text[pos] != '[') return Fail();
    ++pos;
    firstInContainer = true;
    return true;
}

bool JsonCursor::NextElement() {
    SkipWhitespace();
    if (pos >= text.size()) return Fail();
    if (text[pos] == ']') {
        ++pos;
        firstInContainer = false;
        return false;
    }
    if (!firstInContainer) {
        if (text[pos] != ',') return Fail();
        ++pos;
    }
    firstInContainer = false;
    // After a comma this is true even if a bracket follows: in "[1,]" it is the read of the
    // missing element that fails.
    return true;
}

// Loops with a stack of open containers in place of recursion, so nesting costs one bit a level.
// For {"a":[1]} it pushes the object and the array, reads the 1, then finds both at their end,
// pops them and returns with the stack empty.
bool JsonCursor::SkipValue() {
    // One entry per open container: true for an object, false for an array.
    std::vector<bool> open;
    std::string scratch;
    for (;;) {
        switch (Peek()) {
        case JsonKind::Object: {
            std::string_view key;
            BeginObject();
            // A container with an entry stays open and the loop goes on to that entry's value. An
            // empty one is a finished value, like a number, and is never pushed.
            if (NextMember(key)) {
                open.push_back(true);
                continue;
            }
            if (failed) return false;
            break;
        }
        case JsonKind::Array:
            BeginArray();
            if (NextElement()) {
                open.push_back(false);
                continue;
            }
            if (failed) return false;
            break;
        case JsonKind::String:
            scratch.clear();
            if (!StringInto(scratch)) return false;
            break;
        case JsonKind::Number: {
            std::string_view literal;
            if (!ReadNumber(literal)) return false;
            break;
        }
        case JsonKind::Boolean: {
            bool value = false;
            if (!ReadBoolean(value)) return false;
            break;
        }
        case JsonKind::Null:
            if (!ReadNull()) return false;
            break;
        default: return Fail();
        }
        // A value ended: close every container that ends here, then go on with the next value.
        for (;;) {
            if (open.empty()) return true;
            std::string_view key;
            const bool more = open.back() ? NextMember(key) : NextElement();
            if (failed) return false;
            if (more) break;
            open.pop_back();
        }
    }
}

}  // namespace engine::serial
