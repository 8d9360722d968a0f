// The exact bytes a request puts on the wire, read by a server that parses nothing away.
#include "engine/web/WebClient.h"
#include "tests/support/RawHttpCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Polls the client about once a millisecond until the request is done or ten seconds have passed,
// then gives back the raw text of the newest captured request. The params are taken by value, so a
// caller can still compare against its own copy afterwards.
std::string SendAndCapture(WebClient& client, support::RawHttpCapture& capture, WebRequestParams params) {
    auto request = client.Send(std::move(params));
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->ResponseText(), "ok");
    return capture.Requests().empty() ? "" : capture.Requests().back();
}

// Zero-based position of the first line equal to the whole text, or -1. A header with a different
// value therefore counts as missing.
std::ptrdiff_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : found - lines.begin();
}

// rfind with position 0 can match only at the start of a line, so a name that turns up inside
// another header's value does not count.
bool HasHeaderNamed(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

TEST(WebRequestBytes, APostCarriesItsHeadersInTheOrderGivenAndTheBodyUnchanged) {
    support::RawHttpCapture capture;
    WebClient client;
    WebRequestParams params;
    params.method = WebMethod::Post;
    params.url = capture.Url("/dev/class/register");
    params.body = "{\"playerID\":\"temp\",\"gameID\":\"\",\"classID\":\"AB?\"}";
    params.headers = {{"Content-Type", "application/json"}, {"x-api-key", "KEY40"}, {"X-Empty", ""}};
    std::string raw = SendAndCapture(client, capture, params);

    EXPECT_EQ(raw.rfind("POST /dev/class/register HTTP/1.1\r\n", 0), 0u) << raw;
    auto lines = support::RawHttpCapture::HeaderLines(raw);
    auto contentType = IndexOf(lines, "Content-Type: application/json");
    auto apiKey = IndexOf(lines, "x-api-key: KEY40");
    // An empty value leaves just the name and colon, with no space after it.
    auto empty = IndexOf(lines, "X-Empty:");
    // This check anchors the two below. A missing first header would be -1 and still compare as
    // less; with it at 0 or more, a missing later header (-1) fails its own comparison.
    ASSERT_GE(contentType, 0) << raw;
    EXPECT_LT(contentType, apiKey);
    EXPECT_LT(apiKey, empty);
    EXPECT_FALSE(HasHeaderNamed(lines, "Expect"));
    EXPECT_EQ(support::RawHttpCapture::Body(raw), params.body);
}

TEST(WebRequestBytes, AGetSendsNoBodyAndNoContentType) {
    support::RawHttpCapture capture;
    WebClient client;
    WebRequestParams params;
    // No method is set, so this also pins GET as the default. The %20 must arrive as written,
    // neither decoded nor escaped again.
    params.url = capture.Url("/services/rest/?method=webpurify.live.check&text=a%20b");
    std::string raw = SendAndCapture(client, capture, params);

    EXPECT_EQ(raw.rfind("GET /services/rest/?method=webpurify.live.check&text=a%20b HTTP/1.1\r\n", 0), 0u) << raw;
    auto lines = support::RawHttpCapture::HeaderLines(raw);
    EXPECT_FALSE(HasHeaderNamed(lines, "Content-Type"));
    EXPECT_FALSE(HasHeaderNamed(lines, "Content-Length"));
    EXPECT_EQ(support::RawHttpCapture::Body(raw), "");
}

// Only the app's own headers and those HTTP needs: libcurl's "Accept: */*" is not sent.
TEST(WebRequestBytes, NoHeaderGoesOutThatTheAppDidNotSet) {
    support::RawHttpCapture capture;
    WebClient client;
    auto headerNames = [&](WebRequestParams params) {
        std::vector<std::string> names;
        for (const std::string& line : support::RawHttpCapture::HeaderLines(SendAndCapture(client, capture, params))) {
            names.push_back(line.substr(0, line.find(':')));
        }
        return names;
    };
    WebRequestParams post;
    post.method = WebMethod::Post;
    post.url = capture.Url("/game-data");
    post.body = "{}";
    post.headers = {{"Content-Type", "application/json"}, {"x-api-key", "KEY40"}};
    // Comparing whole vectors fixes the order and the count, so one extra header fails the test.
    EXPECT_EQ(headerNames(post), (std::vector<std::string>{"Host", "Content-Type", "x-api-key", "Content-Length"}));

    WebRequestParams get;
    get.url = capture.Url("/services/rest/");
    EXPECT_EQ(headerNames(get), (std::vector<std::string>{"Host"}));

    get.headers = {{"Accept", "text/xml"}};
    EXPECT_EQ(headerNames(get), (std::vector<std::string>{"Host", "Accept"}));
}

}  // namespace
