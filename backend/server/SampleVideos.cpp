/*
 * Makes one video for each path the wines name and stores it as an MP4. The coding is spread over
 * three threads that share a job list and a counter; the database is used by the calling thread
 * alone, once they have ended. Make looks for a finished file in the cache before it codes
 * anything.
 */
#include "backend/server/SampleVideos.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include <unistd.h>

#include <fmt/format.h>

#include "backend/server/FileStorage.h"
#include "engine/core/Log.h"
#include "engine/platform/Sha256.h"
#include "tools/samplevideo/SampleVideo.h"

namespace Backend {
namespace {

// A file that cannot be opened gives nullopt, an empty one an empty string; Make treats both as
// not cached.
std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Codes the video once per look: the cache file is named after everything that goes into it.
std::optional<std::string> Make(const Tools::SampleVideo::SampleVideoSpec& spec) {
    // The fixed "v1" is part of the name too: when the coder's output changes for the same spec,
    // changing it keeps the older files from being picked up.
    const std::string key = fmt::format("{}|{}|{}|{}x{}@{}|{}|v1", spec.estate, spec.subtitle, spec.colour,
                                        spec.width, spec.height, spec.framesPerSecond, spec.seconds);
    const auto folder = std::filesystem::temp_directory_path() / "zev21-sample-videos";
    const auto file = folder / (Engine::Sha256::Hex(Engine::Sha256::Of(key)).substr(0, 24) + ".mp4");
    if (auto cached = ReadAll(file); cached && !cached->empty()) return cached;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Written aside then renamed, so that a seeding beside this one never reads half a file.
    static std::atomic<int> made{0};
    // The process id keeps processes apart and the counter keeps this one's threads apart: process
    // 4711 writes "….mp4.4711-0.part", then "….mp4.4711-1.part".
    const std::string partial = fmt::format("{}.{}-{}.part", file.string(), ::getpid(), made++);
    if (auto written = Tools::SampleVideo::SampleVideo::Write(spec, partial); !written) {
        Engine::Log::Error(written.ErrorText());
        std::filesystem::remove(partial, ec);
        return std::nullopt;
    }
    // When the rename fails the video is still whole under its partial name and is read from
    // there; it is just not cached. A rename that works clears ec, so an earlier error from
    // creating the folder does not count.
    std::filesystem::rename(partial, file, ec);
    return ReadAll(ec ? std::filesystem::path(partial) : file);
}

} // namespace

bool SampleVideos::Store(SqliteDatabase& db, const std::vector<SampleWine>& wines) {
    struct Job {
        std::string path;
        Tools::SampleVideo::SampleVideoSpec spec;
        std::optional<std::string> bytes;
    };
    // Filled completely before the first thread starts: the threads refer to its elements, which
    // would move if it grew.
    std::vector<Job> jobs;
    for (const auto& wine : wines)
        for (const auto& path : wine.videos)
            jobs.push_back({path, {wine.domaineLibelle, wine.appellation, wine.couleur}, std::nullopt});
    // A few coders side by side; each codes on one thread.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> coders;
    for (int i = 0; i < 3; ++i)
        coders.emplace_back([&] {
            // Each index is handed out once and a thread writes only the bytes of its own job, so
            // no lock is needed. With 5 jobs the threads take 0 to 4, and 5, 6 and 7 end their
            // loops.
            for (std::size_t j = next++; j < jobs.size(); j = next++) jobs[j].bytes = Make(jobs[j].spec);
        });
    for (auto& coder : coders) coder.join();
    bool ok = true;
    // Stored in the order of the wines; the first job without bytes or failed write stops the
    // storing.
    for (const auto& job : jobs)
        ok = ok && job.bytes &&
             FileStorage::Write(db, job.path, *job.bytes, "video/mp4", "public, max-age=86400").has_value();
    return ok;
}

} // namespace Backend
