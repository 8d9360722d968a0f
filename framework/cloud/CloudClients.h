// The document database client, its object-persistence context, and the object store client. The
// sign-in creates them from the credentials and the region; nothing in the app uses them yet.
#pragma once

#include "framework/cloud/CloudRegion.h"
#include "framework/cloud/IdentityPoolCredentials.h"

#include <memory>
#include <string>

namespace framework {

class DocumentDatabaseClient {
public:
    DocumentDatabaseClient(std::shared_ptr<IdentityPoolCredentials> credentials, CloudRegion region)
        : credentials(std::move(credentials)), region(std::move(region)) {}
    const CloudRegion& Region() const { return region; }
    std::string ToString() const { return "DynamoDB client for " + region.systemName; }

private:
    std::shared_ptr<IdentityPoolCredentials> credentials;
    CloudRegion region;
};

class DocumentDatabaseContext {
public:
    explicit DocumentDatabaseContext(std::shared_ptr<DocumentDatabaseClient> client) : client(std::move(client)) {}
    std::string ToString() const { return "DynamoDB context over the " + client->ToString(); }

private:
    std::shared_ptr<DocumentDatabaseClient> client;
};

class ObjectStoreClient {
public:
    ObjectStoreClient(std::shared_ptr<IdentityPoolCredentials> credentials, CloudRegion region)
        : credentials(std::move(credentials)), region(std::move(region)) {}
    const CloudRegion& Region() const { return region; }
    std::string ToString() const { return "S3 client for " + region.systemName; }

private:
    std::shared_ptr<IdentityPoolCredentials> credentials;
    CloudRegion region;
};

}  // namespace framework
