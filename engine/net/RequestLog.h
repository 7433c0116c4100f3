#pragma once
#include <string>

namespace Engine::Net {

class WebRequest;

// Log lines about requests, their credentials redacted (Strings::UrlRedaction).
class RequestLog {
public:
    // "GET https://host/path [Accept: application/json, X-API-KEY: <redacted>]"
    static std::string DescribeStart(const WebRequest& request);
    // "GET https://host/path -> 200 (1234 bytes)" or "... -> Request timeout"
    static std::string DescribeEnd(const WebRequest& request);
};

} // namespace Engine::Net
