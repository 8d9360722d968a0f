// Web requests against a real HTTP server on 127.0.0.1: what arrives there, what the request
// reports back, and how requests behave while the frame loop polls them.
#include "engine/web/WebClient.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SelfSignedCertificate.h"
#include "tests/support/SilentServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Holds the server's handler until the test lets it answer.
class Gate {
public:
    // Lets the waiting handlers answer, for the rest of the test: nothing sets the flag back, so a
    // request to the gated route after this is answered at once. The flag is set under the mutex
    // so that a handler between its check and its sleep cannot miss the wake-up.
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    // Blocks the calling server thread until Open. The predicate covers a gate opened before the
    // wait starts and spurious wake-ups. The 10 s limit keeps a test that never opens the gate
    // from hanging; after it the handler simply goes on and answers.
    void Wait() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, 10s, [this] { return open; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
};

// Plays the frame loop: one Poll and a 1 ms sleep per round, for at most about 10 s. A condition
// that already holds returns true without polling. It is evaluated once more at the end, so a
// result brought by the very last Poll still counts.
bool PollUntil(WebClient& client, const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

bool PollUntilDone(WebClient& client, const WebRequest& request) {
    return PollUntil(client, [&] { return request.IsDone(); });
}

class WebClientTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture, so the gate starts closed and the list of received
    // requests starts empty. Routes are registered before Start, so no request can arrive ahead of
    // its handler.
    void SetUp() override {
        server.Get("/services/rest/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<?xml version=\"1.0\"?><rsp stat=\"ok\"><found>0</found></rsp>", "text/xml");
        });
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "application/octet-stream");
        });
        // The pattern captures only digits, which stoi turns into the status: "/status/404"
        // answers with status 404 and a JSON body containing "body of 404".
        server.Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("{\"success\":false,\"error\":\"body of " + std::string(request.matches[1]) + "\"}",
                                 "application/json");
        });
        // The one handler that needs the fixture: it occupies its server thread in the gate, which
        // keeps the request in flight for as long as a test wants.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            gate.Wait();
            response.set_content("late", "text/plain");
        });
        server.Get("/old", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/new"); });
        server.Get("/new", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("moved here", "text/plain");
        });
        server.Start();
    }
    // Lets blocked handlers finish so that the server can stop.
    void TearDown() override { gate.Open(); }

    support::LocalHttpServer server;
    Gate gate;
    // Declared last and therefore destroyed first, while the server it talks to still exists.
    WebClient client;
};

TEST_F(WebClientTest, GetSendsTheQueryAndHeadersAndReturnsTheBody) {
    // The escapes stand for a space, "&" and "=". They must travel as written: if the client
    // decoded them first, the server would split at the "&" and see text as "a b" plus a separate
    // parameter c.
    auto request = client.Get(server.Url("/services/rest/?method=webpurify.live.check&text=a%20b%26c%3Dd"),
                              {{"X-Trace", "frame-7"}});
    ASSERT_TRUE(PollUntilDone(client, *request));

    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->ResponseText(), "<?xml version=\"1.0\"?><rsp stat=\"ok\"><found>0</found></rsp>");
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].params.find("text")->second, "a b&c=d");
    EXPECT_EQ(received[0].params.find("method")->second, "webpurify.live.check");
    EXPECT_EQ(received[0].Header("X-Trace"), "frame-7");
    // The test still holds the request here, so the count covers unfinished transfers, not living
    // request objects.
    EXPECT_EQ(client.InFlightCount(), 0u);
}

TEST_F(WebClientTest, PostSendsTheBodyBytesAndHeadersAsGiven) {
    // The \x escapes are multi-byte UTF-8 sequences, so a client that re-encoded the text or
    // counted characters instead of bytes would fail the comparisons below.
    std::string body = "{\"playerID\":\"temp\",\"gameID\":\"G7\",\"classID\":\"Gr\xc3\xbc\xc3\x9f\"}";
    body += std::string(2 << 20, 'x');  // large enough that libcurl would otherwise wait for "100 Continue"
    auto request = client.Post(server.Url("/echo"), body,
                               {{"Content-Type", "application/json"}, {"x-api-key", "test-api-key"}});
    ASSERT_TRUE(PollUntilDone(client, *request));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->ResponseText(), body);
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, body);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("x-api-key"), "test-api-key");
    EXPECT_FALSE(received[0].HasHeader("Expect"));
}

