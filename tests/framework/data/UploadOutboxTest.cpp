// The upload outbox: every upload is kept before its first try and leaves only on a 2xx answer;
// kept uploads go out again, byte for byte, after the backoff, at start-up and when the network
// comes back. Against real HTTP servers on 127.0.0.1.
#include "framework/data/AmazonUtilities.h"
#include "framework/data/DataController.h"
#include "framework/data/OutboxSender.h"
#include "framework/data/RetrySchedule.h"
#include "framework/data/UploadOutbox.h"

#include "engine/core/SceneObject.h"
#include "engine/net/NetworkReachability.h"
#include "engine/store/PreferenceStore.h"
#include "engine/testing/TestEngine.h"
#include "engine/web/WebClient.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/support/SilentServer.h"

#include <gtest/gtest.h>

namespace {

using framework::AmazonUtilities;
using framework::DataController;
using framework::RetrySchedule;
using framework::UploadOutbox;

TEST(RetrySchedule, FailuresWaitThirtySecondsDoublingToAnHourAndASuccessStartsOver) {
    RetrySchedule schedule;
    EXPECT_FALSE(schedule.Due(1e9));
    const double expected[] = {30, 60, 120, 240, 480, 960, 1920, 3600, 3600};
    double now = 0;
    for (double delay : expected) {
        schedule.Failed(now);
        EXPECT_EQ(schedule.LastDelay(), delay);
        EXPECT_FALSE(schedule.Due(now + delay - 0.5));
        EXPECT_TRUE(schedule.Due(now + delay));
        now += delay;
    }
    schedule.Succeeded();
    EXPECT_FALSE(schedule.Due(now + 1e6));
    schedule.Failed(now);
    EXPECT_EQ(schedule.LastDelay(), 30);
}

class UploadOutboxTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    fixture::Services services;
    DataController* hub = nullptr;

    void SetUp() override {
        engine::NetworkReachability::Of(test.Get()).SetOverride("local");
        test->Prefs().SetString("ClassCode", "ABC123");
        hub = &test.CreateObject("hub").AddComponent<DataController>();
        test.Step();  // the hub's first frame starts the outbox's sender
    }

    UploadOutbox Outbox() const { return UploadOutbox::Current(); }

    void Post(const std::string& url, const std::string& body, bool toast,
              std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        auto handle = hub->StartTask(AmazonUtilities::PostJSON(url, body, toast));
        ASSERT_TRUE(fixture::StepUntil(
            test, [&] { return !hub->IsTaskRunning(handle); }, timeout));
    }

    // Steps real (frame) time until the outbox is empty.
    bool StepUntilEmpty() {
        return fixture::StepUntil(
            test, [&] { return Outbox().WaitingCount() == 0; }, std::chrono::seconds(40));
    }
};

TEST_F(UploadOutboxTest, A500IsKeptAndTheSameBytesGoAgainAfterThirtySeconds) {
    services.Set(services.gameData, {500, "{}"});
    const std::string body = R"({"table":"corvel_game_data","run":"é"})";
    Post(services.Settings().GameDataUrl(), body, false);
    // The first try's lines are those of every post.
    EXPECT_TRUE(test.Logs().Contains("No Toast, Error: HTTP/1.1 500 Internal Server Error"));
    EXPECT_TRUE(test.Logs().Contains("No Toast, Failed to push Game Data to: ABC123"));
    ASSERT_EQ(Outbox().WaitingCount(), 1u);

    services.Set(services.gameData, {200, "{}"});
    const float failedAt = test->Time().RealtimeSinceStartup();
    test.StepSeconds(29.0f);
    EXPECT_EQ(services.RequestsTo("/game-data").size(), 1u) << "no try before the backoff is over";
    ASSERT_TRUE(StepUntilEmpty()) << test.Logs().Joined();
    EXPECT_GE(test->Time().RealtimeSinceStartup() - failedAt, 30.0f);
    const auto requests = services.RequestsTo("/game-data");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, body);
    EXPECT_EQ(requests[1].Header("x-api-key"), fixture::API_KEY);
    EXPECT_TRUE(test.Logs().Contains("again (try 2)")) << test.Logs().Joined();
    EXPECT_TRUE(test.Logs().Contains("delivered on try 2; 0 still waiting."));
    // No second toast: the student saw the first try's message.
    EXPECT_FALSE(test.Logs().Contains("Toast: "));
}

