/*
 * Reads question and answer pairs from JSON, keeping their order in the file. Unlike a failure of
 * the whole file, which yields an empty list, an incomplete entry costs just itself. Load passes
 * the file's text on to Parse.
 */
#include "app/content/WineAdviceContent.h"

#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace Content {

std::vector<Advice::WineAdvice> WineAdviceContent::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Log::Error(fmt::format("No wine advice: {} cannot be read", file.string()));
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

std::vector<Advice::WineAdvice> WineAdviceContent::Parse(std::string_view json) {
    const auto document = Engine::Json::JsonDocument::Parse(json);
    if (!document.Ok() || !document["advices"].IsArray()) {
        Engine::Log::Error("No wine advice: the advice file is not a list of advices");
        return {};
    }
    std::vector<Advice::WineAdvice> advices;
    std::size_t position = 0;
    for (const auto& item : document["advices"].Items()) {
        // Counted before the check, so the log gives the entry's place in the file, starting at 1.
        // With the second of three incomplete, it names 2 and two advices remain.
        ++position;
        Advice::WineAdvice advice{item["question"].GetString(), item["answer"].GetString()};
        if (advice.question.empty() || advice.answer.empty()) {
            Engine::Log::Warning(fmt::format("Wine advice {} left out: no question or no answer", position));
            continue;
        }
        advices.push_back(std::move(advice));
    }
    return advices;
}

} // namespace Content
