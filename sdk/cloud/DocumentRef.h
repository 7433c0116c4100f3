#pragma once
#include "sdk/cloud/StoredDocument.h"
#include "sdk/cloud/Task.h"

#include <string>

namespace Sdk::Cloud {

// One document of the store, by collection and id.
class DocumentRef {
public:
    DocumentRef(std::string storeUrl, std::string collection, std::string id);

    std::string Url() const;

    // The document; one the store does not hold completes with Exists() false. Network, server and
    // reply failures fault the task.
    Task<StoredDocument> Get() const;
    // Gives whether there was a document to remove.
    Task<bool> Delete() const;

private:
    std::string _storeUrl, _collection, _id;
};

} // namespace Sdk::Cloud
