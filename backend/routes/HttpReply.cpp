/*
 * Fills in HTTP responses for the routes: JSON, HTML and errors, with gzip where the client
 * accepts it. JSON takes one of two paths. A short-lived answer is put in the response body, where
 * CompressIfAsked may code it later; a shared one is streamed from its own memory and coded, if at
 * all, before streaming starts. Both paths apply the same minimum size and set the same headers.
 */
#include "backend/routes/HttpReply.h"

#include <zlib.h>

#include "backend/server/Gzip.h"
#include "backend/server/GzipCache.h"
#include "engine/json/JsonWriter.h"

namespace Backend {
namespace {

constexpr const char* jsonType = "application/json; charset=utf-8";

bool AsksForGzip(const httplib::Request& req) {
    return Gzip::Accepted(req.get_header_value("Accept-Encoding"));
}

void MarkGzip(httplib::Response& res) {
    res.set_header("Content-Encoding", "gzip");
    // Tells caches that the body depends on the request's Accept-Encoding, so a gzip copy is not
    // handed to a client that cannot read it.
    res.set_header("Vary", "Accept-Encoding");
}

} // namespace

void HttpReply::Json(httplib::Response& res, int status, std::string json) {
    res.status = status;
    res.body = std::move(json);
    res.set_header("Content-Type", jsonType);
}

void HttpReply::Json(const httplib::Request& req, httplib::Response& res,
                     const std::shared_ptr<const std::string>& json, GzipCache* kept) {
    auto body = json;
    if (json->size() >= Gzip::MinSize && AsksForGzip(req)) {
        // With a cache the coded form comes from there; without one it is made for this response
        // and freed with it.
        body =
            kept ? kept->Of(json) : std::make_shared<const std::string>(Gzip::Compress(*json, Z_BEST_SPEED));
        MarkGzip(res);
    }
    res.status = 200;
    // The sending happens after the handler returns, so the lambda holds its own shared pointer to
    // keep the bytes alive until then. The length is cut to what remains after the offset.
    res.set_content_provider(
        body->size(), jsonType, [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            return sink.write(body->data() + offset, std::min(length, body->size() - offset));
        });
}

void HttpReply::CompressIfAsked(const httplib::Request& req, httplib::Response& res) {
    // Other types (pages) are coded by the server library itself.
    auto type = res.get_header_value("Content-Type");
    bool json = type.starts_with("application/json") || type.starts_with("application/ld+json");
    // The Content-Encoding test keeps a body that is already coded from being coded twice.
    if (!json || res.body.size() < Gzip::MinSize || res.has_header("Content-Encoding") || !AsksForGzip(req))
        return;
    res.body = Gzip::Compress(res.body, Z_BEST_SPEED);
    MarkGzip(res);
    // The library has already announced the plain length by the time this runs.
    res.headers.erase("Content-Length");
    // In httplib set_header adds an entry rather than replacing one, so without the erase the
    // response would carry two lengths.
    res.set_header("Content-Length", std::to_string(res.body.size()));
}

void HttpReply::Error(httplib::Response& res, int status, std::string_view message) {
    Engine::Json::JsonWriter writer;
    writer.BeginObject().Key("error").String(message).EndObject();
    Json(res, status, writer.Text());
}

void HttpReply::Html(httplib::Response& res, std::string html) {
    res.status = 200;
    res.body = std::move(html);
    res.set_header("Content-Type", "text/html; charset=utf-8");
}

// Covers both kinds of quote, so the result fits in text and in quoted attributes. Each character
// is read once, so the & of an entity just added is not escaped again: "a<b" gives "a&lt;b".
std::string HttpReply::EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace Backend
