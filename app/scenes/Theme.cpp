#include "app/scenes/Theme.h"

#include "engine/render/text/FontLibrary.h"

namespace AppScenes {

void Theme::RegisterFonts(Engine::Render::FontLibrary& fonts, const std::string& folder) {
    fonts.AddFolder(folder);
    fonts.Register(TextFamily, {"OpenSans-Regular.ttf", "OpenSans-Bold.ttf", "OpenSans-Italic.ttf",
                                "OpenSans-BoldItalic.ttf"});
    fonts.Register(SemiboldFamily, {"OpenSans-Semibold.ttf", "OpenSans-Bold.ttf",
                                    "OpenSans-SemiboldItalic.ttf", "OpenSans-BoldItalic.ttf"});
    fonts.Register(IconFamily, {"MaterialIcons-Regular.ttf", "", "", ""});
    fonts.SetDefaultFamily(TextFamily);
}

} // namespace AppScenes
