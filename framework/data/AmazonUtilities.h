// The posts to the cloud game-data service and the builders of the older envelope. PostJSON is a
// frame task that the caller starts on one of its components; its outcome is logged (and shown as
// a toast when asked). Each upload is kept in the outbox before it is sent and stays there until a
// 2xx answer, so that the outbox's sender can try it again later.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/FrameTask.h"
#include "framework/cloud/CloudClients.h"
#include "framework/cloud/CloudRegion.h"
#include "framework/cloud/IdentityPoolCredentials.h"

#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

namespace framework {

class AmazonUtilities {
public:
    static constexpr const char* ENTRY_TIME_FORMAT = "MM/dd/yyyy HH:mm:ss.fff";
    // Raised as a post that tells the user about it starts (the settings panel shows that data is
    // being sent).
    static inline engine::Event<> OnPushStartedEvent;
    // A send that showed its start has its outcome: the sending note gives way to the outcome's toast.
    static inline engine::Event<> OnPushFinishedEvent;

    // The anonymous cloud sign-in's state, set step by step and kept for the app's whole run.
    static inline std::shared_ptr<DocumentDatabaseClient> _ddbClient;
    static inline std::shared_ptr<DocumentDatabaseContext> _context;
    static inline std::shared_ptr<IdentityPoolCredentials> _credentials;
    static inline CloudRegion region = CloudRegion::APSoutheast2();
    static inline std::shared_ptr<ObjectStoreClient> S3Client;

    // The sign-in, started by PlayerInfo on its first frame: the connectivity check, then the
    // chain of frame tasks below, each started on the upload hub by the one before.
    static void UnauthenticatedLogin();
    static engine::FrameTask SetAwsConfigCoroutine();
    static engine::FrameTask SetCredentialsCoroutine();
    static engine::FrameTask AdditionalCredentialsCoroutine();
    static engine::FrameTask GetCredentialsAsyncCoroutine();
    // Starts getting an identity from the pool; the caller polls it each frame.
    static std::shared_ptr<CredentialsTask> CreateCredentials(const std::string& identityPoolID, const CloudRegion& region);
    static void CredentialsCallback(const CredentialsResult& result);
    // Clears the sign-in's state, as a new process starts; for tests, which run many starts in one.
    static void ForgetSignIn();

    // Arguments are taken by value: the task outlives the caller's frame.
    static engine::FrameTask PostJSON(std::string url, std::string logindataJsonString, bool callToast);
    // The POST of one upload with the service's headers: the same for a first try and a repeat.
    static std::shared_ptr<engine::WebRequest> SendUpload(const std::string& url, const std::string& body);
    // A 2xx answer: only then has the service taken the upload, and it leaves the outbox.
    static bool IsAccepted(const engine::WebRequest& request);
    static std::string CreatePlayerData(const std::string& gameDataString, bool isTest);
    static std::string CreatePushData(const std::string& playerDataString);
    // A nickname passed the language filter: accept it when the device is online.
    static void GetObject();
    // A player ID of "na" or "" is replaced by a random GUID, so that every upload names someone.
    static std::string UploadPlayerID(const std::string& playerID);
};

}  // namespace framework
