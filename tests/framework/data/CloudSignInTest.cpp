// The anonymous cloud sign-in against a local HTTPS server playing the identity service: the whole
// chain on success, offline, a stalled service, and error answers; the keys never reach a log.
#include "framework/data/AmazonUtilities.h"

#include "engine/core/SceneObject.h"
#include "engine/net/NetworkReachability.h"
#include "engine/testing/TestEngine.h"
#include "engine/web/WebClient.h"
#include "framework/base/GameSettings.h"
#include "framework/cloud/CloudSdk.h"
#include "framework/data/DataController.h"
#include "tests/framework/ServiceFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SelfSignedCertificate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

using framework::AmazonUtilities;

constexpr const char* POOL = "ap-southeast-2:d2a7c915-6e4b-4f80-b3c1-7a95e02d6f41";
constexpr const char* IDENTITY = "ap-southeast-2:5f0e1c2d-aaaa-bbbb-cccc-0123456789ab";
constexpr const char* ACCESS_KEY = "ASIAEXAMPLEACCESSKEY";
constexpr const char* SECRET_KEY = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYzEXAMPLESECRET";
constexpr const char* SESSION_TOKEN = "IQoJb3JpZ2luX2VjEXAMPLESESSIONTOKEN";

struct Reply {
    int status = 200;
    std::string body;
};

class CloudSignInTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    support::SelfSignedCertificate certificate;
    support::LocalHttpServer identity{certificate.CertificatePath(), certificate.KeyPath()};
    std::mutex mutex;
    std::condition_variable released;
    bool stallGetId = false;
    bool release = false;
    Reply getId{200, std::string(R"({"IdentityId":")") + IDENTITY + "\"}"};
    Reply getCredentials{200, std::string(R"({"Credentials":{"AccessKeyId":")") + ACCESS_KEY +
                                  R"(","Expiration":1798099200,"SecretKey":")" + SECRET_KEY +
                                  R"(","SessionToken":")" + SESSION_TOKEN + R"("},"IdentityId":")" +
                                  IDENTITY + "\"}"};
    framework::GameSettings previous = framework::GameSettings::Current();

    void SetUp() override {
        ASSERT_TRUE(certificate.IsValid());
        AmazonUtilities::ForgetSignIn();
        identity.Post("/", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            const bool isGetId =
                request.get_header_value("X-Amz-Target") == "AWSCognitoIdentityService.GetId";
            if (isGetId && stallGetId) released.wait(lock, [this] { return release; });
            const Reply& reply = isGetId ? getId : getCredentials;
            response.status = reply.status;
            response.set_content(reply.body, "application/x-amz-json-1.1");
        });
        identity.Http().set_keep_alive_max_count(1);
        identity.Start();
        framework::GameSettings settings;
        settings.cloud.identityPoolId = POOL;
        settings.cloud.endpoint = identity.Url("/");
        settings.cloud.caBundle = certificate.CertificatePath();
        framework::GameSettings::Install(settings);
        engine::NetworkReachability::Of(test.Get()).SetOverride("local");
        test.CreateObject("hub").AddComponent<framework::DataController>();
        test.CreateObject("player").AddComponent<framework::CloudInitializer>();
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        identity.Stop();
        AmazonUtilities::ForgetSignIn();
        framework::GameSettings::Install(previous);
    }

    bool StepUntilLogged(const std::string& line) {
        return fixture::StepUntil(test, [&] { return test.Logs().Contains(line); });
    }

    // The lines of the sign-in in the order they were logged, without the waiting lines.
    std::vector<std::string> SignInLines() {
        std::vector<std::string> lines;
        for (const auto& line : test.Logs().Lines())
            if (line.text != "Waiting for credentials...") lines.push_back(line.text);
        return lines;
    }

    void ExpectNoSecretLogged() {
        const std::string all = test.Logs().Joined();
        EXPECT_EQ(all.find(SECRET_KEY), std::string::npos);
        EXPECT_EQ(all.find(SESSION_TOKEN), std::string::npos);
        EXPECT_EQ(all.find(ACCESS_KEY), std::string::npos);
    }
};

