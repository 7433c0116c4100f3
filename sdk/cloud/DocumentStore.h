#pragma once
#include "sdk/cloud/CollectionQuery.h"
#include "sdk/cloud/DocumentRef.h"

#include <string>

namespace Sdk::Cloud {

// The client of the cloud document store at one base address (the DocumentStoreUrl setting,
// "http://host:port/store/"). Cheap to copy; every read is a task continued on the main thread.
class DocumentStore {
public:
    explicit DocumentStore(std::string baseUrl);

    DocumentRef Document(std::string collection, std::string id) const;
    CollectionQuery Collection(std::string name) const;

private:
    std::string _baseUrl; // ends with "/"
};

} // namespace Sdk::Cloud
