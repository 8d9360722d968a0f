// The identity service's JSON protocol over HTTPS, through the engine's web client: a POST to the
// service's endpoint naming the action in "X-Amz-Target", with a JSON body. The identities are
// unauthenticated, so requests are not signed. An error answer carries "__type" and "message".
#pragma once

#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace framework {

// Service: the identity service named its error; OtherService: an error status without one (a
// gateway in between); Transport: no answer; Answer: an answer that makes no sense.
enum class IdentityFailure { None, Service, OtherService, Transport, Answer };

struct IdentityAnswer {
    IdentityFailure failure = IdentityFailure::None;
    // The service's error type and message, or what went wrong on the way.
    std::string message;
    nlohmann::json body;

    bool Ok() const { return failure == IdentityFailure::None; }
};

class IdentityService {
public:
    static constexpr const char* CONTENT_TYPE = "application/x-amz-json-1.1";
    static constexpr const char* TARGET_PREFIX = "AWSCognitoIdentityService.";

    // action: "GetId" or "GetCredentialsForIdentity".
    static std::shared_ptr<engine::WebRequest> Send(const std::string& action, const nlohmann::json& body);
    static IdentityAnswer Read(const engine::WebRequest& request);
};

}  // namespace framework
