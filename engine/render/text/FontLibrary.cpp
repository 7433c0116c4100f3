/*
 * Maps family names to font files and loads them on first request, remembering both successes and
 * failures so that later lookups touch no files. A lookup tries the requested family, then the
 * default one. The library owns the families, and callers get plain pointers that stay good until
 * the family is registered again or the library goes.
 */
#include "engine/render/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <filesystem>

namespace Engine::Render {

FontLibrary::FontLibrary()
    : _lastResortFolders{"/usr/share/fonts/truetype/open-sans",
                         "/usr/share/fonts/truetype/material-design-icons-iconfont"} {
    Register("OpenSans",
             {"OpenSans-Regular.ttf", "OpenSans-Bold.ttf", "OpenSans-Italic.ttf", "OpenSans-BoldItalic.ttf"});
}

void FontLibrary::AddFolder(std::string folder) { _folders.push_back(std::move(folder)); }

// Drops the loaded family and the remembered failure, so the next lookup reads the new files;
// pointers to the old family die here.
void FontLibrary::Register(const std::string& family, FontFiles files) {
    _files[family] = std::move(files);
    _loaded.erase(family);
    _failed.erase(family);
}

// Added folders come before the last-resort ones, and the first match wins; an empty result means
// not found.
std::string FontLibrary::Resolve(const std::string& file) const {
    for (const auto* list : {&_folders, &_lastResortFolders})
        for (const auto& folder : *list) {
            std::filesystem::path p = std::filesystem::path(folder) / file;
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) return p.string();
        }
    return {};
}

const FontFamily* FontLibrary::Load(const std::string& family) {
    if (auto it = _loaded.find(family); it != _loaded.end()) return it->second.get();
    // A remembered failure returns before any logging, which keeps a text drawn every frame from
    // filling the log.
    if (_failed.contains(family)) return nullptr;
    auto files = _files.find(family);
    std::unique_ptr<FontFace> regular;
    if (files != _files.end()) {
        std::string path = Resolve(files->second.regular);
        if (path.empty())
            Log::Error(fmt::format("Render: font file \"{}\" of family \"{}\" not found",
                                   files->second.regular, family));
        else
            regular = FontFace::Load(path);
    } else {
        Log::Error(fmt::format("Render: unknown font family \"{}\"", family));
    }
    if (!regular) {
        _failed[family] = true;
        return nullptr;
    }
    // A style without a file name, or whose file is not found, becomes null silently, and the
    // family falls back to another face.
    auto optional = [this](const std::string& file) -> std::unique_ptr<FontFace> {
        if (file.empty()) return nullptr;
        std::string path = Resolve(file);
        return path.empty() ? nullptr : FontFace::Load(path);
    };
    // The iterator is valid here, because a regular face can only have come from a registered
    // family.
    const FontFiles& f = files->second;
    auto loaded = std::make_unique<FontFamily>(std::move(regular), optional(f.bold), optional(f.italic),
                                               optional(f.boldItalic));
    return (_loaded[family] = std::move(loaded)).get();
}

const FontFamily* FontLibrary::Find(const std::string& family) {
    if (const FontFamily* found = Load(family)) return found;
    // The default family is not tried a second time when it was the one requested.
    if (family != _default) return Load(_default);
    return nullptr;
}

} // namespace Engine::Render
