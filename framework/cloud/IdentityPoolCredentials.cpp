/*
 * Obtains a device identity, then temporary keys for it, in two separate requests. CredentialsTask
 * sends the first on construction and is polled by its owner; its Result turns the answer into an
 * IdentityPoolCredentials. GetCredentialsAsync on that object sends the second and waits for it in
 * a frame task on the CloudInitializer. The keys are stored in the object before the callback sees
 * them.
 */
#include "framework/cloud/IdentityPoolCredentials.h"

#include "framework/cloud/CloudSdk.h"

#include <fmt/format.h>

#include <ctime>

namespace framework {

namespace {

// The text has 20 characters plus the terminator, so it fits the buffer; 0 seconds gives
// "1970-01-01T00:00:00Z".
std::string UtcText(double seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The body must be a JSON object, as an Ok() answer guarantees, because value() throws on other
// types. Missing or wrongly typed fields don't throw: they become an empty string or 0.
std::optional<ImmutableCredentials> KeysOf(const nlohmann::json& body) {
    const nlohmann::json credentials = body.value("Credentials", nlohmann::json());
    if (!credentials.is_object()) return std::nullopt;
    ImmutableCredentials keys;
    const auto text = [&](const char* name) {
        const nlohmann::json value = credentials.value(name, nlohmann::json());
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    keys.accessKey = text("AccessKeyId");
    keys.secretKey = text("SecretKey");
    keys.token = text("SessionToken");
    const nlohmann::json expiration = credentials.value("Expiration", nlohmann::json());
    keys.expiration = expiration.is_number() ? expiration.get<double>() : 0;
    // Both keys are required, while a missing token or expiration is let through as "" or 0.
    if (keys.accessKey.empty() || keys.secretKey.empty()) return std::nullopt;
    return keys;
}

// Polls one request from a frame task of the cloud client's initializer and reports its answer.
engine::FrameTask AwaitCredentials(std::shared_ptr<engine::WebRequest> request,
                                   std::function<void(const IdentityAnswer&)> done) {
    co_await request;
    done(IdentityService::Read(*request));
}

}  // namespace

IdentityPoolCredentials::IdentityPoolCredentials(std::string identityPoolId, CloudRegion region, std::string identityId)
    : identityPoolId(std::move(identityPoolId)), region(std::move(region)), identityId(std::move(identityId)) {}

void IdentityPoolCredentials::GetCredentialsAsync(std::function<void(const CredentialsResult&)> callback) {
    CloudInitializer* sdk = CloudInitializer::instance.Get();
    if (!sdk) {
        // On this path the callback runs before GetCredentialsAsync returns, not in a later frame.
        callback({std::nullopt, IdentityFailure::Transport, "the cloud client is not initialised"});
        return;
    }
    auto request = IdentityService::Send("GetCredentialsForIdentity", {{"IdentityId", identityId}});
    // The lambda's shared pointer keeps this object alive until the answer is in. It requires the
    // object to be owned by a shared_ptr already.
    auto self = shared_from_this();
    sdk->StartTask(AwaitCredentials(request, [self, callback](const IdentityAnswer& answer) {
        CredentialsResult result;
        result.failure = answer.failure;
        result.message = answer.message;
        if (answer.Ok()) {
            result.response = KeysOf(answer.body);
            if (!result.response) {
                result.failure = IdentityFailure::Answer;
                result.message = "the identity service's answer holds no credentials";
            }
        }
        // A failed fetch leaves keys from an earlier one in place.
        if (result.response) self->current = result.response;
        callback(result);
    }));
}

std::string IdentityPoolCredentials::ToString() const {
    return fmt::format("identity pool credentials of {}, {}", identityId,
                       current ? "expiring " + UtcText(current->expiration) : std::string("not fetched yet"));
}

CredentialsTask::CredentialsTask(std::string identityPoolId, CloudRegion region)
    : identityPoolId(std::move(identityPoolId)), region(std::move(region)) {
    // The member is named through this-> because the parameter of the same name has already been
    // moved from.
    request = IdentityService::Send("GetId", {{"IdentityPoolId", this->identityPoolId}});
}

void CredentialsTask::Cancel() {
    cancelled = true;
    // The last owner dropping a request takes it off the web client.
    request.reset();
}

// Null before completion or after Cancel leaves the error text untouched; only a bad answer sets
// it. Each successful call builds a new object without keys.
std::shared_ptr<IdentityPoolCredentials> CredentialsTask::Result() const {
    if (cancelled || !request || !request->IsDone()) return nullptr;
    const IdentityAnswer answer = IdentityService::Read(*request);
    if (!answer.Ok()) {
        error = answer.message;
        return nullptr;
    }
    const nlohmann::json id = answer.body.value("IdentityId", nlohmann::json());
    if (!id.is_string() || id.get<std::string>().empty()) {
        error = "the identity service's answer holds no identity";
        return nullptr;
    }
    return std::make_shared<IdentityPoolCredentials>(identityPoolId, region, id.get<std::string>());
}

}  // namespace framework
