// The anonymous cloud sign-in of AmazonUtilities: a chain of frame tasks on the upload hub that
// gets an unauthenticated identity from the identity pool, creates the cloud clients from it and
// fetches its credentials. It only logs: nothing in a run depends on it.
#include "framework/data/AmazonUtilities.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/base/GameSettings.h"
#include "framework/cloud/CloudSdk.h"
#include "framework/data/DataController.h"
#include "framework/data/NetworkUtilities.h"

namespace framework {

namespace {

constexpr float STEP_WAIT = 0.1f;
constexpr float CLIENTS_WAIT = 1.0f;
// Compared with the frame times summed in SetCredentialsCoroutine, so it is checked once a frame:
// with frames of 0.25 s the sign-in gives up after 40 of them.
constexpr float CREDENTIALS_TIMEOUT = 10.0f;

// Looks the hub up afresh for each step, since frames pass between steps and the hub can go
// meanwhile. Without a hub the task is dropped and the chain ends there, with the log line as its
// one trace.
void StartOnHub(engine::FrameTask task) {
    if (DataController* hub = DataController::instance.Get()) {
        hub->StartTask(std::move(task));
    } else {
        engine::Log::Error("Cloud sign-in: there is no upload hub (DataController) to run on; the sign-in stops.");
    }
}

}  // namespace

// Sets off a chain: CheckInternetConnection, SetAwsConfigCoroutine, SetCredentialsCoroutine,
// AdditionalCredentialsCoroutine, GetCredentialsAsyncCoroutine. A step starts its successor as its
// last act and only on success, so a failure leaves the later ones unstarted. The steps hand
// nothing over by argument; they share _credentials, region and the client members.
void AmazonUtilities::UnauthenticatedLogin() {
    // As shipped the app reaches nothing beyond the class server: the sign-in is there for a
    // deployment that names its identity pool.
    if (GameSettings::Current().cloud.identityPoolId.empty()) {
        engine::Log::Info("Cloud sign-in is off: no identity pool is set ([cloud] identity_pool_id).");
        return;
    }
    StartOnHub(NetworkUtilities::CheckInternetConnection([](bool connected) {
        if (!connected) {
            engine::Log::Info("Internet connection is not available.");
            return;
        }
        engine::Log::Info("Internet connection is available.");
        // An identity from an earlier sign-in ends the run here: the clients are not made again
        // until ForgetSignIn has cleared _credentials.
        if (_credentials) {
            engine::Log::Info("Credentials found.");
            return;
        }
        engine::Log::Info("Credentials not found.");
        StartOnHub(SetAwsConfigCoroutine());
    }));
}

engine::FrameTask AmazonUtilities::SetAwsConfigCoroutine() {
    co_await engine::Wait{STEP_WAIT};
    engine::Log::Info("About to Set HttpClient.");
    CloudSdk::RunOnMainThread([] {
        // Set before SetCredentialsCoroutine is started, so that the choice stands when the
        // credentials are requested.
        CloudSdk::httpClient = HttpClientOption::WebRequest;
        const std::string name(HttpClientName(CloudSdk::httpClient));
        if (CloudSdk::httpClient != HttpClientOption::WebRequest) {
            engine::Log::Error("AWS Configs: " + name);
            return;
        }
        engine::Log::Info("SET AWS CONFIG: " + name);
        StartOnHub(SetCredentialsCoroutine());
    });
}

std::shared_ptr<CredentialsTask> AmazonUtilities::CreateCredentials(const std::string& identityPoolID,
                                                                    const CloudRegion& region) {
    return std::make_shared<CredentialsTask>(identityPoolID, region);
}

engine::FrameTask AmazonUtilities::SetCredentialsCoroutine() {
    co_await engine::Wait{STEP_WAIT};
    engine::Log::Info("Setting up credentials");
    engine::Log::Info("Region: " + region.ToString());
    // Read again, not handed over from UnauthenticatedLogin: if the settings lose the pool during
    // the waits, the chain stops here.
    const std::string poolId = GameSettings::Current().cloud.identityPoolId;
    if (poolId.empty()) {
        engine::Log::Warning("Cloud sign-in: no identity pool is set ([cloud] identity_pool_id); the sign-in stops.");
        co_return;
    }
    std::shared_ptr<CredentialsTask> task = CreateCredentials(poolId, region);
    float elapsed = 0;
    // Polls once a frame instead of blocking. The time is tested before completion is looked at
    // again, so a task that finishes in the very frame that reaches the limit is still cancelled.
    while (!task->IsCompleted()) {
        engine::Log::Info("Waiting for credentials...");
        co_await engine::NextFrame{};
        elapsed += engine::Engine::Current().Time().DeltaTime();
        if (elapsed >= CREDENTIALS_TIMEOUT) {
            engine::Log::Info("Timeout while waiting for credentials.");
            task->Cancel();
            co_return;
        }
    }
    // The timeout above returns by itself, so this sees a cancellation that came from elsewhere.
    if (task->IsCanceled()) {
        engine::Log::Error("Task was cancelled.");
        co_return;
    }
    // A task without an identity leaves _credentials null, so a later UnauthenticatedLogin goes
    // through the chain again.
    _credentials = task->Result();
    if (!_credentials) {
        engine::Log::Warning("Cloud sign-in: the identity pool gave no identity: " + task->Error());
        engine::Log::Error("Credentials are null.");
        co_return;
    }
    StartOnHub(AdditionalCredentialsCoroutine());
}

// Builds the clients in order of dependence: the database client takes _credentials, and the
// context takes that client. The fetch of the credentials starts last, once all of them exist.
engine::FrameTask AmazonUtilities::AdditionalCredentialsCoroutine() {
    co_await engine::Wait{CLIENTS_WAIT};
    CloudSdk::RunOnMainThread([] {
        engine::Log::Info("Additional Credentials...");
        // CLIENTS_WAIT has passed since SetCredentialsCoroutine stored the identity, and
        // ForgetSignIn may have cleared it meanwhile.
        if (!_credentials) {
            engine::Log::Error("Credentials are null.");
            return;
        }
        engine::Log::Info("Credentials: " + _credentials->ToString());
        _ddbClient = std::make_shared<DocumentDatabaseClient>(_credentials, region);
        if (!_ddbClient) {
            engine::Log::Error("DynamoDB Client is null.");
            return;
        }
        engine::Log::Info("DynamoDB Client: " + _ddbClient->ToString());
        _context = std::make_shared<DocumentDatabaseContext>(_ddbClient);
        if (!_context) {
            engine::Log::Error("DynamoDB Context is null.");
            return;
        }
        engine::Log::Info("DynamoDB Context: " + _context->ToString());
        // Names its own region where the database client uses the region member, so a change of
        // that member does not move the object store.
        S3Client = std::make_shared<ObjectStoreClient>(_credentials, CloudRegion::APSoutheast2());
        if (!S3Client) {
            engine::Log::Error("S3 Client is null.");
            return;
        }
        engine::Log::Info("S3 Client: " + S3Client->ToString());
        StartOnHub(GetCredentialsAsyncCoroutine());
    });
}

engine::FrameTask AmazonUtilities::GetCredentialsAsyncCoroutine() {
    co_await engine::Wait{STEP_WAIT};
    engine::Log::Info("Getting Credentials...");
    if (!_credentials) {
        engine::Log::Error("_credentials are not initialized.");
        co_return;
    }
    CloudSdk::RunOnMainThread([] {
        // Tested again inside the lambda, because RunOnMainThread decides when it runs and the
        // pointer may be cleared by then.
        if (!_credentials) return;
        _credentials->GetCredentialsAsync([](const CredentialsResult& result) {
            switch (result.failure) {
                case IdentityFailure::None: break;
                case IdentityFailure::Service: engine::Log::Error("Amazon Cognito Identity error: " + result.message); break;
                case IdentityFailure::OtherService: engine::Log::Error("Amazon service error: " + result.message); break;
                case IdentityFailure::Transport:
                case IdentityFailure::Answer: engine::Log::Error("General error: " + result.message); break;
            }
            // Reached on failures too, so a failed fetch logs two lines: its kind from the switch,
            // then the general one from CredentialsCallback.
            CredentialsCallback(result);
        });
    });
}

void AmazonUtilities::CredentialsCallback(const CredentialsResult& result) {
    if (result.response) engine::Log::Info("Successfully got credentials.");
    else engine::Log::Error("Failed to get credentials.");
}

// Drops the shared state of the chain. With _credentials null, the next UnauthenticatedLogin no
// longer stops at its check for an existing identity.
void AmazonUtilities::ForgetSignIn() {
    _ddbClient.reset();
    _context.reset();
    _credentials.reset();
    S3Client.reset();
    CloudSdk::Reset();
}

}  // namespace framework
