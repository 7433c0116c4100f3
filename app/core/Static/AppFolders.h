#pragma once
#include <filesystem>

namespace Static {

// Where the build puts what the app reads at run time: <build>/assets (fonts, pictograms) and
// <build>/config, next to <build>/app/zev21 and <build>/tests.
class AppFolders {
public:
    // The build folder: two levels above the running executable.
    static std::filesystem::path Build();
    static std::filesystem::path Assets() { return Build() / "assets"; }
    static std::filesystem::path Config() { return Build() / "config"; }
};

} // namespace Static