// For a POST libcurl adds a form content type by itself when none is given. The client has to
// suppress that, because the server would otherwise be told that any untyped body is form data.
TEST_F(WebClientTest, APostWithoutContentTypeIsNotLabelledAsAForm) {
    auto request = client.Post(server.Url("/echo"), "a=1");
    ASSERT_TRUE(PollUntilDone(client, *request));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(server.Requests()[0].HasHeader("Content-Type"));
    EXPECT_EQ(server.Requests()[0].body, "a=1");
}

// An HTTP error is a finished request with a full answer: Succeeded is false, yet code and body
// stay readable, so callers can still evaluate an error document sent by the service.
TEST_F(WebClientTest, AnErrorStatusGivesItsStatusLineAndKeepsTheBody) {
    struct Case {
        int code;
        const char* error;
    };
    const Case cases[] = {{404, "HTTP/1.1 404 Not Found"},
                          {502, "HTTP/1.1 502 Bad Gateway"},
                          {500, "HTTP/1.1 500 Internal Server Error"},
                          {403, "HTTP/1.1 403 Forbidden"},
                          {429, "HTTP/1.1 429 Too Many Requests"},
                          {599, "HTTP/1.1 599 Unknown Error"}};
    for (const Case& status : cases) {
        // Names the status in a failure message, since all cases share the same assertion lines. A
        // failing ASSERT leaves the whole test, so later cases are then not run.
        SCOPED_TRACE(status.code);
        auto request = client.Get(server.Url("/status/" + std::to_string(status.code)));
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Error(), status.error);
        EXPECT_EQ(request->ResponseCode(), status.code);
        EXPECT_EQ(request->ResponseText(), "{\"success\":false,\"error\":\"body of " + std::to_string(status.code) + "\"}");
    }
}

// No HTTP answer exists in these cases, so the response code has to be 0. Each address or header
// carries the word SECRET, which makes any leak of request data into the error text detectable.
TEST_F(WebClientTest, TransportFailuresGiveFixedTextsWithoutTheAddress) {
    struct Case {
        const char* name;
        WebRequestParams params;
        const char* error;
    };
    auto params = [](std::string url, std::chrono::milliseconds timeout = 0ms, std::vector<WebHeader> headers = {}) {
        WebRequestParams result;
        result.url = std::move(url);
        result.timeout = timeout;
        result.headers = std::move(headers);
        return result;
    };
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(support::ClosedLocalPort()) + "/key/SECRET";
    // The top-level domain .invalid is reserved and never resolves. The time-out case waits 200
    // ms, far less than the gate's 10 s, so the held handler cannot answer first.
    const Case cases[] = {
        {"closed port", params(closedPort), "Cannot connect to destination host"},
        {"unknown host", params("http://class-register.mindlab.invalid/key/SECRET"), "Cannot resolve destination host"},
        {"time-out set by the caller", params(server.Url("/slow?key=SECRET"), 200ms), "Request timeout"},
        {"not a web address", params("file:///etc/passwd?key=SECRET"), "Malformed URL"},
        {"header with a line break", params(server.Url("/new?key=SECRET"), 0ms, {{"X-Key", "SECRET\r\nHost: elsewhere"}}),
         "Invalid request header"},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.name);
        auto request = client.Send(failure.params);
        // Even a request that cannot be sent comes back as an object and reports its failure
        // through Error, so callers need only one path for all outcomes.
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_EQ(request->Error(), failure.error);
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_EQ(request->Error().find("SECRET"), std::string::npos);
    }
    EXPECT_EQ(client.InFlightCount(), 0u);
}

// The default is only read, not waited for: 30 s would outlast the 10 s limit of PollUntil. The
// shorter time is set before the two requests are made and has to apply to both Get and Post.
TEST_F(WebClientTest, GetAndPostTimeOutAfterThirtySecondsUnlessTheClientIsToldOtherwise) {
    EXPECT_EQ(client.RequestTimeout(), 30s);
    client.SetRequestTimeout(200ms);
    support::SilentServer silent;
    auto get = client.Get(silent.Url("/slow"));
    auto post = client.Post(silent.Url("/slow"), "{}");
    ASSERT_TRUE(PollUntilDone(client, *get));
    ASSERT_TRUE(PollUntilDone(client, *post));
    EXPECT_EQ(get->Error(), "Request timeout");
    EXPECT_EQ(post->Error(), "Request timeout");
}

