#pragma once
#include "app/gui/Screen/Base/AnimatedScreen.h"

#include <filesystem>

namespace Engine {
class Text;
}

namespace Gui::Screen::MainScene {

// The app's own page ("About"): its version and the free software it is made with, read from the list the
// build writes next to the assets.
class AboutScreen : public Base::AnimatedScreen {
public:
    Engine::WeakRef<Engine::Text> versionText;
    Engine::WeakRef<Engine::Text> licencesText;
    std::filesystem::path licencesFile;

protected:
    void OnStart() override;
};

} // namespace Gui::Screen::MainScene
