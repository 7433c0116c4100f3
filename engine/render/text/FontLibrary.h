#pragma once
#include "engine/render/text/FontFamily.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Render {

// The file names of a family's faces, looked up in the library's folders; empty names are absent styles.
struct FontFiles {
    std::string regular, bold, italic, boldItalic;
};

// The fonts of a runtime, by family name, loaded on first use. A family that cannot be loaded is replaced
// by the default family (with one error in the log); when even that is missing, text is not drawn.
class FontLibrary {
public:
    FontLibrary();

    // Folders searched in order for font files; the library starts with Debian's font folders as a last
    // resort.
    void AddFolder(std::string folder);
    void Register(const std::string& family, FontFiles files);
    void SetDefaultFamily(std::string family) { _default = std::move(family); }
    const std::string& DefaultFamily() const { return _default; }

    // The family, the default family in its place, or null when no font at all can be loaded.
    const FontFamily* Find(const std::string& family);

private:
    std::string Resolve(const std::string& file) const;
    const FontFamily* Load(const std::string& family);

    std::vector<std::string> _folders, _lastResortFolders;
    std::map<std::string, FontFiles> _files;
    std::map<std::string, std::unique_ptr<FontFamily>> _loaded;
    std::map<std::string, bool> _failed;
    std::string _default = "OpenSans";
};

} // namespace Engine::Render
