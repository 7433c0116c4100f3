/*
 * Gives HTTP access to the file storage: metadata can be read or patched, and contents downloaded
 * or uploaded. The object's path is whatever follows the prefix in the address, slashes included,
 * and goes to the storage as matched. The replies about metadata share one JSON form, whose
 * download address leads back to the data route here. The handlers keep a reference to the
 * context, which must live as long as the server.
 */
#include "backend/routes/FileRoutes.h"

#include "backend/routes/HttpReply.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/strings/Ascii.h"

namespace Backend {
namespace {

// Encodes each segment of a storage path for use in a URL.
std::string UrlPath(const std::string& path) {
    // Indexed by a half byte, 0 to 15. The loop takes c as unsigned char because a negative char
    // would index outside the table.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : path) {
        // The slash stays plain so that folders remain separate segments of the address.
        bool plain = Engine::Strings::Ascii::IsAlnum(static_cast<char>(c)) || c == '-' || c == '_' ||
                     c == '.' || c == '~' || c == '/';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High half first: a space, 0x20, becomes "%20". Text in UTF-8 is coded byte by byte,
            // so "é" becomes "%C3%A9".
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

std::string MetadataJson(const FileStorage::Metadata& meta, const BackendContext& context) {
    auto slash = meta.path.rfind('/');
    Engine::Json::JsonWriter w;
    w.BeginObject();
    // The name is what follows the last slash: "a/b.png" gives "b.png", and a path without a slash
    // is its own name.
    w.Key("name").String(slash == std::string::npos ? meta.path : meta.path.substr(slash + 1));
    w.Key("path").String(meta.path);
    w.Key("size").Int(meta.size);
    w.Key("contentType").String(meta.contentType);
    w.Key("cacheControl").String(meta.cacheControl);
    w.Key("updated").String(meta.updated);
    // Only the address is percent-encoded; "path" above keeps the storage's own spelling.
    w.Key("downloadUrl").String(context.baseUrl + "/files/data/" + UrlPath(meta.path));
    w.EndObject();
    return w.Take();
}

} // namespace

void FileRoutes::Register(httplib::Server& server, BackendContext& context) {
    server.Get(R"(/files/meta/(.+))", [&context](const httplib::Request& req, httplib::Response& res) {
        auto meta = context.files.Describe(req.matches[1]);
        if (!meta) return HttpReply::Error(res, 404, "no such object");
        HttpReply::Json(res, 200, MetadataJson(*meta, context));
    });

    server.Patch(R"(/files/meta/(.+))", [&context](const httplib::Request& req, httplib::Response& res) {
        auto body = Engine::Json::JsonDocument::Parse(req.body);
        // Checked before the storage is touched, so a body without a text value gets 400 even when
        // the object does not exist.
        if (!body["cacheControl"].IsString())
            return HttpReply::Error(res, 400, "expected {\"cacheControl\": text}");
        if (!context.files.SetCacheControl(req.matches[1], body["cacheControl"].GetString()))
            return HttpReply::Error(res, 404, "no such object");
        HttpReply::Json(res, 200, MetadataJson(*context.files.Describe(req.matches[1]), context));
    });

    server.Get(R"(/files/data/(.+))", [&context](const httplib::Request& req, httplib::Response& res) {
        auto meta = context.files.Describe(req.matches[1]);
        auto bytes = context.files.Read(req.matches[1]);
        // Type and contents come from two separate calls, and both must succeed before anything is
        // sent.
        if (!meta || !bytes) return HttpReply::Error(res, 404, "no such object");
        res.status = 200;
        res.set_content(*bytes, meta->contentType.c_str());
    });

    server.Put(R"(/files/data/(.+))", [&context](const httplib::Request& req, httplib::Response& res) {
        std::string path = req.matches[1];
        // Refused here, so that a bad path gets 400 rather than the 500 of a failed write.
        if (!FileStorage::IsValidPath(path)) return HttpReply::Error(res, 400, "invalid object path");
        auto contentType = req.get_header_value("Content-Type");
        // An upload without a Content-Type is stored as plain bytes; without X-Meta-Cache-Control
        // the storage is given an empty text.
        auto meta = context.files.Write(path, req.body,
                                        contentType.empty() ? "application/octet-stream" : contentType,
                                        req.get_header_value("X-Meta-Cache-Control"));
        if (!meta) return HttpReply::Error(res, 500, "cannot store the object");
        HttpReply::Json(res, 200, MetadataJson(*meta, context));
    });
}

} // namespace Backend
