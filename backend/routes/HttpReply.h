#pragma once
#include <string>
#include <string_view>

#include <httplib.h>

namespace Backend {

// Small helpers shared by the routes for their answers.
class HttpReply {
public:
    static void Json(httplib::Response& res, int status, const std::string& json);
    // {"error": message}
    static void Error(httplib::Response& res, int status, std::string_view message);
    static void Html(httplib::Response& res, const std::string& html);
    static std::string EscapeHtml(std::string_view text);
};

} // namespace Backend
