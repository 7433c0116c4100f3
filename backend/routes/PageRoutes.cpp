/*
 * Serves the HTML pages and the media files that go with them. A page handler builds a fragment of
 * HTML, escaping values from the request or the catalogue, and Page wraps it in the common layout.
 * Wine pages and pictures look the wine up by the number in the address and answer 404 when it is
 * not found. The cart page works from the cart sent in the request, asking the catalogue for names
 * and prices, so nothing about a cart is kept between requests.
 */
#include "backend/routes/PageRoutes.h"

#include <fmt/format.h>

#include "backend/routes/HttpReply.h"
#include "backend/server/BottlePicture.h"
#include "backend/server/EstatePicture.h"
#include "backend/server/SampleVideos.h"
#include "engine/json/JsonDocument.h"

namespace Backend {
namespace {

// The title is escaped here, in both places it appears, so callers pass it raw. The body is
// inserted as it is: callers must escape each outside value they put in it.
std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>" +
           HttpReply::EscapeHtml(title) +
           "</title><style>body{font-family:sans-serif;background:#FAF6F0;color:#2B2B2B;margin:2em}"
           "h1{color:#6D1A36}td,th{padding:.3em .8em;text-align:left}</style></head><body><h1>" +
           HttpReply::EscapeHtml(title) + "</h1>" + body + "</body></html>";
}

std::string Euros(double price) {
    // Two decimals are always written, so a finite price has a point to replace: 12.5 gives "12,50
    // €".
    auto text = fmt::format("{:.2f} €", price);
    text[text.find('.')] = ',';
    return text;
}

// Used both to check the cart and to word the message that refuses it, so the two agree.
constexpr std::int64_t minCount = 1, maxCount = 999;

// Empty when a count is not a whole number of bottles in 1…999.
std::string CartPage(const std::string& cartText, const BackendContext& context) {
    auto cart = Engine::Json::JsonDocument::Parse(cartText);
    // Anything but an object with at least one member is shown as an empty cart, with status 200,
    // not refused as invalid.
    if (!cart.Root().IsObject() || cart.Root().Size() == 0)
        return Page("Votre panier", "<p>Votre panier est vide.</p>");
    std::string rows;
    double total = 0;
    std::int64_t bottles = 0;
    for (auto line : cart.Root().Members()) {
        auto count = line.value.GetInt();
        // The whole number must equal the value as a double: 2.5 equals no integer and is refused,
        // while 3.0 can pass as 3. One bad line discards the whole page.
        if (!line.value.IsNumber() || static_cast<double>(count) != line.value.GetDouble() ||
            count < minCount || count > maxCount)
            return {};
        WineQuery query;
        // Each key of the cart is taken as an EAN and looked up by itself, one catalogue query per
        // line.
        query.eans = {std::string(line.key)};
        auto answer = context.catalogue.Find(query);
        // When the catalogue gives no answer, "[]" stands in, so the line is handled like an
        // unknown EAN.
        auto found = Engine::Json::JsonDocument::Parse(answer ? *answer : "[]");
        auto wine = found.Root()[std::size_t{0}];
        std::string name =
            wine.IsMissing() ? "Référence inconnue " + std::string(line.key) : wine["libelle"].GetString();
        double price = wine["prixVente"].GetDouble();
        // Two bottles at 12.50 add 25.00 to the total and 2 to the bottle count.
        total += price * static_cast<double>(count);
        bottles += count;
        // The name needs escaping whatever its source: for an unknown wine it contains the key
        // sent in the cart.
        rows += "<tr><td>" + HttpReply::EscapeHtml(name) + "</td><td>" + std::to_string(count) + "</td><td>" +
                Euros(price) + "</td></tr>";
    }
    return Page("Votre panier",
                "<p>Retrouvez ci-dessous les bouteilles de votre sélection, à réserver en magasin.</p>"
                "<table><tr><th>Vin</th><th>Quantité</th><th>Prix unitaire</th></tr>" +
                    rows +
                    "</table>"
                    "<p>" +
                    std::to_string(bottles) + " bouteille(s), total : <b>" + Euros(total) +
                    "</b></p>"
                    "<p><button>Confirmer ma réservation</button></p>");
}

} // namespace

