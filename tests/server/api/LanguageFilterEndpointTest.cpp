/*
 * Starts a server, adds one teacher word to its store and sends a table of live-check requests
 * over HTTP. For each it compares the status, the content type and the whole XML body, so one
 * changed byte in an answer fails the test. The rows run from texts that are checked and counted
 * to requests refused for their key, method or text.
 */
#include "tests/server/RunningServer.h"

#include <gtest/gtest.h>

namespace {

std::string Answer(int found) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsp stat=\"ok\"><method>webpurify.live.check</method>"
           "<format>rest</format><lang>en</lang><found>" +
           std::to_string(found) + "</found></rsp>";
}

// The message goes into the attribute as it stands, so an expected message must hold no quote,
// ampersand or angle bracket.
std::string Failure(int code, const std::string& message) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsp stat=\"fail\"><err code=\"" + std::to_string(code) +
           "\" msg=\"" + message + "\"/></rsp>";
}

TEST(LanguageFilterEndpointTest, TheLiveCheckCountsFlaggedWordsInItsXmlAnswer) {
    support::RunningServer server;
    ASSERT_TRUE(server.Store().AddFilterWord("Toad").Ok());
    const std::string key = support::FILTER_KEY;
    // Ends in an open text parameter, so a row adds only its URL-encoded text: b%40%24tard arrives
    // as b@$tard. Used alone it sends an empty text, which counts 0, while a missing parameter is
    // error 102.
    const std::string base = "/services/rest/?method=webpurify.live.check&api_key=" + key + "&text=";
    struct Case {
        const char* what;
        std::string query;
        int status;
        std::string answer;
    } cases[] = {
        {"a clean nickname", base + "sam", 200, Answer(0)},
        {"a clean word holding a listed one", base + "Scunthorpe", 200, Answer(0)},
        {"a listed word", base + "shit", 200, Answer(1)},
        {"in capitals, with swapped letters", base + "5H1T", 200, Answer(1)},
        {"with @ and $", base + "b%40%24tard", 200, Answer(1)},
        {"two listed words among others", base + "big%20shit%20and%20crap", 200, Answer(2)},
        {"a word a teacher added", base + "toad", 200, Answer(1)},
        {"an empty text", base, 200, Answer(0)},
        {"a wrong key", "/services/rest/?method=webpurify.live.check&api_key=00000000000000000000000000000000&text=sam",
         401, Failure(100, "Invalid API Key")},
        {"no key", "/services/rest/?method=webpurify.live.check&text=sam", 401, Failure(100, "Invalid API Key")},
        {"another method", "/services/rest/?method=webpurify.live.replace&api_key=" + key + "&text=sam", 400,
         Failure(101, "Unknown method: the method is webpurify.live.check")},
        {"no text", "/services/rest/?method=webpurify.live.check&api_key=" + key, 400, Failure(102, "Missing text")},
    };
    for (const Case& c : cases) {
        auto result = server.Client().Get(c.query.c_str());
        // A request that got no answer has no status or body to read, so the test ends here.
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        EXPECT_EQ(result->body, c.answer) << c.what;
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/xml") << c.what;
    }
}

}  // namespace
