/*
 * Gives the base address a closing slash when it lacks one and builds references from the root by
 * path.
 */
#include "sdk/cloud/FileStorage.h"

namespace Sdk::Cloud {

FileStorage::FileStorage(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {
    if (_baseUrl.empty() || _baseUrl.back() != '/') _baseUrl += '/';
}

FileRef FileStorage::Reference(std::string_view path) const { return FileRef(_baseUrl, {}).Child(path); }

} // namespace Sdk::Cloud
