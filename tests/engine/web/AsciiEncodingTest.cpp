/*
 * Runs EncodeAscii over a table of well-formed and malformed UTF-8 strings and compares the
 * results, control characters included.
 */
#include "engine/web/AsciiEncoding.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AsciiEncoding, ReplacesEachUtf16UnitOutsideAsciiWithAQuestionMark) {
    struct Case {
        const char* name;
        std::string text;
        std::string ascii;
    };
    // Malformed input gives one question mark per byte, so the encoded surrogate gives three where
    // a valid three-byte character gives one. The explicit length 3 keeps the NUL in the string.
    const Case cases[] = {
        {"plain JSON stays", "{\"classID\":\"ABC123\"}", "{\"classID\":\"ABC123\"}"},
        {"two-byte letter", "Gr\xc3\xbc\xc3\x9f", "Gr??"},
        {"three-byte character", "\xe6\x97\xa5" "A", "?A"},
        {"outside the BMP is two units", "a\xf0\x9f\x99\x82" "b", "a??b"},
        {"highest code point", "\xf4\x8f\xbf\xbf", "??"},
        {"control characters stay", std::string("\t\x7f\0", 3), std::string("\t\x7f\0", 3)},
        {"stray continuation byte", "a\x80z", "a?z"},
        {"truncated sequence", "a\xe6\x97", "a??"},
        {"encoded surrogate", "\xed\xa0\x80", "???"},
        {"overlong slash", "\xc0\xaf", "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeAscii(c.text), c.ascii) << c.name;
}
