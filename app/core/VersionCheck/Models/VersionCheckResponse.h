#pragma once
#include "sdk/cloud/FieldReader.h"

#include <string>
#include <tuple>

namespace ThirdParty::Vantor::VersionCheck::Scripts::Models {

// The published app version record: the minimum version (digits of the dotted version run together) and
// what to tell the user when the app is older.
struct VersionCheckResponse {
    float Version = 0;
    std::string Title;
    std::string Message;
    bool ForceUpdate = false;
    bool IsMaintenance = false;

    static constexpr auto Properties =
        std::tuple{Sdk::Cloud::Property("Version", &VersionCheckResponse::Version),
                   Sdk::Cloud::Property("Title", &VersionCheckResponse::Title),
                   Sdk::Cloud::Property("Message", &VersionCheckResponse::Message),
                   Sdk::Cloud::Property("ForceUpdate", &VersionCheckResponse::ForceUpdate),
                   Sdk::Cloud::Property("IsMaintenance", &VersionCheckResponse::IsMaintenance)};
};

} // namespace ThirdParty::Vantor::VersionCheck::Scripts::Models
