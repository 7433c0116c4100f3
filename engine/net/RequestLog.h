#pragma once
#include <string>
#include <string_view>

namespace Engine::Net {

class WebRequest;

// Log lines about requests. Nothing secret may reach the log: the values of credential headers and of
// credential-like query parameters, and the user part of a URL, are replaced by "<redacted>".
class RequestLog {
public:
    static constexpr std::string_view kRedacted = "<redacted>";

    static bool IsSecretHeader(std::string_view name);
    static std::string RedactUrl(std::string_view url);
    // "GET https://host/path [Accept: application/json, X-API-KEY: <redacted>]"
    static std::string DescribeStart(const WebRequest& request);
    // "GET https://host/path -> 200 (1234 bytes)" or "... -> Request timeout"
    static std::string DescribeEnd(const WebRequest& request);
};

} // namespace Engine::Net
