/*
 * Sends a list of GET paths from several threads and gathers the time of each request. The threads
 * share a position in the list and an error count, both atomic, and add their own times to the
 * common result under a mutex when they finish. Run joins them all before it takes the total time
 * and sorts, and Percentile relies on that sorting.
 */
#include "tools/zev21-load/LoadRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace Tools {

double LoadRun::Result::Percentile(double p) const {
    if (latenciesMs.empty()) return 0;
    // Rounds to the nearest position: for 50 values, p = 90 gives 0.9 * 49 + 0.5 = 44.6, so index
    // 44, and p = 100 gives the last one.
    auto index = static_cast<std::size_t>(p / 100.0 * static_cast<double>(latenciesMs.size() - 1) + 0.5);
    return latenciesMs[std::min(index, latenciesMs.size() - 1)];
}

LoadRun::Result LoadRun::Run(const std::vector<std::string>& paths, int clients) const {
    std::atomic<std::size_t> next{0};
    std::atomic<int> errors{0};
    std::mutex mutex;
    Result result;
    auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client client(_host, _port);
            client.set_keep_alive(true);
            client.set_read_timeout(30, 0);
            httplib::Headers headers = {{"X-API-KEY", _apiKey}, {"X-AUTH-TOKEN", _stockToken}};
            if (_acceptGzip) headers.emplace("Accept-Encoding", "gzip");
            std::vector<double> mine;
            // Each `next++` hands out a different index, so no path is sent twice, and a quick
            // client simply takes more of them.
            for (std::size_t i = next++; i < paths.size(); i = next++) {
                auto begin = std::chrono::steady_clock::now();
                auto res = client.Get(paths[i].c_str(), headers);
                // Failed requests are timed as well, so the number of latencies equals the number
                // of paths.
                mine.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                        .count());
                if (!res || res->status != 200) ++errors;
            }
            std::lock_guard lock(mutex);
            result.latenciesMs.insert(result.latenciesMs.end(), mine.begin(), mine.end());
        });
    }
    for (auto& thread : threads) thread.join();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.requests = static_cast<int>(result.latenciesMs.size());
    result.errors = errors;
    std::sort(result.latenciesMs.begin(), result.latenciesMs.end());
    return result;
}

} // namespace Tools
