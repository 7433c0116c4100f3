/*
 * Keeps a label index up to date and answers from it. Find and Size both call Refresh first and
 * then read under a shared lock. _refreshing lets one thread refresh at a time, and _reading is
 * taken exclusively, always after it, while the index changes. Catalogue labels go in once; after
 * that, only stored rows newer than _lastAdded are fetched.
 */
#include "backend/recognition/LabelDatabase.h"

#include <fmt/format.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "backend/recognition/LabelPicture.h"
#include "backend/recognition/LabelStore.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"

namespace Backend {

void LabelDatabase::Refresh() {
    std::lock_guard refreshing(_refreshing);
    if (!_catalogueIndexed) {
        auto wines = Engine::Json::JsonDocument::Parse(_catalogue.FairWinesUpTo(1e12));
        std::unique_lock writing(_reading);
        std::vector<LabelDesign> designs;
        for (auto wine : wines.Root().Items())
            if (!wine["cover"].GetStringView().empty()) designs.push_back(LabelDesign::FromWine(wine));
        // Sized beforehand so that each thread fills its own slots without a lock, and the labels
        // keep the order of the wines.
        std::vector<std::pair<LabelTarget, cv::Mat>> labels(designs.size());
        cv::parallel_for_(cv::Range(0, int(designs.size())), [&](const cv::Range& range) {
            for (int i = range.start; i < range.end; ++i) {
                const auto& design = designs[std::size_t(i)];
                labels[std::size_t(i)] = {{design.TargetName(), ""}, LabelPicture::Draw(design, LabelWidth)};
            }
        });
        _index.Add(std::move(labels));
        // Runs before any stored label is added, so only sample labels are compared with each
        // other.
        auto alike = _index.MarkAlike(AlikeResemblance);
        _index.Build();
        _catalogueIndexed = true;
        Engine::Log::Info(
            fmt::format("Recognition: {} sample labels indexed, {} of them alike", _index.Size(), alike));
    }
    std::vector<LabelStore::Row> added;
    {
        auto db = _pool.Acquire();
        // On failure the sample labels can still be searched, and the next query tries again.
        if (!LabelStore::CreateTable(*db)) return;
        added = LabelStore::Since(*db, _lastAdded);
    }
    // The usual case: queries already reading are not held up by an exclusive lock.
    if (added.empty()) return;
    std::unique_lock writing(_reading);
    for (auto& row : added) {
        // Advanced before decoding, so an unreadable picture is reported once and not fetched
        // again by every query.
        _lastAdded = row.id;
        cv::Mat picture =
            cv::imdecode(cv::Mat(1, int(row.picture.size()), CV_8U, row.picture.data()), cv::IMREAD_COLOR);
        if (picture.empty()) {
            Engine::Log::Warning(
                fmt::format("Recognition: the picture of {} cannot be read", row.target.name));
            continue;
        }
        // OpenCV decodes to BGR, while the index takes colour pictures as RGB.
        cv::cvtColor(picture, picture, cv::COLOR_BGR2RGB);
        _index.Add(std::move(row.target), picture);
    }
    // Added labels are found only once the hashes are rebuilt, so this is done once after the
    // whole batch.
    _index.Build();
}

std::optional<LabelMatch> LabelDatabase::Find(const cv::Mat& picture) {
    Refresh();
    std::shared_lock reading(_reading);
    return _index.Find(picture);
}

std::size_t LabelDatabase::Size() {
    Refresh();
    std::shared_lock reading(_reading);
    return _index.Size();
}

} // namespace Backend
