#pragma once
#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Where the app keeps its files: the `--data-dir` value when one is given, else the XDG data home (or
// ~/.local/share when it is unset or not absolute) + "/zev21". Without any home, below the working folder.
class DataFolder {
public:
    static constexpr const char* AppFolder = "zev21";

    static std::filesystem::path Locate(std::string_view overrideDir, const char* xdgDataHome,
                                        const char* home);
    // Locate with this process's environment.
    static std::filesystem::path Locate(std::string_view overrideDir);
    // Creates the folder and its parents, private to the user.
    static Result<void> Ensure(const std::filesystem::path& folder);
};

} // namespace Engine
