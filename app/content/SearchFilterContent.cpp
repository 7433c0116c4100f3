/*
 * Loads the search's price bounds and filter chips from JSON. Load reads the file and adds its
 * path to an error coming from Parse, which itself knows nothing of files. One bad chip refuses
 * the whole content.
 */
#include "app/content/SearchFilterContent.h"

#include "app/core/Static/AppFolders.h"
#include "engine/json/JsonDocument.h"

#include <fstream>
#include <sstream>

namespace Content {

std::filesystem::path SearchFilterContent::DefaultPath() {
    return Static::AppFolders::Assets() / "content" / "search_filters.json";
}

Engine::Result<SearchFilterContent> SearchFilterContent::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Engine::Fail("search filters: cannot read {}", file.string());
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str()).Context("search filters " + file.string());
}

Engine::Result<SearchFilterContent> SearchFilterContent::Parse(std::string_view json) {
    const auto document = Engine::Json::JsonDocument::Parse(json);
    if (!document.Ok()) return Engine::Fail("not JSON: {}", document.Error());
    SearchFilterContent content;
    const auto price = document["price"];
    // The member's default serves as the fallback for each bound. A file giving just a min of 200
    // therefore ends as 200..150 and is refused below.
    content.minPrice = static_cast<int>(price["min"].GetInt(content.minPrice));
    content.maxPrice = static_cast<int>(price["max"].GetInt(content.maxPrice));
    // Equal bounds are refused too: 20..20 leaves no range to choose from.
    if (content.maxPrice <= content.minPrice)
        return Engine::Fail("the price range {}..{} is empty", content.minPrice, content.maxPrice);
    if (!document["filters"].IsArray()) return Engine::Fail("no \"filters\" array");
    for (const auto chip : document["filters"].Items()) {
        auto filter = std::make_shared<Data::SearchFilters::SearchFilter>();
        filter->title = chip["title"].GetString();
        filter->query = chip["query"].GetString();
        if (filter->title.empty()) return Engine::Fail("a chip has no title");
        // The empty test must come first, as front() is undefined on an empty string. A space is
        // not valid in a URL, and "#" would cut off whatever follows it in the request.
        if (filter->query.empty() || filter->query.front() != '&' ||
            filter->query.find_first_of(" #") != std::string::npos)
            return Engine::Fail("the chip \"{}\" has the fragment \"{}\"", filter->title, filter->query);
        filter->name = filter->title;
        content.filters.push_back(std::move(filter));
    }
    return content;
}

} // namespace Content