void PageRoutes::Register(httplib::Server& server, BackendContext& context) {
    server.Get("/probe", [](const httplib::Request&, httplib::Response& res) {
        HttpReply::Html(res,
                        "<!DOCTYPE html><html itemscope itemtype=\"https://schema.org/WebPage\" lang=\"fr\">"
                        "<head><meta charset=\"utf-8\"><title>ZEV21</title></head>"
                        "<body>Service disponible.</body></html>");
    });

    // The store page "Mettre à jour" opens in a demo, in place of the real store's.
    server.Get("/apps/details", [](const httplib::Request& req, httplib::Response& res) {
        // The id comes straight from the address and is shown on the page, hence the escaping.
        HttpReply::Html(res, Page("ZEV21 — Boutique d’applications",
                                  "<p>Application : <b>" + HttpReply::EscapeHtml(req.get_param_value("id")) +
                                      "</b></p><p>Ceci est la page de démonstration de la boutique : la "
                                      "dernière version de l’application s’installe depuis la vraie boutique."
                                      "</p><p><button>Mettre à jour</button></p>"));
    });

    // The optional slash lets both /shop and /shop/ reach this page.
    server.Get(R"(/shop/?)", [](const httplib::Request&, httplib::Response& res) {
        HttpReply::Html(
            res, Page("Foire aux vins ZEV21 — Réservation",
                      "<p>Bienvenue sur le site de réservation de la foire aux vins.</p>"
                      "<p>Composez votre panier dans l’application, puis réservez ici vos bouteilles.</p>"));
    });

    server.Get("/shop/panier", [&context](const httplib::Request& req, httplib::Response& res) {
        auto page = CartPage(req.get_param_value("cart"), context);
        // CartPage signals a bad quantity with an empty text; an empty cart still gives a full
        // page, so the two cases stay apart.
        if (!page.empty()) return HttpReply::Html(res, std::move(page));
        res.status = 400;
        res.set_content(
            Page("Panier invalide", fmt::format("<p>Chaque quantité doit être comprise entre {} et {} "
                                                "bouteilles.</p>",
                                                minCount, maxCount)),
            "text/html; charset=utf-8");
    });

    // At most nine digits, so the number is 999999999 or less and std::stoll cannot overflow or
    // fail. The word "panier" does not match, which keeps the cart page's address apart.
    server.Get(R"(/shop/(\d{1,9}))", [&context](const httplib::Request& req, httplib::Response& res) {
        auto json = context.catalogue.FindById(std::stoll(req.matches[1]));
        if (!json) {
            res.status = 404;
            return res.set_content(Page("Vin introuvable", "<p>Ce vin n’est pas au catalogue.</p>"),
                                   "text/html; charset=utf-8");
        }
        auto wine = Engine::Json::JsonDocument::Parse(*json);
        // The title goes in raw because Page escapes it; the appellation and region go into the
        // body and are escaped here.
        HttpReply::Html(res, Page(wine["libelle"].GetString(),
                                  "<p>" + HttpReply::EscapeHtml(wine["appellation"].GetStringView()) + " — " +
                                      HttpReply::EscapeHtml(wine["region"].GetStringView()) +
                                      "</p><p>Prix : <b>" + Euros(wine["prixVente"].GetDouble()) +
                                      "</b></p>"
                                      "<p><button>Réserver cette bouteille</button></p>"));
    });

    // The "-etiquette" ending is optional, and both addresses lead to the same picture.
    server.Get(R"(/media/wines/(\d{1,9})(-etiquette)?\.png)",
               [&context](const httplib::Request& req, httplib::Response& res) {
                   auto json = context.catalogue.FindById(std::stoll(req.matches[1]));
                   if (!json) return HttpReply::Error(res, 404, "no such picture");
                   auto wine = Engine::Json::JsonDocument::Parse(*json);
                   res.status = 200;
                   // Drawn from the catalogue entry at each request; no picture file is read.
                   res.set_content(BottlePicture::Png(LabelDesign::FromWine(wine.Root())), "image/png");
               });

    // The estate's pictures (drawn for each request) and the videos made at seeding.
    server.Get(R"(/media/wines/(\d{1,9})-(domaine|cave)\.png)", [&context](const httplib::Request& req,
                                                                           httplib::Response& res) {
        const long long id = std::stoll(req.matches[1]);
        // The wine's data is not used, only the fact that it exists, so an unknown number gets 404
        // instead of a drawing.
        if (!context.catalogue.FindById(id)) return HttpReply::Error(res, 404, "no such picture");
        res.status = 200;
        // The remainder fits an int and picks the drawing: wine 123456 passes 456, as does any
        // wine whose number ends in 456.
        res.set_content(req.matches[2] == "domaine" ? EstatePicture::VineyardPng(static_cast<int>(id % 1000))
                                                    : EstatePicture::CellarPng(static_cast<int>(id % 1000)),
                        "image/png");
    });
    server.Get(R"(/media/videos/(\d{1,9})\.mp4)", [&context](const httplib::Request& req,
                                                             httplib::Response& res) {
        // Found by file name alone, without asking the catalogue: number 42 reads "42.mp4" under
        // the videos' folder.
        auto bytes = context.files.Read(std::string(SampleVideos::Folder) + req.matches[1].str() + ".mp4");
        if (!bytes) return HttpReply::Error(res, 404, "no such video");
        res.status = 200;
        res.set_content(std::move(*bytes), "video/mp4");
    });

    // Depends on neither the request nor the context, so the lambda captures nothing.
    server.Get("/media/headband.png", [](const httplib::Request&, httplib::Response& res) {
        res.status = 200;
        res.set_content(BottlePicture::HeadbandIconPng(), "image/png");
    });
}

} // namespace Backend
