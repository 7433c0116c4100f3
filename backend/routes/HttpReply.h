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
    // A shared answer, sent from where it lies, in gzip when the client asks for it; the gzip form of an
    // answer that is kept is made once, in `kept`.
    static void Json(const httplib::Request& req, httplib::Response& res,
                     const std::shared_ptr<const std::string>& json, GzipCache* kept);
    // Codes an answer held in the body in gzip when it is JSON of some size and the client asks for it; for
    // the server's post-routing step.
    static void CompressIfAsked(const httplib::Request& req, httplib::Response& res);
    // {"error": message}
    static void Error(httplib::Response& res, int status, std::string_view message);
    static void Html(httplib::Response& res, std::string html);
    static std::string EscapeHtml(std::string_view text);
};

} // namespace Backend
