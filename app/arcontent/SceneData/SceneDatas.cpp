/*
 * Reads a dataset's scene description into a list of page elements. Load takes the whole file as
 * text and passes it to FromJson, which accepts only a JSON object at the root. The content
 * strings are kept as raw text here, so a malformed panel record inside one does not make the
 * description fail.
 */
#include "app/arcontent/SceneData/SceneDatas.h"

#include "app/core/Static/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/RecordReader.h"

#include <fstream>
#include <sstream>

namespace SceneData {

std::optional<SceneDatas> SceneDatas::FromJson(std::string_view text) {
    const auto json = Engine::Json::JsonDocument::Parse(text);
    if (!json.Ok() || !json.Root().IsObject()) return std::nullopt;
    SceneDatas datas;
    for (const auto element : json.Root()["sceneElements"].Items()) {
        // One bad entry costs only itself; the elements after it are still read.
        if (!element.IsObject()) continue;
        SceneElement read;
        Engine::Json::RecordReader(element)
            .Read("imageTargetName", read.imageTargetName)
            .Read("content", read.content);
        datas.sceneElements.push_back(std::move(read));
    }
    return datas;
}

std::optional<SceneDatas> SceneDatas::Load(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Scene description not found: " + path.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto datas = FromJson(text.str());
    // A file that opens but does not parse gets its own message, so the log tells it from a
    // missing one.
    if (!datas) Engine::Log::Error("Scene description is no JSON object: " + path.string());
    return datas;
}

std::filesystem::path SceneDatas::LocalPath(const std::string& datasetName) {
    return Static::SaveSystem::DataFolder() / (datasetName + ".json");
}

} // namespace SceneData
