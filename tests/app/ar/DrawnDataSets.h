#pragma once
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "tests/support/engine/TempFolder.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace Testing {

// The catalogue the build drew: its page pictures, datasets and scene descriptions.
inline const std::filesystem::path& DrawnCatalogue() {
    static const std::filesystem::path drawn = std::filesystem::path(ZEV21_BINARY_DIR) / "catalogue";
    return drawn;
}

// `folder` as the app's private data folder, holding the named datasets of the drawn catalogue.
inline void UseDataFolderWith(Engine::Runtime& runtime, const TempFolder& folder,
                              std::initializer_list<std::string> dataSets) {
    Engine::Application::Settings app;
    app.dataDir = folder.Path().string();
    runtime.SetService(std::make_shared<Engine::Application>(app));
    for (const std::string& name : dataSets)
        for (const std::string extension : {".xml", ".dat"})
            std::filesystem::copy_file(DrawnCatalogue() / (name + extension), folder / (name + extension));
}

} // namespace Testing
