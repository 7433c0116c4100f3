#include "backend/routes/HttpReply.h"

#include "engine/json/JsonWriter.h"

namespace Backend {

void HttpReply::Json(httplib::Response& res, int status, const std::string& json) {
    res.status = status;
    res.set_content(json, "application/json; charset=utf-8");
}

void HttpReply::Error(httplib::Response& res, int status, std::string_view message) {
    Engine::Json::JsonWriter writer;
    writer.BeginObject().Key("error").String(message).EndObject();
    Json(res, status, writer.Text());
}

void HttpReply::Html(httplib::Response& res, const std::string& html) {
    res.status = 200;
    res.set_content(html, "text/html; charset=utf-8");
}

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
