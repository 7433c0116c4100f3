#pragma once
#include <filesystem>
#include <string>

namespace Sdk::Ar {

// Which camera the AR session opens (as CameraOpener reads it) and the pictures the virtual camera shows by
// default; a runtime service the app's command line fills before the AR scene loads.
struct CameraChoice {
    std::string source;
    std::filesystem::path defaultPictures;
};

} // namespace Sdk::Ar
