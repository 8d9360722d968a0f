// The services the app speaks, served as the app sends and reads them: the class register, the
// language filter's live check, the two game-data endpoints, the student-status notice and the
// trial record of an implicit association test run. Every
// JSON endpoint wants the API key in "x-api-key"; the filter wants its own key as "api_key". A
// request with a wrong or missing key is answered 401 and nothing of it is stored.
#pragma once

#include "server/api/ApiAnswer.h"
#include "server/app/ServerContext.h"

#include <httplib.h>

#include <string>

namespace server {

class AppEndpoints {
public:
    static constexpr const char* CLASS_REGISTER_PATH = "/dev/class/register";
    static constexpr const char* GAME_DATA_PATH = "/game-data";
    static constexpr const char* OLD_GAME_DATA_PATH = "/gameData/add";
    static constexpr const char* STUDENT_STATUS_PATH = "/student-status";
    static constexpr const char* IAT_TRIALS_PATH = "/iat-trials";
    static constexpr const char* FILTER_PATH = "/services/rest/";

    explicit AppEndpoints(ServerContext& context) : context(context) {}
    void Register(httplib::Server& http);

    // True for the paths whose answers are JSON (so an error there is answered in JSON too).
    static bool IsJsonPath(const std::string& path);

    ApiAnswer ClassRegister(const httplib::Request& request);
    ApiAnswer GameData(const httplib::Request& request);
    ApiAnswer OldGameData(const httplib::Request& request);
    ApiAnswer StudentStatus(const httplib::Request& request);
    // The trial record of an implicit association test run. A class the server does not know is
    // answered 422, never 404: to the app a 404 means this server has no such endpoint at all.
    ApiAnswer IatTrials(const httplib::Request& request);
    ApiAnswer LanguageFilterCheck(const httplib::Request& request);

private:
    // The checks every JSON post passes first: key, size, UTF-8. An answer when one fails.
    std::optional<ApiAnswer> Refused(const httplib::Request& request) const;
    ApiAnswer StoreRun(const httplib::Request& request, EnvelopeKind kind);
    ApiAnswer StoreFailure(const std::string& what, const std::string& message) const;

    ServerContext& context;
};

}  // namespace server
