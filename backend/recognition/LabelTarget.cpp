/*
 * Writes and reads the metadata text by which one recognition target can stand for several wines.
 */
#include "backend/recognition/LabelTarget.h"

#include <algorithm>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"

namespace Backend {

std::string LabelTarget::SimilarMetadata(const std::vector<std::string>& eans) {
    Engine::Json::JsonWriter metadata;
    metadata.BeginObject().Key("similarTarget").BeginArray();
    // An EAN is written only where its first occurrence is at i, so [A, B, A] gives [A, B].
    for (std::size_t i = 0; i < eans.size(); ++i)
        if (std::find(eans.begin(), eans.begin() + std::ptrdiff_t(i), eans[i]) ==
            eans.begin() + std::ptrdiff_t(i))
            metadata.String(eans[i]);
    metadata.EndArray().EndObject();
    return metadata.Take();
}

std::vector<std::string> LabelTarget::Eans() const {
    // Without an underscore find gives npos and substr keeps the whole name; "123_front" gives
    // "123".
    if (metadata.empty()) return {name.substr(0, name.find('_'))};
    std::vector<std::string> eans;
    auto parsed = Engine::Json::JsonDocument::Parse(metadata);
    for (auto ean : parsed.Root()["similarTarget"].Items()) eans.push_back(ean.GetString());
    return eans;
}

} // namespace Backend
