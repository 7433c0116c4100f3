/*
 * Answers a stock query for one EAN with {"currentStock": n}, the count coming from the catalogue.
 */
#include "backend/routes/StockRoutes.h"

#include "backend/routes/HttpReply.h"
#include "engine/json/JsonWriter.h"

namespace Backend {

void StockRoutes::Register(httplib::Server& server, BackendContext& context) {
    server.Get(R"(/stock/([^/]+))", [&context](const httplib::Request& req, httplib::Response& res) {
        // The token is checked before the lookup, so a caller without it gets 401 for known and
        // unknown EANs alike.
        if (!BackendSettings::Matches(req.get_header_value("X-AUTH-TOKEN"), context.settings.stockToken))
            return HttpReply::Error(res, 401, "invalid token");
        auto stock = context.catalogue.StockOf(req.matches[1]);
        if (!stock) return HttpReply::Error(res, 404, "unknown EAN");
        Engine::Json::JsonWriter writer;
        writer.BeginObject().Key("currentStock").Int(*stock).EndObject();
        HttpReply::Json(res, 200, writer.Take());
    });
}

} // namespace Backend
