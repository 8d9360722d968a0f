// The addresses of the app's own records that a service answered 404: a game-data service of
// another kind that does not know the endpoint. Such an address gets one record and never another,
// so that the service is not flooded with posts it cannot take. Kept in a file of the outbox's
// folder, one address a line, so that it holds across starts.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class WebRequest;
}

namespace framework {

class UploadOutbox;

class UnknownEndpoints {
public:
    static constexpr const char* FILE_NAME = "unknown-endpoints";

    explicit UnknownEndpoints(const UploadOutbox& outbox);

    bool Contains(const std::string& url) const;
    void Add(const std::string& url) const;

    // Whether an upload of an own record to this address may be sent; logs why not.
    bool MaySend(const std::string& url) const;
    // Settles the answer to an own record: a 404 notes the address and drops the upload from the
    // outbox. True when it did.
    bool DropIfUnknown(const UploadOutbox& outbox, const std::string& name, const std::string& url,
                       const engine::WebRequest& answer) const;

private:
    std::filesystem::path file;
};

}  // namespace framework
