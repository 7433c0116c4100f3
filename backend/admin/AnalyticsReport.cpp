/*
 * Condenses stored analytics events into totals, rankings and a median, then renders them as a
 * text table or as JSON. From makes one pass over the rows, tallying names in ordered maps and
 * collecting session lengths, and turns these into ranked lists and the median once the pass is
 * over. Table and Json read just the finished fields, so both show the same figures. The helpers
 * at the top do the ranking, date arithmetic and repeated output for them.
 */
#include "backend/admin/AnalyticsReport.h"

#include "backend/server/AnalyticsEvent.h"
#include "engine/json/JsonWriter.h"
#include "engine/strings/Culture.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace Backend {

namespace {

using Counts = std::map<std::string, std::int64_t>;

// The map yields names in ascending order and the stable sort keeps that order among equal counts,
// so {a:2, b:5, c:2} becomes b, a, c. An unstable sort would lose the tie order. The cut to
// TopCount has to follow the sort, or it would keep the first names instead of the highest counts.
std::vector<AnalyticsReport::Ranked> Top(const Counts& counts) {
    std::vector<AnalyticsReport::Ranked> ranked;
    for (const auto& [name, count] : counts) ranked.push_back({name, count});
    // Most first; equal counts by name, so that two runs print the same report.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    if (ranked.size() > AnalyticsReport::TopCount) ranked.resize(AnalyticsReport::TopCount);
    return ranked;
}

// Seconds since 1970 of a sheet date as the app writes it ("dd/MM/yyyy HH:mm:ss", local time: only
// differences are used).
std::optional<std::int64_t> SheetSeconds(std::string_view text) {
    auto date = Engine::Strings::Culture::French().ParseExact(text, "dd/MM/yyyy HH:mm:ss");
    if (!date) return std::nullopt;
    using namespace std::chrono;
    // The calendar date becomes a count of days since 1970, to which the time of day is added. For
    // 02/01/1970 00:01:05 that is 1 * 86400 + 65 = 86465. The LL suffix makes the multiplication
    // 64-bit.
    const sys_days day{year{date->year} / month{static_cast<unsigned>(date->month)} /
                       std::chrono::day{static_cast<unsigned>(date->day)}};
    return day.time_since_epoch().count() * 86400LL + date->hour * 3600 + date->minute * 60 + date->second;
}

// Takes a copy because it sorts the values. An odd count gives the middle one; an even count gives
// the mean of the middle two, so 10, 20, 40, 90 gives (20 + 40) / 2 = 30. No values gives no
// median, which also keeps the indexing below in range.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The caller picks the key for the name, since some lists hold names and others EANs. An empty
// list is still written, as an empty array.
void WriteRanked(Engine::Json::JsonWriter& writer, std::string_view key, std::string_view nameKey,
                 const std::vector<AnalyticsReport::Ranked>& ranked) {
    writer.Key(key).BeginArray();
    for (const auto& item : ranked)
        writer.BeginObject().Key(nameKey).String(item.name).Key("count").Int(item.count).EndObject();
    writer.EndArray();
}

void WriteCounts(Engine::Json::JsonWriter& writer, std::string_view key, const Counts& counts) {
    writer.Key(key).BeginObject();
    for (const auto& [name, count] : counts) writer.Key(name).Int(count);
    writer.EndObject();
}

void PrintRanked(std::string& out, std::string_view title,
                 const std::vector<AnalyticsReport::Ranked>& ranked) {
    out += fmt::format("\n{}\n", title);
    if (ranked.empty()) out += "  (none)\n";
    for (const auto& item : ranked) out += fmt::format("  {:<40} {:>8}\n", item.name, item.count);
}

} // namespace

