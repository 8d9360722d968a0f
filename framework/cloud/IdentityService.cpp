/*
 * Wraps one exchange with the identity service: Send posts an action and hands back the request,
 * and Read sorts the finished request into a JSON body or a kind of failure. Read must wait until
 * the request is done.
 */
#include "framework/cloud/IdentityService.h"

#include "engine/core/Engine.h"
#include "engine/web/WebClient.h"
#include "framework/base/GameSettings.h"

namespace framework {

std::shared_ptr<engine::WebRequest> IdentityService::Send(const std::string& action,
                                                          const nlohmann::json& body) {
    const GameSettings& settings = GameSettings::Current();
    engine::WebRequestParams params;
    params.method = engine::WebMethod::Post;
    params.url = settings.IdentityEndpoint();
    // The replace handler substitutes invalid UTF-8 in a string; the default handler would throw
    // here.
    params.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    params.headers = {{"Content-Type", CONTENT_TYPE}, {"X-Amz-Target", std::string(TARGET_PREFIX) + action}};
    params.caBundlePath = settings.cloud.caBundle;
    return engine::WebClient::Of(engine::Engine::Current()).Send(std::move(params));
}

IdentityAnswer IdentityService::Read(const engine::WebRequest& request) {
    IdentityAnswer answer;
    // With exceptions switched off, text that is not JSON gives a discarded value, for which
    // is_object is false. The checks below rely on that.
    nlohmann::json body = nlohmann::json::parse(request.ResponseText(), nullptr, false);
    if (request.ResponseCode() == 0) {
        answer.failure = IdentityFailure::Transport;
        answer.message = request.Error();
        return answer;
    }
    // An error status with "__type" "X" and "message" "m" gives Service and "X: m". Without a
    // "__type" string, the request's own error takes the place of the type. The is_object test
    // comes first because value throws on anything but an object.
    if (!request.Succeeded()) {
        const bool typed = body.is_object() && body.value("__type", nlohmann::json()).is_string();
        const bool described = body.is_object() && body.value("message", nlohmann::json()).is_string();
        answer.failure = typed ? IdentityFailure::Service : IdentityFailure::OtherService;
        const std::string type = typed ? body["__type"].get<std::string>() : request.Error();
        answer.message = described ? type + ": " + body["message"].get<std::string>() : type;
        return answer;
    }
    if (!body.is_object()) {
        answer.failure = IdentityFailure::Answer;
        answer.message = "the identity service's answer is not a JSON object";
        return answer;
    }
    answer.body = std::move(body);
    return answer;
}

}  // namespace framework
