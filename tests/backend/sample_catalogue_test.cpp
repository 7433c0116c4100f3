/*
 * Checks the generated wine catalogue for a fixed seed: same seed, same output, and enough wines
 * of the special kinds. The tests call Generate and inspect the wines directly, or compare and
 * measure the text from ToJsonArray. Barcodes are verified with a check digit computed here, apart
 * from the catalogue's own function. Other tests hold colours, grapes and labels against known
 * appellations, and the JSON size against a range.
 */
#include <gtest/gtest.h>

#include <set>

#include "backend/catalogue/SampleCatalogue.h"
#include "engine/json/JsonDocument.h"

using Backend::SampleCatalogue;

namespace {

// Digits at even indexes weigh 1 and those at odd indexes 3; the last digit brings the sum to a
// multiple of ten. For 4006381333931 the sum is 89, so the digit is 10 - 9 = 1. The outer modulo
// turns 10 into 0 when the sum already ends in 0.
bool HasValidCheckDigit(const std::string& ean) {
    if (ean.size() != 13) return false;
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += (ean[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10 == ean[12] - '0';
}

TEST(SampleCatalogue, ComputesTheEan13CheckDigit) {
    // Published examples of EAN-13 codes.
    EXPECT_EQ(SampleCatalogue::WithCheckDigit("400638133393"), "4006381333931");
    EXPECT_EQ(SampleCatalogue::WithCheckDigit("590123412345"), "5901234123457");
    // A sum of 0 gives 10 - 0 = 10, which must come out as the digit 0.
    EXPECT_EQ(SampleCatalogue::WithCheckDigit("000000000000"), "0000000000000");
}

TEST(SampleCatalogue, IsDeterministicAndCoversWhatTheAppShows) {
    auto wines = SampleCatalogue::Generate(21);
    EXPECT_EQ(SampleCatalogue::ToJsonArray(wines),
              SampleCatalogue::ToJsonArray(SampleCatalogue::Generate(21)));
    EXPECT_NE(SampleCatalogue::ToJsonArray(wines),
              SampleCatalogue::ToJsonArray(SampleCatalogue::Generate(22)));

    // The counters add up booleans. multipleOnly and cartonOnly count the wines with a code of
    // that kind, whatever other codes they carry.
    int fair = 0, noVintage = 0, noPicture = 0, multipleOnly = 0, cartonOnly = 0, medals = 0, promos = 0;
    std::set<std::string> barcodes;
    std::set<std::string> colours;
    for (const auto& wine : wines) {
        fair += wine.InFair();
        noVintage += wine.millesime.empty();
        noPicture += wine.cover.empty();
        multipleOnly += !wine.eanMultiple.empty();
        cartonOnly += !wine.eanCarton.empty();
        // A medal counts only if the pictogram flag is set and the text starts with "Médaille ";
        // rfind from position 0 is a prefix test.
        medals += wine.pictoMedailles && wine.medailles.rfind("Médaille ", 0) == 0;
        promos += !wine.mecaniquePromo.empty();
        colours.insert(wine.couleur);
        EXPECT_GE(wine.prixVente, 4.0);
        EXPECT_LE(wine.prixVente, 150.0);
        EXPECT_GE(wine.niveauGarde, 1);
        EXPECT_LE(wine.niveauGarde, 3);
        for (const auto* code : {&wine.ean, &wine.eanMultiple, &wine.eanCarton}) {
            // A wine need not have all three codes; an empty one would fail the length test.
            if (code->empty()) continue;
            EXPECT_TRUE(HasValidCheckDigit(*code)) << *code;
            // The set is shared by all wines and all three kinds of code, so a carton code equal
            // to some bottle's code fails too.
            EXPECT_TRUE(barcodes.insert(*code).second) << "barcode used twice: " << *code;
        }
        if (!wine.InFair()) {
            EXPECT_TRUE(wine.mecaniquePromo.empty());
        }
    }
    EXPECT_EQ(fair, SampleCatalogue::FairWineCount);
    EXPECT_EQ(static_cast<int>(wines.size()) - fair, SampleCatalogue::OtherWineCount);
    // More than ten of each kind, so that none of these cases hangs on a single wine.
    for (int count : {noVintage, noPicture, multipleOnly, cartonOnly, medals, promos}) EXPECT_GT(count, 10);
    // Comparing whole sets also catches a fourth colour or another spelling.
    EXPECT_EQ(colours, (std::set<std::string>{"Blanc", "Rosé", "Rouge"}));
}

TEST(SampleCatalogue, ColoursAndGrapesAreThoseOfTheAppellation) {
    // What a French reader knows of these appellations; each must appear in the catalogue.
    struct Case {
        std::string appellation;
        std::set<std::string> colours;
        std::set<std::string> grapes; // empty: not checked
    };
    const Case cases[] = {
        {"Champagne", {"Blanc", "Rosé"}, {"Chardonnay", "Pinot Noir", "Meunier"}},
        {"Entre-deux-Mers", {"Blanc"}, {}},
        {"Chablis", {"Blanc"}, {"Chardonnay"}},
        {"Meursault", {"Blanc"}, {"Chardonnay"}},
        {"Muscadet Sèvre et Maine", {"Blanc"}, {"Melon de Bourgogne"}},
        {"Pauillac", {"Rouge"}, {}},
        {"Pommard", {"Rouge"}, {"Pinot Noir"}},
        {"Morgon", {"Rouge"}, {"Gamay"}},
        {"Cahors", {"Rouge"}, {}},
        {"Tavel", {"Rosé"}, {}},
        {"Sancerre", {"Rouge", "Blanc", "Rosé"}, {"Pinot Noir", "Sauvignon Blanc"}},
    };
    // Appellations met so far. Without this record, a case whose appellation never came up would
    // pass unchecked.
    std::set<std::string> seen;
    for (const auto& wine : SampleCatalogue::Generate(21)) {
        for (const auto& c : cases) {
            if (wine.appellation != c.appellation) continue;
            seen.insert(c.appellation);
            EXPECT_TRUE(c.colours.count(wine.couleur)) << wine.couleur << " " << wine.appellation;
            if (c.grapes.empty()) continue;
            std::size_t from = 0;
            // Splits the list at ", ". With "Pinot Noir, Meunier" the comma is at 10, the first
            // grape is 10 letters long, and the next starts at 12. An empty list still runs once
            // and fails on the empty name.
            while (from <= wine.cepages.size()) {
                std::size_t comma = wine.cepages.find(", ", from);
                // For the last grape comma is npos; the length is then huge and substr stops at
                // the end of the text.
                auto grape = wine.cepages.substr(from, comma - from);
                EXPECT_TRUE(c.grapes.count(grape)) << grape << " in " << wine.appellation;
                if (comma == std::string::npos) break;
                from = comma + 2;
            }
        }
        // The label must begin like "Vin Rouge Pauillac ", with the wine's own colour and
        // appellation.
        EXPECT_EQ(wine.libelle.rfind("Vin " + wine.couleur + " " + wine.appellation + " ", 0), 0u)
            << wine.libelle;
    }
    EXPECT_EQ(seen.size(), std::size(cases));
}

// The bottle's format and the way it is sold are separate fields: "vendu par 6" may appear only in
// colisage, which is empty for wines without that condition.
TEST(SampleCatalogue, TheBottleAndTheSaleBySixAreApart) {
    int bySix = 0, magnums = 0;
    for (const auto& wine : SampleCatalogue::Generate(21)) {
        EXPECT_TRUE(wine.conditionnement == "Bouteille 75 cl" || wine.conditionnement == "Magnum 150 cl")
            << wine.conditionnement;
        EXPECT_TRUE(wine.colisage.empty() || wine.colisage == "vendu par 6") << wine.colisage;
        bySix += !wine.colisage.empty();
        magnums += wine.conditionnement == "Magnum 150 cl";
    }
    EXPECT_GT(bySix, 10);
    EXPECT_GT(magnums, 10);
}

TEST(SampleCatalogue, FrenchTextsUseTypographicApostrophes) {
    for (const auto& wine : SampleCatalogue::Generate(21))
        for (const auto* text :
             {&wine.appellation, &wine.robe, &wine.nez, &wine.bouche, &wine.histoireDomaine,
              &wine.commentairePepiteRvf, &wine.medailles, &wine.gardeTexte})
            EXPECT_EQ(text->find('\''), std::string::npos) << *text;
}

TEST(SampleCatalogue, EightHundredResourcesMakeAboutOneAndAHalfMegabytes) {
    auto wines = SampleCatalogue::Generate(21);
    // Generate returns the fair's wines plus the others, so this resize shortens the list to the
    // 800 counted below.
    wines.resize(SampleCatalogue::FairWineCount);
    auto text = SampleCatalogue::ToJsonArray(wines);
    EXPECT_GT(text.size(), 1'400'000u);
    EXPECT_LT(text.size(), 1'800'000u);
    auto document = Engine::Json::JsonDocument::Parse(text);
    ASSERT_TRUE(document.Ok()) << document.Error();
    EXPECT_EQ(document.Root().Size(), 800u);
}

} // namespace
