#pragma once
#include "engine/strings/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace Analytics {

// The bodies of the analytics events, each with the device id.
class AnalyticsHelper {
public:
    static constexpr const char* DeviceIdPrefsKey = "DeviceId";

    // The device id kept in the preferences; made (random, unrelated to the platform's identifier) and kept
    // on first use.
    static std::string GetDeviceID();

    static std::string BuildAddToFavInfoJson(std::string_view ean, bool add);
    static std::string BuildAddToCartInfoJson(std::string_view ean, bool add);
    static std::string BuildPlayVideoInfoJson(std::string_view ean);
    static std::string BuildScanSessionJson(std::string_view imageTargetName);
    // Both dates in the current culture's date-and-time form.
    static std::string BuildProductScreenSessionInfo(const Engine::Strings::DateTime& startDate,
                                                     const Engine::Strings::DateTime& endDate,
                                                     std::string_view ean);
    static std::string BuildOrvelleInfoJson(std::vector<std::string> eans);
    static std::string BuildCartButtonJson(std::string_view url);
};

} // namespace Analytics
