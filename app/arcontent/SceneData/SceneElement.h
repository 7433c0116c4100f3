#pragma once
#include <string>
#include <vector>

namespace SceneData {

// The panels of one image target: one panel record's JSON text per content string.
struct SceneElement {
    std::string imageTargetName;
    std::vector<std::string> content;
};

} // namespace SceneData
