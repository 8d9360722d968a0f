// Credentials of an unauthenticated identity of an identity pool: the identity the pool gave this
// device, and, once fetched, the temporary keys with their expiry. The keys are secrets: the text
// form names the identity and the expiry only, and nothing here logs them.
#pragma once

#include "framework/cloud/CloudRegion.h"
#include "framework/cloud/IdentityService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace framework {

struct ImmutableCredentials {
    std::string accessKey;
    std::string secretKey;
    std::string token;
    double expiration = 0;  // seconds since 1970, as the service gives it
};

// What a credentials request ends with: the keys, or the failure and its message.
struct CredentialsResult {
    std::optional<ImmutableCredentials> response;
    IdentityFailure failure = IdentityFailure::None;
    std::string message;
};

class IdentityPoolCredentials : public std::enable_shared_from_this<IdentityPoolCredentials> {
public:
    IdentityPoolCredentials(std::string identityPoolId, CloudRegion region, std::string identityId);

    const std::string& IdentityPoolId() const { return identityPoolId; }
    const std::string& IdentityId() const { return identityId; }
    const CloudRegion& Region() const { return region; }
    const std::optional<ImmutableCredentials>& Current() const { return current; }

    // Asks the identity service for the identity's keys; the callback runs on the frame-loop
    // thread once the answer is in (through the cloud client's initializer, which must exist).
    void GetCredentialsAsync(std::function<void(const CredentialsResult&)> callback);

    // "identity pool credentials of <identity>, expiring <UTC time>" (or "not fetched yet").
    std::string ToString() const;

private:
    std::string identityPoolId;
    CloudRegion region;
    std::string identityId;
    std::optional<ImmutableCredentials> current;
};

// The creation of credentials: the identity pool gives the device an identity (GetId). It runs
// beside the frame loop and is polled once per frame; Cancel drops the request.
class CredentialsTask {
public:
    CredentialsTask(std::string identityPoolId, CloudRegion region);

    bool IsCompleted() const { return cancelled || (request && request->IsDone()); }
    bool IsCanceled() const { return cancelled; }
    void Cancel();
    // The credentials, or null when the identity service gave none (the reason in Error()).
    std::shared_ptr<IdentityPoolCredentials> Result() const;
    const std::string& Error() const { return error; }

private:
    std::string identityPoolId;
    CloudRegion region;
    std::shared_ptr<engine::WebRequest> request;
    bool cancelled = false;
    mutable std::string error;
};

}  // namespace framework
