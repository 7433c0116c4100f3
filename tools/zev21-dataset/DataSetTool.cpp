/*
 * Turns picture files into a dataset of image targets, and looks for a dataset's targets in other
 * pictures. Build trains one target per file and gives up at the first problem, so a caller gets a
 * complete dataset or an error. Find goes on past unreadable pictures and records the error in
 * that picture's result instead. Text and Json format what Find returned, one for people and one
 * for programs.
 */
#include "tools/zev21-dataset/DataSetTool.h"

#include "engine/json/JsonWriter.h"
#include "sdk/ar/targets/TargetDetector.h"
#include "sdk/ar/targets/TargetTrainer.h"

#include <filesystem>
#include <fmt/format.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <set>

namespace Tools {

Engine::Result<Sdk::Ar::DataSet> DataSetTool::Build(const std::vector<std::string>& pictures, double width,
                                                    Sdk::Ar::TargetKind kind) {
    if (pictures.empty()) return Engine::Fail("no pictures");
    // Written as a negation so that NaN is refused too, since each comparison with it is false.
    if (!(width > 0)) return Engine::Fail("the printed width must be a positive number of metres");
    std::vector<Sdk::Ar::ImageTarget> targets;
    std::set<std::string> names;
    for (const std::string& file : pictures) {
        const std::string name = std::filesystem::path(file).stem().string();
        // Names must be unique within a dataset, and folder and extension do not count: a/page.png
        // and b/page.jpg are both "page", so the second one stops the build before it is even
        // read.
        if (!names.insert(name).second) return Engine::Fail("{}: a second picture named \"{}\"", file, name);
        const cv::Mat picture = cv::imread(file, cv::IMREAD_GRAYSCALE);
        if (picture.empty()) return Engine::Fail("{}: not a picture that can be read", file);
        auto features = Sdk::Ar::TargetTrainer::Train(picture);
        // The file goes along as context, so that the message tells which of many pictures could
        // not be trained.
        if (!features) return std::move(features).Context(file).TakeError();
        targets.push_back({name, width, kind, std::move(*features)});
    }
    return Sdk::Ar::DataSet(std::move(targets));
}

std::vector<DataSetTool::ImageResult> DataSetTool::Find(const Sdk::Ar::DataSet& dataSet,
                                                        const std::vector<std::string>& images) {
    // The dataset outlives the index here, so it is lent without being owned.
    auto index = std::make_shared<Sdk::Ar::TargetIndex>(std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{
        std::shared_ptr<const Sdk::Ar::DataSet>(&dataSet, [](const Sdk::Ar::DataSet*) {})});
    Sdk::Ar::TargetDetector detector(index);
    std::vector<ImageResult> results;
    for (const std::string& image : images) {
        // One result for each image, in the order given, whether or not it could be read; callers
        // can match the two lists by position.
        ImageResult result{image, {}, {}};
        const cv::Mat gray = cv::imread(image, cv::IMREAD_GRAYSCALE);
        if (gray.empty()) {
            result.error = "not a picture that can be read";
        } else {
            for (const auto& s : detector.Detect(gray))
                result.targets.push_back({index->Target(s.target).name, s.corners});
        }
        results.push_back(std::move(result));
    }
    return results;
}

std::string DataSetTool::Text(const std::vector<ImageResult>& results) {
    std::string out;
    for (const ImageResult& r : results) {
        // An unread picture gets its error line alone; without the `continue` it would also be
        // reported as having no target.
        if (!r.error.empty()) {
            out += fmt::format("{}: {}\n", r.image, r.error);
            continue;
        }
        if (r.targets.empty()) out += fmt::format("{}: no target\n", r.image);
        for (const Found& f : r.targets) {
            out += fmt::format("{}: {}", r.image, f.name);
            for (const cv::Point2f& c : f.corners) out += fmt::format(" ({:.1f},{:.1f})", c.x, c.y);
            out += "\n";
        }
    }
    return out;
}

// "targets" is written for each image, as an empty array when nothing was found or the picture was
// not read, so a reader needs no test for a missing key. Only "error" is optional.
std::string DataSetTool::Json(const std::vector<ImageResult>& results) {
    Engine::Json::JsonWriter json;
    json.BeginArray();
    for (const ImageResult& r : results) {
        json.BeginObject().Key("image").String(r.image);
        if (!r.error.empty()) json.Key("error").String(r.error);
        json.Key("targets").BeginArray();
        for (const Found& f : r.targets) {
            json.BeginObject().Key("name").String(f.name).Key("corners").BeginArray();
            for (const cv::Point2f& c : f.corners) json.BeginArray().Double(c.x).Double(c.y).EndArray();
            json.EndArray().EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray();
    return json.Take() + "\n";
}

} // namespace Tools
