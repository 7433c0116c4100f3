#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <httplib.h>

namespace Backend {

class GzipCache;

// Small helpers shared by the routes for their answers.
class HttpReply {
public:
    static void Json(httplib::Response& res, int status, std::string json);
    // A kept answer, sent from where it is kept; in gzip, made once, when the client asks for it.
    static void Json(const httplib::Request& req, httplib::Response& res,
                     const std::shared_ptr<const std::string>& json, GzipCache& gzipped);
    // Codes a JSON answer of some size in gzip when the client asks for it.
    static void CompressIfAsked(const httplib::Request& req, httplib::Response& res);
    // {"error": message}
    static void Error(httplib::Response& res, int status, std::string_view message);
    static void Html(httplib::Response& res, std::string html);
    static std::string EscapeHtml(std::string_view text);
};

} // namespace Backend
