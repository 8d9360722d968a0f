/*
 * Answers the app's HTTP requests: it checks the key, reads the body or parameters, and calls the
 * store held in the shared ServerContext. Register binds paths to methods that return an
 * ApiAnswer, and Send writes that answer into the HTTP response. The JSON methods call Refused
 * before they read anything, then look the class up by its code. Runs, notices and trial records
 * are written only once that class is found and open, while the class register only looks up. The
 * language filter needs no class and has a key of its own.
 */
#include "server/api/AppEndpoints.h"

#include "engine/serial/JsonReader.h"
#include "server/api/BodyCheck.h"
#include "server/api/EnvelopeReader.h"
#include "server/api/IatRecordReader.h"
#include "server/api/TextCheck.h"
#include "wire/CodeAuthentication.h"
#include "wire/PlayerData.h"

#include <cstdio>

namespace server {

namespace {

constexpr const char* API_KEY_HEADER = "x-api-key";
constexpr const char* FILTER_METHOD = "webpurify.live.check";
constexpr const char* JOINED = "JOINED";

// Student-facing: the class register's error text is shown to the student as a toast.
constexpr const char* NO_SUCH_CLASS_FOR_STUDENT = "No class has this code. Check the code with your teacher.";
// Used outside the class register, with 404 for runs and notices and 422 for trial records.
constexpr const char* NO_SUCH_CLASS = "No class has this code.";
// Goes out with status 200 from the class register, where the student reads it, and with 403 from
// the endpoints that store something.
constexpr const char* CLASS_CLOSED = "This class is closed.";
constexpr const char* STORE_FAILED = "The server could not store this; try again later.";

// Writes the Retry-After header only for a positive number of seconds, so an answer that leaves
// retryAfter at 0 carries no such header.
void Send(httplib::Response& response, const ApiAnswer& answer) {
    response.status = answer.status;
    if (answer.retryAfter > 0) response.set_header("Retry-After", std::to_string(answer.retryAfter));
    response.set_content(answer.body, answer.contentType.c_str());
}

}  // namespace

// A store failure is logged for the teacher running the server; the body is not, as it may hold
// a student's nickname, and the app only learns that it may try again. While the database is out
// of reach the store logs the outage itself, once a minute, and the app is told when to come back.
ApiAnswer AppEndpoints::StoreFailure(const std::string& what, const std::string& message) const {
    // Availability is asked after the call has failed, which separates an outage (503, come back
    // later) from a failure of this one operation (500, logged here with its cause).
    if (!context.store.Available()) return ApiAnswer::Unavailable();
    std::fprintf(stderr, "mindlab-server: %s failed: %s\n", what.c_str(), message.c_str());
    return ApiAnswer::Json(500, false, STORE_FAILED);
}

// Compares the whole path, so "/game-data/" with a trailing slash does not count. FILTER_PATH is
// left out because the filter answers in XML. A new JSON endpoint has to be added both here and in
// Register.
bool AppEndpoints::IsJsonPath(const std::string& path) {
    return path == CLASS_REGISTER_PATH || path == GAME_DATA_PATH || path == OLD_GAME_DATA_PATH ||
           path == STUDENT_STATUS_PATH || path == IAT_TRIALS_PATH;
}

void AppEndpoints::Register(httplib::Server& http) {
    // Wraps a member function as an HTTP handler. The returned lambda keeps the method pointer by
    // value and this object as a bare pointer, so the AppEndpoints object must outlive the server
    // it is registered with.
    const auto route = [this](ApiAnswer (AppEndpoints::*endpoint)(const httplib::Request&)) {
        return [this, endpoint](const httplib::Request& request, httplib::Response& response) {
            Send(response, (this->*endpoint)(request));
        };
    };
    http.Post(CLASS_REGISTER_PATH, route(&AppEndpoints::ClassRegister));
    http.Post(GAME_DATA_PATH, route(&AppEndpoints::GameData));
    http.Post(OLD_GAME_DATA_PATH, route(&AppEndpoints::OldGameData));
    http.Post(STUDENT_STATUS_PATH, route(&AppEndpoints::StudentStatus));
    http.Post(IAT_TRIALS_PATH, route(&AppEndpoints::IatTrials));
    http.Get(FILTER_PATH, route(&AppEndpoints::LanguageFilterCheck));
}

// Returns the first failed check as a ready answer, or nullopt when the request may go on. The key
// comes first, so a caller with a wrong key gets 401 whatever the body holds. The size check comes
// before the UTF-8 scan, which keeps that scan to at most 1 MiB; a body of exactly 1048576 bytes
// still passes.
std::optional<ApiAnswer> AppEndpoints::Refused(const httplib::Request& request) const {
    if (!BodyCheck::SameKey(request.get_header_value(API_KEY_HEADER), context.settings.apiKey)) {
        return ApiAnswer::WrongKey();
    }
    if (request.body.size() > BodyCheck::MAX_BODY_BYTES) return ApiAnswer::TooLarge();
    if (!BodyCheck::IsUtf8(request.body)) return ApiAnswer::BadRequest("the body is not UTF-8 text");
    return std::nullopt;
}

ApiAnswer AppEndpoints::ClassRegister(const httplib::Request& request) {
    if (auto refused = Refused(request)) return *refused;
    auto registration = engine::serial::JsonReader::Read<framework::CodeAuthentication>(request.body);
    if (!registration) return ApiAnswer::BadRequest("not a class registration: " + registration.ErrorMessage());
    if (registration->classID.empty()) return ApiAnswer::BadRequest("the registration has no class code");
    for (const std::string* text : {&registration->classID, &registration->playerID, &registration->gameID}) {
        if (!TextCheck::IsStorable(*text)) return ApiAnswer::BadRequest("the registration holds a control character");
    }
    // The result has two layers: the outer one fails when the store could not answer, the inner
    // one is empty when no class has the code. They must be tested in this order, since *found may
    // be read only after the outer test and (*found)->closed only after the inner one.
    auto found = context.store.FindClassByCode(registration->classID);
    if (!found) return StoreFailure("finding a class", found.ErrorMessage());
    // The app shows the error text of a refusal to the student, so a refusal is a readable answer.
    if (!*found) return ApiAnswer::Json(200, false, NO_SUCH_CLASS_FOR_STUDENT);
    if ((*found)->closed) return ApiAnswer::Json(200, false, CLASS_CLOSED);
    return ApiAnswer::Joined((*found)->name);
}

// Notes that a device has joined a class. An unknown or closed class is refused with 404 or 403
// here, unlike in the class register, which answers such refusals with 200 and a text for the
// student.
ApiAnswer AppEndpoints::StudentStatus(const httplib::Request& request) {
    if (auto refused = Refused(request)) return *refused;
    auto notice = engine::serial::JsonReader::Read<framework::ClassConnectedData>(request.body);
    if (!notice) return ApiAnswer::BadRequest("not a student-status notice: " + notice.ErrorMessage());
    if (notice->status != JOINED) return ApiAnswer::BadRequest("the only status is \"JOINED\"");
    if (notice->classCode.empty() || notice->deviceID.empty()) {
        return ApiAnswer::BadRequest("the notice needs a class code and a device ID");
    }
    // Both texts are checked before the first store call, so neither the lookup nor NoteStudent
    // receives a control character.
    if (!TextCheck::IsStorable(notice->classCode) || !TextCheck::IsStorable(notice->deviceID)) {
        return ApiAnswer::BadRequest("the notice holds a control character");
    }
    auto found = context.store.FindClassByCode(notice->classCode);
    if (!found) return StoreFailure("finding a class", found.ErrorMessage());
    if (!*found) return ApiAnswer::Json(404, false, NO_SUCH_CLASS);
    if ((*found)->closed) return ApiAnswer::Json(403, false, CLASS_CLOSED);
    // The student is noted under the class's id from the lookup, not under the code that was
    // posted.
    auto student = context.store.NoteStudent((*found)->id, notice->deviceID, ServerContext::Now());
    if (!student) return StoreFailure("noting a student", student.ErrorMessage());
    return ApiAnswer::Ok();
}

ApiAnswer AppEndpoints::GameData(const httplib::Request& request) { return StoreRun(request, EnvelopeKind::Clean); }

ApiAnswer AppEndpoints::OldGameData(const httplib::Request& request) { return StoreRun(request, EnvelopeKind::Old); }

// Shared path of both game-data endpoints: the kind only chooses the reader, and both readers
// yield the same ReadEnvelope. The order matters: the test push is answered before the class
// lookup, so it succeeds even when its class code is unknown, but only after the body has been
// read and its texts checked.
ApiAnswer AppEndpoints::StoreRun(const httplib::Request& request, EnvelopeKind kind) {
    if (auto refused = Refused(request)) return *refused;
    auto read = kind == EnvelopeKind::Clean ? EnvelopeReader::Clean(request.body) : EnvelopeReader::Old(request.body);
    if (!read) return ApiAnswer::BadRequest(read.ErrorMessage());
    if (auto problem = TextCheck::EnvelopeProblem(read->envelope)) return ApiAnswer::BadRequest(*problem);
    // The settings panel's test push checks the connection: it is answered, not kept.
    if (read->testPush) return ApiAnswer::Ok();
    auto found = context.store.FindClassByCode(read->classCode);
    if (!found) return StoreFailure("finding a class", found.ErrorMessage());
    if (!*found) return ApiAnswer::Json(404, false, NO_SUCH_CLASS);
    if ((*found)->closed) return ApiAnswer::Json(403, false, CLASS_CLOSED);

    // A reference into the reader's result: the three values the reader could not know are filled
    // in place, and all of them must be set before StoreEnvelope.
    IncomingEnvelope& envelope = read->envelope;
    envelope.run.classId = (*found)->id;
    envelope.run.receivedAt = ServerContext::Now();
    // Hashes the text as it was posted, not the parsed fields, so the same run written with one
    // more space gets a different hash.
    envelope.bodyHash = BodyCheck::Hash(envelope.body);
    auto stored = context.store.StoreEnvelope(envelope);
    if (!stored) return StoreFailure("storing a run", stored.ErrorMessage());
    return ApiAnswer::Ok();
}

// Follows the same steps as StoreRun, with a reader of its own and no test push. The class id,
// time of receipt and hash are again added after the lookup and before the record is stored.
ApiAnswer AppEndpoints::IatTrials(const httplib::Request& request) {
    if (auto refused = Refused(request)) return *refused;
    auto read = IatRecordReader::Read(request.body);
    if (!read) return ApiAnswer::BadRequest(read.ErrorMessage());
    auto found = context.store.FindClassByCode(read->classCode);
    if (!found) return StoreFailure("finding a class", found.ErrorMessage());
    if (!*found) return ApiAnswer::Json(422, false, NO_SUCH_CLASS);
    if ((*found)->closed) return ApiAnswer::Json(403, false, CLASS_CLOSED);

    IncomingIatRecord& record = read->record;
    record.classId = (*found)->id;
    record.receivedAt = ServerContext::Now();
    record.bodyHash = BodyCheck::Hash(record.body);
    auto stored = context.store.StoreIatRecord(record);
    if (!stored) return StoreFailure("storing an IAT trial record", stored.ErrorMessage());
    return ApiAnswer::Ok();
}

// Takes its input from request parameters and does not go through Refused. The checks run from key
// to method to text, so a request with several faults is answered for the first. An empty "text"
// parameter is accepted, as only its absence is refused.
ApiAnswer AppEndpoints::LanguageFilterCheck(const httplib::Request& request) {
    if (!BodyCheck::SameKey(request.get_param_value("api_key"), context.settings.filterKey)) {
        return ApiAnswer::FilterFailure(401, 100, "Invalid API Key");
    }
    if (request.get_param_value("method") != FILTER_METHOD) {
        return ApiAnswer::FilterFailure(400, 101, "Unknown method: the method is webpurify.live.check");
    }
    if (!request.has_param("text")) return ApiAnswer::FilterFailure(400, 102, "Missing text");
    // The words kept in the store are read anew for each check and handed to the filter beside the
    // text, so a change to them counts from the next request.
    auto added = context.store.FilterWords();
    if (!added) {
        // Both failures carry code 103 and the same message; the status tells them apart. Only an
        // outage gets 503 and a Retry-After of 10 seconds, and only the other failure is logged
        // here.
        if (!context.store.Available()) {
            ApiAnswer answer = ApiAnswer::FilterFailure(503, 103, "The word list could not be read");
            answer.retryAfter = ApiAnswer::RETRY_SECONDS;
            return answer;
        }
        std::fprintf(stderr, "mindlab-server: reading the filter words failed: %s\n", added.ErrorMessage().c_str());
        return ApiAnswer::FilterFailure(500, 103, "The word list could not be read");
    }
    return ApiAnswer::FilterCount(context.filter.FlaggedCount(request.get_param_value("text"), *added));
}

}  // namespace server
