#pragma once
#include "app/arcontent/SceneData/SceneElement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SceneData {

// A catalogue dataset's scene description: which panels stand over which page.
//   {"sceneElements": [{"imageTargetName": "page07",
//                       "content": ["{\"ean\": \"3401234567890\", \"position\": {\"x\": 150, ...}, ...}"]}]}
struct SceneDatas {
    std::vector<SceneElement> sceneElements;

    // Absent keys keep their defaults, elements that are no object are skipped; nothing when the text is no
    // JSON object.
    static std::optional<SceneDatas> FromJson(std::string_view text);
    // Nothing, with the reason in the log, when the file is missing or is no scene description.
    static std::optional<SceneDatas> Load(const std::filesystem::path& path);
    // Where a dataset's description is kept: the private data folder, the dataset's name + ".json".
    static std::filesystem::path LocalPath(const std::string& datasetName);
};

} // namespace SceneData
