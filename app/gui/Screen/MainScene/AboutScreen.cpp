/*
 * Fills in the version and the licence text once, at start, with a fallback message when the file
 * gives no text.
 */
#include "app/gui/Screen/MainScene/AboutScreen.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

#include <fstream>
#include <sstream>

namespace Gui::Screen::MainScene {

void AboutScreen::OnStart() {
    if (versionText) versionText->SetText("Version " + std::string(Engine::Application::Version()));
    if (!licencesText) return;
    std::ifstream in(licencesFile);
    std::ostringstream lines;
    lines << in.rdbuf();
    // A file that cannot be opened fails the stream; an empty one opens normally and is caught by
    // the second test.
    if (!in || lines.str().empty()) {
        Engine::Log::Warning("The list of licences cannot be read from " + licencesFile.string());
        licencesText->SetText("La liste des licences n’est pas disponible.");
        return;
    }
    std::string text = lines.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    licencesText->SetText(std::move(text));
}

} // namespace Gui::Screen::MainScene
