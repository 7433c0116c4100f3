// zev21-load: measures the local backend under the app's typical requests.
#include <chrono>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <httplib.h>

#include "tools/zev21-load/HeldSockets.h"
#include "tools/zev21-load/LoadRun.h"

namespace {

// The rate divides all requests, failed ones included, by the run's wall-clock time, so it grows
// with the number of clients while the latencies are those of single requests. The 100th
// percentile is the last of the sorted times, hence the maximum.
void Report(const char* title, const Tools::LoadRun::Result& r) {
    fmt::print("{}: {} requests, {} errors, {:.3f} s, {:.0f} requests/s, latency ms p50 {:.2f} p90 {:.2f} "
               "p99 {:.2f} max {:.2f}\n",
               title, r.requests, r.errors, r.seconds, r.requests / r.seconds, r.Percentile(50),
               r.Percentile(90), r.Percentile(99), r.Percentile(100));
}

} // namespace

// Checks with one query that the backend answers, then makes four runs one after another: the full
// list from one client, small routes from one client, the full list from all clients, and a mix.
// Each run is reported as soon as it ends. The first query's answer also supplies the EANs that
// later paths are built from.
int main(int argc, char** argv) {
    CLI::App app{"Load client for zev21-backend"};
    int port = 8421, requests = 2000, clients = 16, idle = 0, slow = 0, slowIntervalMs = 2000;
    bool acceptGzip = false;
    std::string apiKey, stockToken;
    app.add_option("--port", port, "Backend port on 127.0.0.1");
    app.add_option("--api-key", apiKey, "X-API-KEY value")->required();
    app.add_option("--stock-token", stockToken, "X-AUTH-TOKEN value");
    app.add_option("--requests", requests, "Requests of the mixed run");
    app.add_option("--clients", clients, "Concurrent clients of the mixed run");
    app.add_option("--idle", idle, "Idle sockets held open during the runs");
    app.add_option("--slow", slow, "Sockets held open sending a header byte at a time during the runs");
    app.add_option("--slow-interval-ms", slowIntervalMs, "Time between two bytes of a slow socket");
    app.add_flag("--accept-gzip", acceptGzip, "Ask for gzip answers, as the app does");
    CLI11_PARSE(app, argc, argv);
    // Connected before the first query, so the sockets weigh on each run below. They are closed
    // when main returns, by whichever return that is.
    Tools::HeldSockets held(port, idle, slow, std::chrono::milliseconds(slowIntervalMs));
    if (idle + slow > 0)
        fmt::print("holding {} idle and {} slow sockets ({} open)\n", idle, slow, held.Open());

    // One request first, so that a wrong key or a missing backend is told as such, not as a run of errors.
    httplib::Client client("127.0.0.1", port);
    auto first = client.Get("/api/wines?itemsPerPage=20&idVantor=ZEV21", {{"X-API-KEY", apiKey}});
    if (!first) {
        std::cerr << "zev21-load: the backend does not answer on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // The two refusals are told apart from other statuses because the cure is different: another
    // key, not a look at the backend.
    if (first->status == 401 || first->status == 403) {
        std::cerr << "zev21-load: the backend refused the API key (status " << first->status << ")\n";
        return 1;
    }
    if (first->status != 200) {
        std::cerr << "zev21-load: the backend answered status " << first->status << " to a catalogue query\n";
        return 1;
    }
    Tools::LoadRun run("127.0.0.1", port, apiKey, stockToken);
    run.AcceptGzip(acceptGzip);
    const std::string allWines = "/api/wines?customSearch=&itemsPerPage=800&idVantor=ZEV21";

    // Sequential: the app's largest answer, 800 wines.
    auto single = run.Run(std::vector<std::string>(50, allWines), 1);
    Report("800-wine query, sequential", single);

    // The app's usual mix: searches, EAN look-ups, stock, documents, the probe and the full list.
    std::vector<std::string> eans;
    // A plain text search instead of a JSON parse: the pattern is 7 characters long, so the value
    // starts at `at + 7`, and 13 characters are taken as the length of an EAN-13. It matches only
    // JSON without a space after the colon.
    for (auto at = first->body.find("\"ean\":\""); at != std::string::npos;
         at = first->body.find("\"ean\":\"", at + 1))
        eans.push_back(first->body.substr(at + 7, 13));
    // Small answers, one after another on one kept-alive connection: the cost of a request itself.
    std::vector<std::string> small;
    for (int i = 0; i < 400; ++i) {
        const auto& ean = eans[static_cast<std::size_t>(i) % eans.size()];
        const std::string paths[] = {"/probe", "/stock/" + ean, "/api/wines?ean[]=" + ean,
                                     "/store/home_page"};
        // The four routes take turns, which makes 100 requests of each, while the EANs go round
        // independently through `i % eans.size()`.
        small.push_back(paths[i % 4]);
    }
    Report("small routes, one reused connection", run.Run(small, 1));

    // The largest answer from every client at once.
    auto parallel =
        run.Run(std::vector<std::string>(static_cast<std::size_t>(clients) * 25, allWines), clients);
    Report(fmt::format("800-wine query, {} clients", clients).c_str(), parallel);

    const std::vector<std::string> searches = {"chateau", "bordeaux%20rouge", "cotes-du-rhone", "pinot",
                                               "domaine%20clos"};
    std::vector<std::string> paths;
    for (int i = 0; i < requests; ++i) {
        const auto& ean = eans[static_cast<std::size_t>(i) % eans.size()];
        // Eight kinds of request in a fixed rotation, each an eighth of the run: 250 of each for
        // the default 2000. The list is the same for the same EANs and count, so two runs can be
        // compared.
        switch (i % 8) {
        case 0:
            // `i / 8` counts the rounds, so each search comes up in turn: i = 8 takes the second,
            // i = 40 the first again. The spaces in them are already written as %20.
            paths.push_back("/api/wines?customSearch=" + searches[i / 8 % searches.size()] +
                            "&itemsPerPage=800&idVantor=ZEV21");
            break;
        case 1:
            paths.push_back("/api/wines?ean[]=" + ean);
            break;
        case 2:
            paths.push_back("/stock/" + ean);
            break;
        case 3:
            paths.push_back("/store/home_page");
            break;
        case 4:
            paths.push_back("/api/wines?itemsPerPage=800&pictoBio=true&idVantor=ZEV21");
            break;
        case 5:
            paths.push_back("/probe");
            break;
        case 6:
            paths.push_back("/api/wines?random&itemsPerPage=200&idVantor=ZEV21");
            break;
        default:
            // Reached for i % 8 == 7 only, the full list.
            paths.push_back(allWines);
            break;
        }
    }
    auto mixed = run.Run(paths, clients);
    Report(fmt::format("mixed, {} clients", clients).c_str(), mixed);
    // Read while the sockets are still held, so the count shows how many the server left open
    // through the runs.
    if (idle + slow > 0)
        fmt::print("held sockets: {} open at the end, {} closed by the server and reopened\n", held.Open(),
                   held.Reopened());
    // Status 0 needs these three runs to be free of errors, which lets a script use the tool as a
    // check.
    return single.errors == 0 && parallel.errors == 0 && mixed.errors == 0 ? 0 : 1;
}