TEST_F(UploadOutboxTest, AServerDownForTheFirstTryGetsTheUploadOnceWhenItIsBack) {
    const std::string body = R"({"status":"JOINED","classCode":"ABC123"})";
    // The class server's port, with nothing listening on it yet.
    support::LocalHttpServer later;
    later.Post("/student-status", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    const int port = support::ClosedLocalPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/student-status";
    Post(url, body, false);
    EXPECT_TRUE(test.Logs().Contains("No Toast, Error: Cannot connect to destination host"));
    ASSERT_EQ(Outbox().WaitingCount(), 1u);

    // Still down at the first retry: the wait doubles.
    test.StepSeconds(31.0f);
    EXPECT_TRUE(test.Logs().Contains("next try in 60 s.")) << test.Logs().Joined();
    later.Start(port);
    ASSERT_TRUE(StepUntilEmpty()) << test.Logs().Joined();
    test.StepSeconds(200.0f);
    const auto arrived = later.Requests();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].body, body);
}

TEST_F(UploadOutboxTest, WhenTheNetworkComesBackWaitingUploadsGoAtOnce) {
    services.Set(services.oldGameData, {503, "{}"});
    Post(services.Settings().OldGameDataUrl(), "{\"a\":1}", true);
    EXPECT_TRUE(test.Logs().Contains("Toast: Failed to push Game Data to: "));
    services.Set(services.oldGameData, {200, "{}"});
    engine::NetworkReachability::Of(test.Get()).SetOverride("none");
    test.StepSeconds(100.0f);
    EXPECT_EQ(services.RequestsTo("/gameData/add").size(), 1u) << "no tries while offline";
    engine::NetworkReachability::Of(test.Get()).SetOverride("carrier");
    ASSERT_TRUE(fixture::StepUntil(
        test, [&] { return Outbox().WaitingCount() == 0; }, std::chrono::seconds(5)));
    EXPECT_TRUE(test.Logs().Contains("Upload outbox: the network is back; sending 1 waiting uploads."));
}

TEST_F(UploadOutboxTest, UploadsKeptByAnEarlierRunGoOutAtStartUpOldestFirst) {
    std::string error;
    ASSERT_TRUE(Outbox().Keep(services.Settings().GameDataUrl(), "{\"n\":1}", error)) << error;
    ASSERT_TRUE(Outbox().Keep(services.Settings().GameDataUrl(), "{\"n\":2}", error)) << error;
    auto& fresh = test.CreateObject("next start").AddComponent<DataController>();
    test.Step();
    ASSERT_TRUE(StepUntilEmpty());
    EXPECT_TRUE(test.Logs().Contains("Upload outbox: 2 uploads wait from an earlier run; sending them now."));
    const auto requests = services.RequestsTo("/game-data");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "{\"n\":1}");
    EXPECT_EQ(requests[1].body, "{\"n\":2}");
    (void)fresh;
}

TEST_F(UploadOutboxTest, AnUploadThatCannotBeKeptIsHeldInMemoryAndDeliveredByItsFirstTry) {
    // The outbox's folder name is taken by a file, so nothing can be written into it.
    { std::ofstream(Outbox().Folder()) << "in the way"; }
    Post(services.Settings().GameDataUrl(), "{}", false);
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error,
                                     "Upload outbox: the upload could not be kept in the data folder ("))
        << test.Logs().Joined();
    EXPECT_TRUE(test.Logs().Contains("No Toast, Pushed Game Data to: ABC123"));
    EXPECT_EQ(services.RequestsTo("/game-data").size(), 1u);
    EXPECT_EQ(Outbox().WaitingCount(), 0u);
    EXPECT_EQ(Outbox().HeldCount(), 0u);
}

