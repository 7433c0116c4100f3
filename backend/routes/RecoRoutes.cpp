/*
 * Runs a login that issues a token, and a search that accepts it and returns wines in order of
 * score. The search checks the token, then the parameters, and only then reads the catalogue. It
 * scores each wine up to the asked price, sorts light records that point back to the wines by
 * index, cuts the list to the page size and writes what is left as JSON-LD. Tokens live in the
 * shared context, which ties the two handlers together.
 */
#include "backend/routes/RecoRoutes.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/routes/HttpReply.h"
#include "backend/server/RecoScorer.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"

namespace Backend {
namespace {

// What the sort moves around in place of the JSON values; index is the wine's position in the
// wines list.
struct Scored {
    double score;
    std::int64_t id;
    std::size_t index;
};

// The member's wine as the service describes it: a few keys of the resource and its catalogue references.
void WriteWine(Engine::Json::JsonWriter& w, const Engine::Json::JsonValue& wine) {
    auto id = wine["id"].GetInt();
    w.BeginObject();
    w.Key("@id").String(fmt::format("/api/wines/{}", id)).Key("@type").String("Wine");
    w.Key("id").Int(id);
    w.Key("libelle").String(wine["libelle"].GetStringView());
    w.Key("couleur").String(wine["couleur"].GetStringView());
    w.Key("region").String(wine["region"].GetStringView());
    w.Key("prixVente").Double(wine["prixVente"].GetDouble());
    // A list holding a single catalogue, whose reference is the wine's EAN.
    w.Key("catalogs").BeginArray().BeginObject();
    w.Key("@type")
        .String("Catalog")
        .Key("groupe")
        .String("zev")
        .Key("reference")
        .String(wine["ean"].GetStringView());
    w.EndObject().EndArray();
    w.EndObject();
}

} // namespace

void RecoRoutes::Register(httplib::Server& server, BackendContext& context) {
    server.Post("/reco/login_check", [&context](const httplib::Request& req, httplib::Response& res) {
        auto body = Engine::Json::JsonDocument::Parse(req.body);
        const auto& settings = context.settings;
        // Both compared, whatever the first gives, so the time tells nothing about which was wrong.
        bool user = BackendSettings::Matches(body["username"].GetStringView(), settings.recoUsername);
        bool password = BackendSettings::Matches(body["password"].GetStringView(), settings.recoPassword);
        // The single & joins two results already computed. A body that did not parse is refused
        // only after both comparisons, with the same message as a wrong password.
        if (!body.Ok() || !(user & password)) return HttpReply::Error(res, 401, "Invalid credentials.");
        Engine::Json::JsonWriter writer;
        writer.BeginObject().Key("token").String(context.recoTokens.Issue()).EndObject();
        HttpReply::Json(res, 200, writer.Take());
    });

    server.Get(
        "/reco/api/wines/search-by-profil", [&context](const httplib::Request& req, httplib::Response& res) {
            auto authorization = req.get_header_value("Authorization");
            constexpr std::string_view bearer = "Bearer ";
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for the prefix. The substr runs only once the prefix is there, so its start is
            // within the text.
            if (authorization.rfind(bearer, 0) != 0 ||
                !context.recoTokens.IsValid(authorization.substr(bearer.size())))
                return HttpReply::Error(res, 401, "JWT Token not found");
            auto scorer = RecoScorer::FromParameters(req.params);
            if (!scorer) return HttpReply::Error(res, 400, "answersstring and prix are required");

            // The price limit is applied by the catalogue, so dearer wines are never scored.
            auto document =
                Engine::Json::JsonDocument::Parse(context.catalogue.FairWinesUpTo(scorer->MaxPrice()));
            if (!document.Ok()) return HttpReply::Error(res, 500, "catalogue unavailable");
            std::vector<Engine::Json::JsonValue> wines;
            std::vector<Scored> scored;
            for (auto wine : document.Root().Items()) {
                // Must come before the record is made: the index is taken as wines.size() - 1, the
                // place of the wine just added.
                wines.push_back(wine);
                scored.push_back({scorer->Score(wine), wine["id"].GetInt(), wines.size() - 1});
            }
            // Equal scores fall back to the smaller id, so the same data gives the same order.
            // Sorting downwards, ids 9, 7 and 4 with scores 2.0, 3.5 and 3.5 come out as 4, 7, 9.
            std::stable_sort(scored.begin(), scored.end(), [&](const Scored& a, const Scored& b) {
                if (a.score != b.score) return scorer->Ascending() ? a.score < b.score : a.score > b.score;
                return a.id < b.id;
            });
            // Cut only after sorting, so that the best entries are the ones kept.
            if (static_cast<int>(scored.size()) > scorer->PageSize()) scored.resize(scorer->PageSize());

            Engine::Json::JsonWriter w;
            w.BeginObject();
            w.Key("@context").String("/contexts/Wine").Key("@id").String("/api/wines/search-by-profil");
            w.Key("@type").String("hydra:Collection");
            w.Key("hydra:member").BeginArray();
            for (const auto& entry : scored) {
                // Each member wraps its wine under the key "0", with the score beside it rather
                // than inside the wine.
                w.BeginObject().Key("0");
                WriteWine(w, wines[entry.index]);
                // Sent as text with two decimals, 3.456 as "3.46". The sort used the full value,
                // so neighbours may show the same score.
                w.Key("winegenderreco").String(fmt::format("{:.2f}", entry.score));
                w.EndObject();
            }
            w.EndArray();
            w.Key("hydra:totalItems").Int(static_cast<std::int64_t>(scored.size()));
            w.EndObject();
            res.status = 200;
            // Filled in directly because HttpReply::Json would set the plain JSON type;
            // HttpReply::CompressIfAsked accepts this one too.
            res.body = w.Take();
            res.set_header("Content-Type", "application/ld+json; charset=utf-8");
        });
}

} // namespace Backend
