/*
 * Fills and reads the SQLite tables of wines, their search text and their stock. Find borrows a
 * pooled connection and, for the queries Keeps accepts, first looks in a map shared between
 * threads, where each answer carries the catalogue version it was read under; other queries go
 * straight to Query. Query builds one SQL text together with the list of values to bind, then
 * joins the stored JSON texts into an array without parsing them. The lookups by id, EAN and price
 * run fixed statements of their own.
 */
#include "backend/server/CatalogueStore.h"

#include <algorithm>
#include <variant>

#include "backend/server/TextFold.h"

namespace Backend {
namespace {

using Binding = std::variant<std::string, double, std::int64_t>;

// A count of 3 gives "?, ?, ?". Zero gives an empty text, which is why Query adds an IN condition
// only for a list that holds something.
std::string Placeholders(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
    return text;
}

// FTS5 query of prefix terms, all required: "chat"* "rhone"*.
std::string MatchExpression(const std::vector<std::string>& words) {
    std::string expression;
    for (const auto& word : words) {
        if (!expression.empty()) expression += ' ';
        // The quotes make FTS5 take the word as text even when it looks like an operator such as
        // NOT; the star after them makes it a prefix.
        expression += '"' + word + "\"*";
    }
    return expression;
}

// Gives -1 when no version can be read. Find takes a negative version as a sign to neither use nor
// keep an answer.
std::int64_t CatalogueVersion(SqliteDatabase& db) {
    auto statement = db.Prepare("SELECT n FROM catalogue_version");
    return statement.Step() ? statement.Int(0) : -1;
}

} // namespace

// Prepares the three statements once and reuses them for each wine, hence the Reset before each
// round of binding. It stops at the first failure and opens no transaction itself, so the rows
// already written stay unless the caller rolls them back.
bool CatalogueStore::Insert(SqliteDatabase& db, const std::vector<SampleWine>& wines) {
    auto wine =
        db.Prepare("INSERT OR REPLACE INTO wines(id, id_vantor, ean, ean_multiple, ean_carton, region_key, "
                   "colour_key, price, json) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    auto search = db.Prepare("INSERT INTO wines_search(rowid, text) VALUES(?, ?)");
    auto stock = db.Prepare("INSERT OR REPLACE INTO stock(ean, current) VALUES(?, ?)");
    for (const auto& w : wines) {
        wine.Reset();
        wine.Bind(1, std::int64_t{w.id}).Bind(2, w.idVantor).Bind(3, w.ean).Bind(4, w.eanMultiple);
        // Region and colour are stored folded as keys, while the JSON keeps the original spelling.
        // Query compares these keys with the values it is given as they are, so those must be
        // folded the same way.
        wine.Bind(5, w.eanCarton).Bind(6, TextFold::Fold(w.region)).Bind(7, TextFold::Fold(w.couleur));
        wine.Bind(8, w.prixVente).Bind(9, w.ToJson());
        search.Reset();
        auto text =
            w.libelle + ' ' + w.domaineLibelle + ' ' + w.appellation + ' ' + w.region + ' ' + w.cepages;
        // The wine's id becomes the rowid of its search text; Query's search condition relies on
        // this to turn matches back into wines.
        search.Bind(1, std::int64_t{w.id}).Bind(2, TextFold::Fold(text));
        stock.Reset();
        stock.Bind(1, w.ean).Bind(2, std::int64_t{w.currentStock});
        if (!wine.Run() || !search.Run() || !stock.Run()) return false;
    }
    return true;
}

// A query of the whole fair: nothing narrows it but the catalogue, and its order is fixed.
bool CatalogueStore::Keeps(const WineQuery& query) {
    // Every filter Query reads, apart from idVantor and pageSize, must be tested here. Those two
    // form the key of the kept answers, so a filter added to Query alone would let a narrowed
    // query receive the whole fair's answer.
    return query.eans.empty() && query.eanMultiple.empty() && query.eanCarton.empty() &&
           query.words.empty() && query.regions.empty() && query.colours.empty() && !query.minPrice &&
           !query.maxPrice && query.flags.empty() && !query.random && !query.promotion &&
           query.packagings.empty();
}

std::shared_ptr<const std::string> CatalogueStore::Find(const WineQuery& query) const {
    auto db = _pool.Acquire();
    if (!Keeps(query)) return Query(*db, query);
    // Read before the query runs: if the wines change in between, the fresh answer is filed under
    // the older version and merely gets read again next time. The other order could file an old
    // answer under the new version.
    auto version = CatalogueVersion(*db);
    auto key = std::pair{query.idVantor, query.pageSize};
    {
        // The lock covers the lookup but not the query below, so a slow read holds up no other
        // thread. Two threads may then build the same answer, and the later one replaces the
        // earlier.
        std::lock_guard lock(_keptMutex);
        if (auto it = _kept.find(key); it != _kept.end() && it->second.version == version && version >= 0)
            return it->second.answer;
    }
    auto answer = Query(*db, query);
    // A failed read gives null and is not kept, so the next call tries again. Replacing an entry
    // leaves its old text alive for callers still holding it.
    if (answer && version >= 0) {
        std::lock_guard lock(_keptMutex);
        _kept[key] = {version, answer};
    }
    return answer;
}

// Each condition begins with " AND " because the final statement starts from "WHERE 1". Values are
// bound by position, so each must join the list in the order its question mark joins the text: two
// EANs and a price range take positions 1 to 4.
std::shared_ptr<const std::string> CatalogueStore::Query(SqliteDatabase& db, const WineQuery& query) const {
    std::string sql;
    std::vector<Binding> bindings;
    if (!query.eans.empty()) {
        sql += " AND ean IN (" + Placeholders(query.eans.size()) + ")";
        bindings.insert(bindings.end(), query.eans.begin(), query.eans.end());
    }
    if (!query.eanMultiple.empty()) {
        sql += " AND ean_multiple = ?";
        bindings.emplace_back(query.eanMultiple);
    }
    if (!query.eanCarton.empty()) {
        sql += " AND ean_carton = ?";
        bindings.emplace_back(query.eanCarton);
    }
    if (!query.words.empty()) {
        sql += " AND id IN (SELECT rowid FROM wines_search WHERE wines_search MATCH ?)";
        bindings.emplace_back(MatchExpression(query.words));
    }
    if (!query.idVantor.empty()) {
        sql += " AND instr(id_vantor, ?) > 0";
        bindings.emplace_back(query.idVantor);
    }
    if (!query.regions.empty()) {
        sql += " AND region_key IN (" + Placeholders(query.regions.size()) + ")";
        bindings.insert(bindings.end(), query.regions.begin(), query.regions.end());
    }
    if (!query.colours.empty()) {
        sql += " AND colour_key IN (" + Placeholders(query.colours.size()) + ")";
        bindings.insert(bindings.end(), query.colours.begin(), query.colours.end());
    }
    // Applies only when both bounds are given, and includes both ends.
    if (query.minPrice && query.maxPrice) {
        sql += " AND price BETWEEN ? AND ?";
        bindings.emplace_back(*query.minPrice);
        bindings.emplace_back(*query.maxPrice);
    }
    // One condition for each flag, so a wine must carry all of them; of the packagings below, one
    // match is enough.
    for (const auto& flag : query.flags) {
        sql += " AND id IN (SELECT id FROM wine_flags WHERE flag = ?)";
        bindings.emplace_back(flag);
    }
    // A wine without the field yields NULL, which ifnull turns into an empty text, so it is left
    // out.
    if (query.promotion) sql += " AND ifnull(json_extract(json, '$.mecaniquePromo'), '') <> ''";
    if (!query.packagings.empty()) {
        // The packaging texts are ASCII where they differ ("75 cl", "magnum"), so SQL's lower() folds them.
        sql += " AND (0";
        // The leading 0 lets each packaging add the same " OR ..." piece. Only the column is
        // lowered here, so the packagings must come in lower case.
        for (const auto& packaging : query.packagings) {
            sql += " OR instr(lower(json_extract(json, '$.conditionnement')), ?) > 0";
            bindings.emplace_back(packaging);
        }
        sql += ")";
    }
    sql += query.random ? " ORDER BY random()" : " ORDER BY id";
    // With an EAN list the answer follows the list's order, so the page is cut after reordering.
    if (query.eans.empty()) {
        sql += " LIMIT ?";
        bindings.emplace_back(std::int64_t{query.pageSize});
    }
    // A random page is drawn on the ids alone, then its rows are read in the order drawn: sorting whole
    // rows would move every resource's text.
    sql = query.random ? "SELECT w.ean, w.json FROM (SELECT id FROM wines WHERE 1" + sql +
                             ") AS pick CROSS JOIN wines AS w ON w.id = pick.id"
                       : "SELECT ean, json FROM wines WHERE 1" + sql;

    // Both forms give the EAN as column 0 and the JSON as column 1, as the loops below expect. In
    // the random form, SQLite's CROSS JOIN keeps the drawn ids as the outer loop, which preserves
    // their order.
    auto statement = db.Prepare(sql);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        int index = static_cast<int>(i + 1);
        std::visit([&](const auto& value) { statement.Bind(index, value); }, bindings[i]);
    }
    auto array = std::make_shared<std::string>("[");
    if (query.eans.empty()) {
        // Each row's text goes straight from the database into the answer.
        while (statement.Step()) {
            if (array->size() > 1) *array += ',';
            *array += statement.Text(1);
        }
        // Step also ends the loop on an error, so this check keeps a cut-off array from being
        // returned, or kept by Find.
        if (statement.Failed()) return nullptr;
        *array += ']';
        return array;
    }

    // With an EAN list the rows are few and follow the list's order.
    std::vector<std::pair<std::string, std::string>> rows;
    while (statement.Step()) rows.emplace_back(statement.Text(0), statement.Text(1));
    if (statement.Failed()) return nullptr;
    // Points into rows, which must not grow from here on.
    std::vector<const std::string*> ordered;
    // Unknown EANs are skipped without using up a place, and a repeated one counts once: the list
    // B, X, A, B with a page size of 3 and rows for A and B gives B, A.
    for (const auto& ean : query.eans) {
        auto found =
            std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == ean; });
        if (found == rows.end() || static_cast<int>(ordered.size()) >= query.pageSize) continue;
        if (std::find(ordered.begin(), ordered.end(), &found->second) == ordered.end())
            ordered.push_back(&found->second);
    }
    for (const auto* json : ordered) {
        if (array->size() > 1) *array += ',';
        *array += *json;
    }
    *array += ']';
    return array;
}

// Gives nullopt when no row can be read, whether the id is unknown or the read failed.
std::optional<std::string> CatalogueStore::FindById(std::int64_t id) const {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("SELECT json FROM wines WHERE id = ?");
    statement.Bind(1, id);
    if (!statement.Step()) return std::nullopt;
    return std::string(statement.Text(0));
}

// A known wine that is sold out gives 0, which callers must tell apart from nullopt.
std::optional<int> CatalogueStore::StockOf(const std::string& ean) const {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("SELECT current FROM stock WHERE ean = ?");
    statement.Bind(1, ean);
    if (!statement.Step()) return std::nullopt;
    return static_cast<int>(statement.Int(0));
}

// Reads the database on each call, without the kept answers. When no wine matches, the result is
// "[]".
std::string CatalogueStore::FairWinesUpTo(double maxPrice) const {
    auto db = _pool.Acquire();
    auto statement =
        db->Prepare("SELECT json FROM wines WHERE instr(id_vantor, 'ZEV21') > 0 AND price <= ? ORDER BY id");
    statement.Bind(1, maxPrice);
    std::string array = "[";
    while (statement.Step()) {
        if (array.size() > 1) array += ',';
        array += statement.Text(0);
    }
    return array + "]";
}

} // namespace Backend