TEST_F(UploadOutboxTest, AHeldUploadGoesIntoTheFolderWhenItCanAndArrivesOnceOnTheSchedule) {
    const std::filesystem::path folder = Outbox().Folder();
    { std::ofstream(folder) << "in the way"; }
    services.Set(services.oldGameData, {503, "{}"});
    const std::string body = R"({"table":"corvel_game_data","data":"held"})";
    Post(services.Settings().OldGameDataUrl(), body, true);
    // Not "kept on this device": it is in memory only.
    EXPECT_TRUE(test.Logs().Contains(std::string("Toast: ") + UploadOutbox::HELD_MESSAGE))
        << test.Logs().Joined();
    EXPECT_FALSE(test.Logs().Contains("Toast: Failed to push"));
    ASSERT_EQ(Outbox().HeldCount(), 1u);
    EXPECT_EQ(Outbox().WaitingCount(), 1u);

    std::filesystem::remove(folder);
    test.StepSeconds(2.0f);
    EXPECT_EQ(Outbox().HeldCount(), 0u) << test.Logs().Joined();
    const auto files =
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1);
    EXPECT_TRUE(test.Logs().Contains("Upload outbox: 1 uploads held in memory are now kept in "));

    services.Set(services.oldGameData, {200, "{}"});
    ASSERT_TRUE(StepUntilEmpty()) << test.Logs().Joined();
    test.StepSeconds(200.0f);
    const auto requests = services.RequestsTo("/gameData/add");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, body);
}

// A game-data service of another kind answers 404 for the app's own IAT trial record: it gets
// the record once and never again, from a first try or from the outbox, while an envelope that
// gets 404 is kept and tried again as before.
TEST_F(UploadOutboxTest, AnOwnRecordAnswered404IsSentOnceAndNeverAgain) {
    services.Set(services.iatTrials, {404, R"({"error":"Not Found"})"});
    services.Set(services.gameData, {404, "{}"});
    const std::string url = services.Settings().IatTrialsUrl();
    std::string error;
    // One record waited from a time the service was down; the next start's first send learns the 404.
    ASSERT_TRUE(Outbox().Keep(url, R"({"record":"iat-trials","n":1})", error)) << error;
    ASSERT_TRUE(Outbox().Keep(url, R"({"record":"iat-trials","n":2})", error)) << error;
    auto& fresh = test.CreateObject("next start").AddComponent<DataController>();
    test.Step();
    ASSERT_TRUE(StepUntilEmpty()) << test.Logs().Joined();
    EXPECT_TRUE(test.Logs().Contains("it is not sent there again.")) << test.Logs().Joined();

    Post(url, R"({"record":"iat-trials","n":3})", false);
    Post(services.Settings().GameDataUrl(), R"({"table":"corvel_game_data"})", false);
    EXPECT_TRUE(test.Logs().Contains("the record is not sent.")) << test.Logs().Joined();
    // The envelope's retry after its backoff, while no record follows it.
    ASSERT_TRUE(fixture::StepUntil(
        test, [&] { return services.RequestsTo("/game-data").size() >= 2; }, std::chrono::seconds(40)));
    const auto records = services.RequestsTo("/iat-trials");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].body, R"({"record":"iat-trials","n":1})");
    EXPECT_EQ(records[0].Header("x-api-key"), fixture::API_KEY);
    EXPECT_EQ(Outbox().WaitingCount(), 1u) << "the envelope waits for its service";
    (void)fresh;
}

// Any other refusal of an own record keeps it, and it arrives once the service takes it.
TEST_F(UploadOutboxTest, AnOwnRecordRefusedOtherwiseIsKeptAndArrivesOnce) {
    services.Set(services.iatTrials, {503, "{}"});
    const std::string body = R"({"record":"iat-trials"})";
    Post(services.Settings().IatTrialsUrl(), body, false);
    ASSERT_EQ(Outbox().WaitingCount(), 1u);
    services.Set(services.iatTrials, {200, R"({"success":true})"});
    ASSERT_TRUE(StepUntilEmpty()) << test.Logs().Joined();
    test.StepSeconds(200.0f);
    const auto records = services.RequestsTo("/iat-trials");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].body, body);
}

// A server that takes the connection and never answers: the request's own time-out ends it (the
// 30 s of a real run, shortened here; the web client's tests hold the default).
TEST_F(UploadOutboxTest, AHangingServerCountsAsAFailureWhenTheRequestTimesOut) {
    support::SilentServer silent;
    engine::WebClient::Of(test.Get()).SetRequestTimeout(std::chrono::milliseconds(300));
    Post(silent.Url("/gameData/add"), "{}", true, std::chrono::seconds(10));
    EXPECT_TRUE(test.Logs().Contains("Show Toast, Error: Request timeout")) << test.Logs().Joined();
    EXPECT_TRUE(
        test.Logs().Contains("Toast: Failed to push Game Data to: <b><color=yellow>\nABC123</color></b>"));
    EXPECT_EQ(Outbox().WaitingCount(), 1u);
}

}  // namespace
