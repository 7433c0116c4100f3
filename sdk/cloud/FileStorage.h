#pragma once
#include "sdk/cloud/FileRef.h"

#include <string>
#include <string_view>

namespace Sdk::Cloud {

// The client of cloud file storage at one base address (the FileStorageUrl setting,
// "http://host:port/files/").
class FileStorage {
public:
    explicit FileStorage(std::string baseUrl);

    // A reference by "/"-separated path; the storage root setting ("zev21") gives the app's root reference.
    FileRef Reference(std::string_view path) const;

private:
    std::string _baseUrl; // ends with "/"
};

} // namespace Sdk::Cloud
