#pragma once
#include "app/screens/Advice/WineAdvice.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace Content {

// The advices written for the app, in rotation order: {"advices": [{"question": …, "answer": …}, …]}.
// An advice without a question or an answer is left out with a log line; a file that cannot be read
// gives no advice (logged).
class WineAdviceContent {
public:
    static constexpr const char* FileName = "wine_advices.json";

    static std::vector<Advice::WineAdvice> Load(const std::filesystem::path& file);
    static std::vector<Advice::WineAdvice> Parse(std::string_view json);
};

} // namespace Content
