/*
 * Checks how single values are percent-encoded and how name and value pairs are joined into a
 * query string.
 */
#include "engine/web/UrlEncoding.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(UrlEncoding, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // A character outside ASCII gives one escape per UTF-8 byte, in upper-case hex: ë is C3 AB. A
    // space becomes %20, not a plus.
    const Case cases[] = {
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"Sam_the-1st.~", "Sam_the-1st.~"},
        {"", ""},
        {"50%+?/#", "50%25%2B%3F%2F%23"},
        {"Zoë", "Zo%C3%AB"},
        {"🙂", "%F0%9F%99%82"},
        {"line\nbreak", "line%0Abreak"},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeQueryValue(c.text), c.encoded) << c.text;
}

TEST(UrlEncoding, BuildsAQueryInTheOrderGiven) {
    EXPECT_EQ(BuildQuery({{"method", "webpurify.live.check"}, {"api_key", "e4c09b7a"}, {"text", "a b&c=d"}}),
              "method=webpurify.live.check&api_key=e4c09b7a&text=a%20b%26c%3Dd");
}
