#pragma once
#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace Backend {

// One analytics event as the app sends it: {"deviceId": string, "data": {"type": kind, ...}}, with the
// payload fields its kind requires. The store keeps the body as it came; this is what it is checked with
// and what the report reads back.
struct AnalyticsEvent {
    // Above this a body is no event the app sends.
    static constexpr std::size_t MaxBodyBytes = 64 * 1024;
    static const std::vector<std::string_view>& Kinds();

    std::string deviceId;
    std::string type;
    std::string ean;             // AddToFav, AddToCart, Video, ScreenSession
    bool add = false;            // AddToFav, AddToCart
    std::string imageTargetName; // ScanSession
    std::string startDate;       // ScreenSession, "dd/MM/yyyy HH:mm:ss"
    std::string endDate;
    std::vector<std::string> eans; // Orvelle
    std::string cartUrl;           // CartButton

    // Fails, saying why, on a body that is not such an event.
    static Engine::Result<AnalyticsEvent> Parse(std::string_view body);
};

} // namespace Backend