TEST_F(WebClientTest, CompletionIsSeenInTheFrameWhereItArrives) {
    auto slow = client.Get(server.Url("/slow"));
    auto fast = client.Get(server.Url("/new"));
    // No Poll has run yet, so neither request may be done, however quickly the server answers.
    EXPECT_FALSE(slow->IsDone());
    EXPECT_FALSE(fast->IsDone());

    ASSERT_TRUE(PollUntilDone(client, *fast));
    // Makes sure the slow request has reached its handler. Otherwise the frames below might only
    // watch a connection still being set up.
    ASSERT_TRUE(server.WaitForRequests(2));
    for (int frame = 0; frame < 20; ++frame) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(slow->IsDone());
    // Only the slow request is counted; the finished one has left although the test still holds
    // it.
    EXPECT_EQ(client.InFlightCount(), 1u);

    gate.Open();
    ASSERT_TRUE(PollUntilDone(client, *slow));
    EXPECT_EQ(slow->ResponseText(), "late");
    EXPECT_EQ(fast->ResponseText(), "moved here");
}

TEST_F(WebClientTest, ARequestDroppedMidFlightLeavesTheClientCleanly) {
    auto dropped = client.Get(server.Url("/slow"));
    // The gate is closed, so the server has the request but no answer has gone out: the drop hits
    // a transfer that is truly under way.
    ASSERT_TRUE(PollUntil(client, [&] { return server.Requests().size() == 1; }));
    // Giving up the caller's reference cancels the transfer. The count must fall at once, before
    // another Poll.
    dropped.reset();
    EXPECT_EQ(client.InFlightCount(), 0u);
    for (int frame = 0; frame < 5; ++frame) client.Poll();
    gate.Open();

    // The same client must still work after the cancelled transfer, and must deliver this answer
    // rather than the "late" one.
    auto next = client.Get(server.Url("/new"));
    ASSERT_TRUE(PollUntilDone(client, *next));
    EXPECT_EQ(next->ResponseText(), "moved here");
}

TEST_F(WebClientTest, ARequestThatOutlivesItsClientEndsAsAborted) {
    std::shared_ptr<WebRequest> request;
    {
        // A client of its own, because the fixture's client lives until after the test body.
        WebClient shortLived;
        request = shortLived.Get(server.Url("/slow"));
        shortLived.Poll();
    }
    // Nobody polls any more at this point, so the client's destructor itself has to bring the open
    // request to its end.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Request aborted");
}

TEST_F(WebClientTest, RedirectsAreFollowed) {
    auto request = client.Get(server.Url("/old"));
    ASSERT_TRUE(PollUntilDone(client, *request));
    // The code belongs to the last answer of the chain, not to the redirect that came first.
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->ResponseText(), "moved here");
}

// Both requests go to the same server and differ only in the CA bundle. The second one succeeding
// shows that the server works, so the first one's failure comes from verification.
TEST(WebClientTls, CertificatesAreVerified) {
    support::SelfSignedCertificate certificate;
    ASSERT_TRUE(certificate.IsValid()) << "the openssl tool could not make a test certificate";
    support::LocalHttpServer server(certificate.CertificatePath(), certificate.KeyPath());
    server.Get("/game-data", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("stored", "text/plain");
    });
    server.Start();
    WebClient client;

    auto untrusted = client.Get(server.Url("/game-data"));
    WebRequestParams trustedParams;
    trustedParams.url = server.Url("/game-data");
    // A self-signed certificate is its own issuer, so the certificate file itself serves as the
    // bundle that vouches for it.
    trustedParams.caBundlePath = certificate.CertificatePath();
    auto trusted = client.Send(trustedParams);
    ASSERT_TRUE(PollUntilDone(client, *untrusted));
    ASSERT_TRUE(PollUntilDone(client, *trusted));

    EXPECT_EQ(untrusted->Error(), "Unable to complete SSL connection");
    EXPECT_TRUE(trusted->Succeeded()) << trusted->Error();
    EXPECT_EQ(trusted->ResponseText(), "stored");
}

}  // namespace
