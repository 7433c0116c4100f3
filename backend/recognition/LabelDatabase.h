#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>

#include "backend/recognition/LabelIndex.h"
#include "backend/server/CatalogueStore.h"
#include "backend/storage/ConnectionPool.h"

namespace Backend {

// The recognition service's targets: the label of every fair wine that has a bottle picture, drawn as the
// bottle pictures draw it, and the labels added to the data folder. Indexed on the first query (drawing and
// indexing take a second, which a server that is never asked to recognise does not spend); labels added
// while it runs are indexed by the next query.
class LabelDatabase {
public:
    // Sample labels are drawn at this width, twice as fine as they are indexed (LabelIndex::LabelHeight), as
    // a printed label is finer than the camera sees it.
    static constexpr int LabelWidth = 384;

    LabelDatabase(ConnectionPool& pool, const CatalogueStore& catalogue)
        : _pool(pool), _catalogue(catalogue) {}

    // Sample labels whose looks correlate this well are alike (LabelIndex::MarkAlike).
    static constexpr double AlikeResemblance = 0.835;

    std::optional<LabelMatch> Find(const cv::Mat& picture);
    std::size_t Size();

private:
    void Refresh();

    ConnectionPool& _pool;
    const CatalogueStore& _catalogue;
    std::mutex _refreshing;
    std::shared_mutex _reading;
    LabelIndex _index;
    bool _catalogueIndexed = false;
    std::int64_t _lastAdded = 0;
};

} // namespace Backend