TEST_F(CloudSignInTest, TheWholeChainRunsAndAsksTheServiceTwiceWithItsOwnHeaders) {
    AmazonUtilities::UnauthenticatedLogin();
    ASSERT_TRUE(StepUntilLogged("Successfully got credentials.")) << test.Logs().Joined();
    const std::vector<std::string> expected{
        "Internet connection is available.",
        "Credentials not found.",
        "About to Set HttpClient.",
        "SET AWS CONFIG: WebRequest",
        "Setting up credentials",
        "Region: Asia Pacific (Sydney) (ap-southeast-2)",
        "Additional Credentials...",
        std::string("Credentials: identity pool credentials of ") + IDENTITY + ", not fetched yet",
        "DynamoDB Client: DynamoDB client for ap-southeast-2",
        "DynamoDB Context: DynamoDB context over the DynamoDB client for ap-southeast-2",
        "S3 Client: S3 client for ap-southeast-2",
        "Getting Credentials...",
        "Successfully got credentials.",
    };
    EXPECT_EQ(SignInLines(), expected);
    EXPECT_TRUE(test.Logs().Contains("Waiting for credentials..."));
    ASSERT_TRUE(AmazonUtilities::_credentials && AmazonUtilities::_credentials->Current());
    EXPECT_EQ(AmazonUtilities::_credentials->Current()->secretKey, SECRET_KEY);
    EXPECT_EQ(AmazonUtilities::_credentials->ToString(),
              std::string("identity pool credentials of ") + IDENTITY + ", expiring 2026-12-24T08:00:00Z");

    const auto requests = identity.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("X-Amz-Target"), "AWSCognitoIdentityService.GetId");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-amz-json-1.1");
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), nlohmann::json({{"IdentityPoolId", POOL}}));
    EXPECT_EQ(requests[1].Header("X-Amz-Target"), "AWSCognitoIdentityService.GetCredentialsForIdentity");
    EXPECT_EQ(nlohmann::json::parse(requests[1].body), nlohmann::json({{"IdentityId", IDENTITY}}));
    // Unsigned, and nothing the app did not set.
    EXPECT_FALSE(requests[0].HasHeader("Authorization"));
    EXPECT_FALSE(requests[0].HasHeader("Accept"));
    ExpectNoSecretLogged();

    test.Logs().Clear();
    AmazonUtilities::UnauthenticatedLogin();
    ASSERT_TRUE(StepUntilLogged("Credentials found."));
    test.StepSeconds(2);
    EXPECT_EQ(identity.Requests().size(), 2u);
    EXPECT_FALSE(test.Logs().Contains("Setting up credentials"));
}

TEST_F(CloudSignInTest, OfflineLogsOneLineAndSendsNothing) {
    engine::NetworkReachability::Of(test.Get()).SetOverride("none");
    AmazonUtilities::UnauthenticatedLogin();
    test.StepSeconds(3);
    EXPECT_EQ(SignInLines(), std::vector<std::string>{"Internet connection is not available."});
    EXPECT_TRUE(identity.Requests().empty());
}

TEST_F(CloudSignInTest, AServiceThatStallsForTenSecondsEndsWithTheTimeOutAndNoClients) {
    stallGetId = true;
    AmazonUtilities::UnauthenticatedLogin();
    ASSERT_TRUE(StepUntilLogged("Timeout while waiting for credentials.")) << test.Logs().Joined();
    // Ten seconds of frames, then the request is cancelled.
    EXPECT_GE(test.Logs().Count("Waiting for credentials..."), 599u);
    EXPECT_EQ(engine::WebClient::Of(test.Get()).InFlightCount(), 0u);
    test.StepSeconds(3);
    EXPECT_FALSE(AmazonUtilities::_credentials);
    EXPECT_FALSE(AmazonUtilities::_ddbClient);
    EXPECT_FALSE(AmazonUtilities::S3Client);
    EXPECT_FALSE(test.Logs().Contains("Additional Credentials..."));
    EXPECT_FALSE(test.Logs().Contains("Toast:"));
}

TEST_F(CloudSignInTest, ErrorAnswersAreLoggedWithTheirKindAndNothingIsShown) {
    struct Case {
        const char* what;
        bool onGetId;
        Reply reply;
        std::vector<const char*> lines;
    } cases[] = {
        {"an unknown pool",
         true,
         {400, R"({"__type":"ResourceNotFoundException","message":"IdentityPool 'p' not found."})"},
         {"the identity pool gave no identity: ResourceNotFoundException: IdentityPool 'p' not found.",
          "Credentials are null."}},
        {"refused credentials",
         false,
         {400, R"({"__type":"NotAuthorizedException","message":"Unauthenticated access is not supported."})"},
         {"Amazon Cognito Identity error: NotAuthorizedException: Unauthenticated access is not supported.",
          "Failed to get credentials."}},
        {"a gateway error",
         false,
         {502, "<html>bad gateway</html>"},
         {"Amazon service error: HTTP/1.1 502 Bad Gateway", "Failed to get credentials."}},
        {"an answer without keys",
         false,
         {200, "{}"},
         {"General error: the identity service's answer holds no credentials", "Failed to get credentials."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AmazonUtilities::ForgetSignIn();
        test.Logs().Clear();
        {
            std::lock_guard lock(mutex);
            getId = c.onGetId ? c.reply : Reply{200, std::string(R"({"IdentityId":")") + IDENTITY + "\"}"};
            getCredentials = c.onGetId ? getCredentials : c.reply;
        }
        AmazonUtilities::UnauthenticatedLogin();
        ASSERT_TRUE(StepUntilLogged(c.lines.back())) << test.Logs().Joined();
        for (const char* line : c.lines)
            EXPECT_TRUE(test.Logs().Contains(line)) << line << "\n" << test.Logs().Joined();
        EXPECT_FALSE(test.Logs().Contains("Toast:"));
        EXPECT_FALSE(test.Logs().Contains("Successfully got credentials."));
    }
    ExpectNoSecretLogged();
}

}  // namespace
