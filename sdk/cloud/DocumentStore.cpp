/*
 * Normalises the base address once, then passes it to every document reference and collection
 * query it makes.
 */
#include "sdk/cloud/DocumentStore.h"

namespace Sdk::Cloud {

DocumentStore::DocumentStore(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {
    // The empty test comes first because back() on an empty string is undefined.
    if (_baseUrl.empty() || _baseUrl.back() != '/') _baseUrl += '/';
}

DocumentRef DocumentStore::Document(std::string collection, std::string id) const {
    return DocumentRef(_baseUrl, std::move(collection), std::move(id));
}

CollectionQuery DocumentStore::Collection(std::string name) const {
    return CollectionQuery(_baseUrl, std::move(name));
}

} // namespace Sdk::Cloud
