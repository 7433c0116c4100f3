/*
 * Looks up one field by name; a shared static value answers for absent names, so the returned
 * reference outlives the call.
 */
#include "sdk/cloud/StoredDocument.h"

namespace Sdk::Cloud {

const FieldValue& StoredDocument::Get(std::string_view name) const {
    static const FieldValue missing;
    auto it = _fields.find(name);
    return it == _fields.end() ? missing : it->second;
}

} // namespace Sdk::Cloud
