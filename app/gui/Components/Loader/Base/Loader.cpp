/*
 * Finds the image a loader draws with, tints it and starts the animation if wanted.
 */
#include "app/gui/Components/Loader/Base/Loader.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Gui::Components::Loader::Base {

void Loader::OnCreate() {
    Engine::Image* image = GetComponent<Engine::Image>();
    // ImageRef stays null here, so derived loaders must check it.
    if (!image) {
        Engine::Log::Error("Need an image component");
        return;
    }
    ImageRef = image;
    ImageRef->SetColor(loaderColor);
    // A virtual call: a derived loader's animation starts before the rest of its own OnCreate has
    // run.
    if (playOnCreation) PlayLoaderAnimation();
}

} // namespace Gui::Components::Loader::Base