AnalyticsReport AnalyticsReport::From(const std::vector<AnalyticsStore::Stored>& stored) {
    AnalyticsReport report;
    Counts scanned, favourited, carted, recommended;
    std::vector<double> sessions;
    for (const auto& row : stored) {
        auto parsed = AnalyticsEvent::Parse(row.body);
        if (!parsed) {
            // An unreadable row is counted here alone and enters neither the event total nor the
            // tallies.
            ++report.unreadable;
            continue;
        }
        const AnalyticsEvent& event = parsed.Value();
        ++report.events;
        ++report.perKind[event.type];
        // The first ten characters of the reception time are the day, and so the key of the daily
        // count.
        ++report.perDay[row.received.substr(0, 10)];
        // Removals from favourites or the cart count in the totals above but not in the rankings,
        // and they don't subtract from earlier additions. A recommendation event adds one for each
        // EAN it lists.
        if (event.type == "ScanSession")
            ++scanned[event.imageTargetName];
        else if (event.type == "AddToFav" && event.add)
            ++favourited[event.ean];
        else if (event.type == "AddToCart" && event.add)
            ++carted[event.ean];
        else if (event.type == "Orvelle")
            for (const auto& ean : event.eans) ++recommended[ean];
        else if (event.type == "ScreenSession") {
            auto start = SheetSeconds(event.startDate), end = SheetSeconds(event.endDate);
            // A session needs two readable dates with the end no earlier than the start; one of
            // zero seconds still counts.
            if (start && end && *end >= *start) sessions.push_back(static_cast<double>(*end - *start));
        }
    }
    report.topScanned = Top(scanned);
    report.topFavourited = Top(favourited);
    report.topCarted = Top(carted);
    report.topRecommended = Top(recommended);
    report.medianSheetSeconds = Median(std::move(sessions));
    return report;
}

std::string AnalyticsReport::Table() const {
    std::string out = fmt::format("Analytics: {} event(s){}\n", events,
                                  unreadable ? fmt::format(", {} unreadable", unreadable) : "");
    out += "\nEvents per kind\n";
    // Rows follow the order of Kinds(), and a kind without events prints 0 instead of being left
    // out.
    for (std::string_view kind : AnalyticsEvent::Kinds()) {
        auto found = perKind.find(std::string(kind));
        out += fmt::format("  {:<40} {:>8}\n", kind, found == perKind.end() ? 0 : found->second);
    }
    out += "\nEvents per day (UTC)\n";
    if (perDay.empty()) out += "  (none)\n";
    for (const auto& [day, count] : perDay) out += fmt::format("  {:<40} {:>8}\n", day, count);
    PrintRanked(out, "Most scanned pages and labels", topScanned);
    PrintRanked(out, "Most favourited wines (EAN)", topFavourited);
    PrintRanked(out, "Most carted wines (EAN)", topCarted);
    PrintRanked(out, "Most recommended wines (EAN)", topRecommended);
    out += fmt::format("\nMedian time on a wine sheet: {}\n",
                       medianSheetSeconds ? fmt::format("{:.1f} s", *medianSheetSeconds) : "(no session)");
    return out;
}

std::string AnalyticsReport::Json() const {
    Engine::Json::JsonWriter writer;
    writer.BeginObject().Key("events").Int(events).Key("unreadable").Int(unreadable);
    Counts kinds;
    // Starting each known kind at zero keeps its key in the output even without events; the real
    // counts then overwrite the zeros.
    for (std::string_view kind : AnalyticsEvent::Kinds()) kinds[std::string(kind)] = 0;
    for (const auto& [kind, count] : perKind) kinds[kind] = count;
    WriteCounts(writer, "perKind", kinds);
    WriteCounts(writer, "perDay", perDay);
    WriteRanked(writer, "topScanned", "name", topScanned);
    WriteRanked(writer, "topFavourited", "ean", topFavourited);
    WriteRanked(writer, "topCarted", "ean", topCarted);
    WriteRanked(writer, "topRecommended", "ean", topRecommended);
    writer.Key("medianSheetSeconds");
    // The key is already written, so a value must follow: null stands for no usable session.
    if (medianSheetSeconds)
        writer.Double(*medianSheetSeconds);
    else
        writer.Null();
    writer.EndObject();
    return writer.Take();
}

} // namespace Backend
