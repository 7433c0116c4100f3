/*
 * Serves JSON documents grouped in collections: list with an optional filter, read, replace, merge
 * and delete. Bodies go to the document store as they were sent, and placeholders are filled in by
 * Resolve() on the way out, so the stored text keeps them. Each handler that returns documents
 * wraps them through WriteDocument(), which gives lists, reads and writes the same id and fields
 * shape.
 */
#include "backend/routes/StoreRoutes.h"

#include "backend/routes/HttpReply.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"

namespace Backend {
namespace {

// The search resumes after the inserted text, so a replacement that itself contains the
// placeholder is not expanded again. The placeholder must not be empty: an empty one is found at
// every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The id is escaped as a string, but the fields are inserted raw: they must already be valid JSON
// or the whole answer is broken.
void WriteDocument(Engine::Json::JsonWriter& writer, const std::string& id, const std::string& fields) {
    writer.BeginObject().Key("id").String(id).Key("fields").Raw(fields).EndObject();
}

// The compact JSON of a query value: the value itself when it is JSON ("true", "3", "\"x\""), else a string.
std::string QueryValue(const std::string& text) {
    // A query of 3 stays the number 3 and abc becomes the string "abc"; to match the string "3"
    // the client has to send it with its quotes.
    auto parsed = Engine::Json::JsonDocument::Parse(text);
    if (parsed.Ok()) return parsed.Root().RawJson();
    Engine::Json::JsonWriter writer;
    writer.String(text);
    return writer.Take();
}

} // namespace

std::string StoreRoutes::Resolve(std::string fields, const BackendContext& context) {
    // Both stand inside JSON strings: the address needs no escaping, the token is escaped as string content.
    ReplaceAll(fields, "${BASE_URL}", context.baseUrl);
    std::string token;
    Engine::Json::JsonWriter::AppendQuoted(token, context.settings.stockToken);
    // AppendQuoted() adds surrounding quotes that the stored string already has, so the first and
    // last characters are dropped: a"b is quoted as "a\"b" and goes in as a\"b.
    ReplaceAll(fields, "${STOCK_TOKEN}", std::string_view(token).substr(1, token.size() - 2));
    return fields;
}

void StoreRoutes::Register(httplib::Server& server, BackendContext& context) {
    server.Get(R"(/store/([^/]+))", [&context](const httplib::Request& req, httplib::Response& res) {
        bool filtered = req.has_param("where");
        std::string field = req.get_param_value("where");
        std::string wanted = QueryValue(req.get_param_value("equals"));
        Engine::Json::JsonWriter writer;
        writer.BeginObject().Key("documents").BeginArray();
        for (const auto& document : context.documents.List(req.matches[1])) {
            auto fields = Resolve(document.fields, context);
            // The filter compares JSON text after the placeholders are filled in, so a query on an
            // address must give the real one.
            if (filtered && Engine::Json::JsonDocument::Parse(fields)[field].RawJson() != wanted) continue;
            WriteDocument(writer, document.id, fields);
        }
        writer.EndArray().EndObject();
        HttpReply::Json(res, 200, writer.Take());
    });

    server.Get(R"(/store/([^/]+)/([^/]+))", [&context](const httplib::Request& req, httplib::Response& res) {
        auto fields = context.documents.Get(req.matches[1], req.matches[2]);
        if (!fields) return HttpReply::Error(res, 404, "no such document");
        Engine::Json::JsonWriter writer;
        WriteDocument(writer, req.matches[2], Resolve(*fields, context));
        HttpReply::Json(res, 200, writer.Take());
    });

    // Builds the handler for both PUT and PATCH. The flag is captured by value because this
    // parameter is gone by the time a request arrives; the context is captured by reference and
    // must outlive the server's handlers.
    auto write = [&context](bool merge) {
        return [&context, merge](const httplib::Request& req, httplib::Response& res) {
            if (!Engine::Json::JsonDocument::Parse(req.body).Root().IsObject())
                return HttpReply::Error(res, 400, "the body must be a JSON object of fields");
            bool stored = merge ? context.documents.Merge(req.matches[1], req.matches[2], req.body)
                                : context.documents.Put(req.matches[1], req.matches[2], req.body);
            // The document is read back so that the reply shows what the store now holds, not an
            // echo of the body.
            auto fields = context.documents.Get(req.matches[1], req.matches[2]);
            if (!stored || !fields) return HttpReply::Error(res, 500, "cannot store the document");
            Engine::Json::JsonWriter writer;
            WriteDocument(writer, req.matches[2], Resolve(*fields, context));
            HttpReply::Json(res, 200, writer.Take());
        };
    };
    server.Put(R"(/store/([^/]+)/([^/]+))", write(false));
    server.Patch(R"(/store/([^/]+)/([^/]+))", write(true));

    server.Delete(R"(/store/([^/]+)/([^/]+))",
                  [&context](const httplib::Request& req, httplib::Response& res) {
                      if (!context.documents.Remove(req.matches[1], req.matches[2]))
                          return HttpReply::Error(res, 404, "no such document");
                      res.status = 204;
                  });
}

} // namespace Backend
