#pragma once
#include "engine/core/Result.h"
#include "sdk/ar/targets/DataSet.h"

#include <array>
#include <opencv2/core/types.hpp>
#include <string>
#include <vector>

namespace Tools {

// What zev21-dataset does, apart from its command line: build a dataset from pictures, and find a
// dataset's targets in pictures the way the tracker would in a camera frame.
class DataSetTool {
public:
    struct Found {
        std::string name;
        std::array<cv::Point2f, 4> corners; // top-left, top-right, bottom-right, bottom-left, pixels
    };
    struct ImageResult {
        std::string image;
        std::string error; // the picture could not be read
        std::vector<Found> targets;
    };

    // One target per picture, named after the file without its extension.
    static Engine::Result<Sdk::Ar::DataSet> Build(const std::vector<std::string>& pictures, double width,
                                                  Sdk::Ar::TargetKind kind);
    static std::vector<ImageResult> Find(const Sdk::Ar::DataSet& dataSet,
                                         const std::vector<std::string>& images);

    // "image: name (x,y) (x,y) (x,y) (x,y)" per target found, "image: no target" for none.
    static std::string Text(const std::vector<ImageResult>& results);
    // [{"image": ..., "targets": [{"name": ..., "corners": [[x, y], ×4]}]}], with "error" for an unread one.
    static std::string Json(const std::vector<ImageResult>& results);
};

} // namespace Tools
