/*
 * Connects HTTP addresses to the catalogue, favourites and analytics stores of the shared context.
 * The two POST handlers check the body before anything is stored, and an empty result from a store
 * becomes an error reply. The handlers hold the context by reference, so it must outlive the
 * server.
 */
#include "backend/routes/CatalogueRoutes.h"

#include "backend/routes/HttpReply.h"
#include "backend/server/AnalyticsEvent.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"

namespace Backend {
namespace {

// An empty array passes, as it holds nothing to refuse; a single item that is not a string fails
// the whole backup.
bool IsFavouritesBackup(const Engine::Json::JsonDocument& body) {
    auto data = body["data"];
    if (!data.IsArray()) return false;
    for (auto item : data.Items())
        if (!item.IsString()) return false;
    return true;
}

} // namespace

void CatalogueRoutes::Register(httplib::Server& server, BackendContext& context) {
    server.Get("/api/wines", [&context](const httplib::Request& req, httplib::Response& res) {
        auto query = WineQuery::FromParameters(req.params);
        auto answer = context.catalogue.Find(query);
        if (!answer) return HttpReply::Error(res, 500, "catalogue unavailable");
        // Only answers the store keeps go through the gzip cache; with a null cache HttpReply
        // compresses afresh for the request.
        HttpReply::Json(req, res, answer, CatalogueStore::Keeps(query) ? &context.gzipped : nullptr);
    });

    server.Post("/api/users", [&context](const httplib::Request& req, httplib::Response& res) {
        auto body = Engine::Json::JsonDocument::Parse(req.body);
        if (!body.Ok() || !IsFavouritesBackup(body))
            return HttpReply::Error(res, 400, "expected {\"data\": [strings]}");
        auto code = context.favourites.Save(req.body);
        if (!code) return HttpReply::Error(res, 500, "cannot store the favourites");
        Engine::Json::JsonWriter writer;
        // The backup goes back as a JSON string holding the body's text, not as a nested object.
        writer.BeginObject().Key("id").String(*code).Key("data").String(req.body).EndObject();
        HttpReply::Json(res, 201, writer.Take());
    });

    server.Get(R"(/api/users/([^/]+))", [&context](const httplib::Request& req, httplib::Response& res) {
        auto body = context.favourites.Load(req.matches[1]);
        if (!body) return HttpReply::Error(res, 404, "unknown code");
        HttpReply::Json(res, 200, std::move(*body));
    });

    server.Post("/api/analytics", [&context](const httplib::Request& req, httplib::Response& res) {
        // Measured before parsing, so an oversized event costs no parse.
        if (req.body.size() > AnalyticsEvent::MaxBodyBytes)
            return HttpReply::Error(res, 413, "event too large");
        // The parsed event serves only as a check; the text received is what gets stored.
        if (auto event = AnalyticsEvent::Parse(req.body); !event)
            return HttpReply::Error(res, 400, event.ErrorText());
        auto id = context.analytics.Add(req.body);
        if (!id) return HttpReply::Error(res, 500, "cannot store the event");
        Engine::Json::JsonWriter writer;
        writer.BeginObject().Key("id").Int(*id).EndObject();
        HttpReply::Json(res, 201, writer.Take());
    });
}

} // namespace Backend
