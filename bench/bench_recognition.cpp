// The label recognition service, end to end over HTTP on the loopback: camera frames of the sample labels
// (bench/LabelFrames) sent as the cloud client sends them (its own downscaled JPEG) to a backend started
// in-process. Reports how many labels are found frontally, turned 30° at half the size, and how many
// labels that are not in the database get an answer, seen either way (must be none); then the latency with 8
// clients at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

#include "backend/catalogue/SampleCatalogue.h"
#include "backend/recognition/LabelPicture.h"
#include "backend/server/BackendServer.h"
#include "engine/json/JsonDocument.h"
#include "sdk/ar/cloud/CloudQueryPicture.h"
#include "sdk/barcode/testing/LabelScene.h"

namespace {

using Sdk::Barcode::Testing::LabelScene;
using Sdk::Barcode::Testing::PhotoFaults;
using Sdk::Barcode::Testing::ScenePose;

// The same settings start the server and supply the key that Query sends, so the two cannot
// disagree.
const Backend::BackendSettings Secrets{"bench-api-key", "bench-stock", "bench@zev21.test", "bench-password"};

// A backend that lives as long as the object. Construction returns after the wait for the first
// reply to /probe, and destruction stops the server and deletes its files. The directory name is
// fixed and emptied at the start, so only one instance may exist at a time.
class LocalService {
public:
    LocalService() : _dir(std::filesystem::temp_directory_path() / "zev21-bench-recognition") {
        std::filesystem::remove_all(_dir);
        _server = std::make_unique<Backend::BackendServer>(
            Backend::BackendServer::Options{_dir.string(), Secrets, 21, false, {}});
        // Port 0 lets the system pick a free one, which Port() then reports. Throwing here comes
        // before the thread exists, so there is nothing to join.
        if (!_server->Open() || _server->Bind(0) <= 0) throw std::runtime_error("cannot start the backend");
        _thread = std::thread([this] { _server->Run(); });
        // Run() starts on another thread, so requests could arrive too early. Any HTTP reply ends
        // the wait, which is limited to 500 tries with 2 ms between them.
        for (int i = 0; i < 500 && !httplib::Client("127.0.0.1", _server->Port()).Get("/probe"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LocalService() {
        // Stop comes before the join, which waits for Run() to return. The files go only once that
        // thread has ended.
        _server->Stop();
        _thread.join();
        std::filesystem::remove_all(_dir);
    }
    int Port() const { return _server->Port(); }

private:
    std::filesystem::path _dir;
    std::unique_ptr<Backend::BackendServer> _server;
    std::thread _thread;
};

// The target's name, empty for no answer, "!" for a failed request.
std::string Query(httplib::Client& client, const std::string& jpeg) {
    auto res = client.Post("/api/recognition/query", {{"X-API-KEY", Secrets.apiKey}}, jpeg, "image/jpeg");
    // A missing response is tested first, since the status is read through it.
    if (!res || res->status != 200) return "!";
    auto answer = Engine::Json::JsonDocument::Parse(res->body);
    return answer["result"]["targetName"].GetString();
}

// Passes a view of the frame's own pixels, without a copy. The size assumes three bytes a pixel:
// 1280 x 720 gives 2,764,800 bytes.
std::string Jpeg(const cv::Mat& frame) {
    return Sdk::Ar::Cloud::CloudQueryPicture::Jpeg(
        {frame.data, frame.total() * 3, frame.cols, frame.rows, int(frame.step[0])});
}

std::vector<Backend::LabelDesign> Designs(std::uint64_t seed, bool withCover) {
    std::vector<Backend::LabelDesign> designs;
    for (const auto& w : Backend::SampleCatalogue::Generate(seed))
        if (w.InFair() && (!withCover || !w.cover.empty()))
            designs.push_back({w.domaineLibelle, w.appellation, w.millesime, w.couleur, w.ean});
    return designs;
}

// A label on its bottle, frontally at most of the frame's height, or turned and smaller.
std::string Photo(const Backend::LabelDesign& design, double size, double yaw, std::uint64_t seed) {
    ScenePose pose;
    pose.heightInFrame = size;
    pose.yawDegrees = yaw;
    pose.cylinderRadius = 0.4;
    return Jpeg(LabelScene::Render(Backend::LabelPicture::Draw(design, 360), pose, PhotoFaults{0.6, 0.8, 3},
                                   {1280, 720}, seed));
}

struct Rate {
    int right = 0, wrong = 0, none = 0, failed = 0;
    // Puts each answer in exactly one count. A right answer starts with the EAN and an underscore:
    // "3395711074431_front" matches 3395711074431. The underscore keeps an EAN from matching a
    // longer one that begins with the same digits.
    void Count(const std::string& answer, const std::string& ean) {
        if (answer == "!")
            ++failed;
        else if (answer.empty())
            ++none;
        else if (answer.rfind(ean + "_", 0) == 0)
            ++right;
        else
            ++wrong;
    }
};

void Recognition_Rates(benchmark::State& state) {
    LocalService service;
    auto known = Designs(21, true);
    // Another catalogue's labels: drawn alike, but none of them in the database.
    auto unknown = Designs(99, false);
    // Expects at least 300 designs, as resize would fill a shorter list with blank ones.
    unknown.resize(300);
    for (auto _ : state) {
        Rate frontal, turned, outside, outsideTurned;
        std::atomic<std::size_t> next{0};
        std::mutex counting;
        auto work = [&] {
            httplib::Client client("127.0.0.1", service.Port());
            // The atomic counter hands each index to one thread. Indices below known.size() are
            // known labels, and the rest, less that size, point into unknown.
            for (std::size_t i; (i = next++) < known.size() + unknown.size();) {
                if (i < known.size()) {
                    auto a = Query(client, Photo(known[i], 0.8, 0, i));
                    // Odd indices turn one way and even ones the other, so both directions are
                    // covered.
                    auto b = Query(client, Photo(known[i], 0.4, i % 2 ? 30 : -30, i));
                    // Drawing and requests are done before the lock is taken, so threads wait for
                    // each other only to count.
                    std::lock_guard lock(counting);
                    frontal.Count(a, known[i].ean);
                    turned.Count(b, known[i].ean);
                } else {
                    auto c = Query(client, Photo(unknown[i - known.size()], 0.8, 0, i));
                    auto d = Query(client, Photo(unknown[i - known.size()], 0.4, i % 2 ? 30 : -30, i));
                    std::lock_guard lock(counting);
                    // "none" stands in for an EAN, so a name that comes back counts as wrong, and
                    // wrong becomes the number of unknown labels answered.
                    outside.Count(c, "none");
                    outsideTurned.Count(d, "none");
                }
            }
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) threads.emplace_back(work);
        // After the joins the counts can be read without the lock.
        for (auto& t : threads) t.join();
        // A double, so that the percentages keep their fractions. Failed and unanswered queries
        // stay in the divisor and lower the rate.
        double n = double(known.size());
        state.counters["labels"] = n;
        state.counters["frontal_found_pct"] = 100 * frontal.right / n;
        state.counters["frontal_wrong"] = frontal.wrong;
        state.counters["turned30_half_found_pct"] = 100 * turned.right / n;
        state.counters["turned30_half_wrong"] = turned.wrong;
        state.counters["unknown_labels"] = double(unknown.size());
        state.counters["unknown_answered"] = outside.wrong;
        state.counters["unknown_turned30_half_answered"] = outsideTurned.wrong;
        state.counters["failed_requests"] =
            frontal.failed + turned.failed + outside.failed + outsideTurned.failed;
    }
}

// The pictures are made before timing, so the latencies hold no drawing or JPEG encoding.
void Recognition_EightClients(benchmark::State& state) {
    LocalService service;
    auto known = Designs(21, true);
    std::vector<std::string> queries;
    // Steps of 7 spread the picks over the catalogue, wrapping at its end: with 100 designs, i =
    // 15 takes 105 % 100 = 5.
    for (std::size_t i = 0; i < 64; ++i)
        queries.push_back(Photo(known[i * 7 % known.size()], i % 2 ? 0.8 : 0.5, i % 3 ? 15 : -20, i));
    // The first query indexes the database; it is not what a shopper waits for at the fair.
    {
        httplib::Client client("127.0.0.1", service.Port());
        Query(client, queries[0]);
    }
    for (auto _ : state) {
        std::vector<double> latencies;
        std::mutex keeping;
        std::vector<std::thread> clients;
        // The client number is captured by value because the loop changes it. The rest is shared
        // by reference and outlives the threads, which are joined below.
        for (int c = 0; c < 8; ++c)
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", service.Port());
                std::vector<double> own;
                for (int k = 0; k < 40; ++k) {
                    auto start = std::chrono::steady_clock::now();
                    // Clients start at different pictures: client 1 at 40, client 2 at 80 % 64 =
                    // 16. The 320 queries of a pass send each of the 64 pictures five times.
                    benchmark::DoNotOptimize(Query(client, queries[(c * 40 + k) % queries.size()]));
                    own.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                            .count());
                }
                // Each client keeps its own list until it is done, so no measured time includes
                // waiting for this lock.
                std::lock_guard lock(keeping);
                latencies.insert(latencies.end(), own.begin(), own.end());
            });
        for (auto& c : clients) c.join();
        // Percentiles are read by position in sorted order: of 320 values, p50 is index 160 and
        // p95 index 304.
        std::sort(latencies.begin(), latencies.end());
        state.counters["queries"] = double(latencies.size());
        state.counters["p50_ms"] = latencies[latencies.size() / 2];
        state.counters["p95_ms"] = latencies[latencies.size() * 95 / 100];
        state.counters["max_ms"] = latencies.back();
    }
}

} // namespace

// One iteration already goes through every label. Real time is used because the work runs on other
// threads, which the main thread's CPU time would miss.
BENCHMARK(Recognition_Rates)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// Each pass overwrites the counters, so those reported are from the last of the three.
BENCHMARK(Recognition_EightClients)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
