/*
 * Opens a configured address in the system when the button on the same object is clicked.
 */
#include "app/core/Helpers/SimpleOpenUrl.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"

namespace Helpers {

void SimpleOpenUrl::OnCreate() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) button = &GetSceneObject().AddComponent<Engine::Button>();
    // The handler reads `url` at click time, so an address set or changed after creation is the
    // one opened.
    button->OnClick().Add(*this, [this] { OpenUrl(); });
}

void SimpleOpenUrl::OpenUrl() const {
    if (url.empty()) {
        Engine::Log::Error("Trying to open an empty url, please set an url to this component");
        return;
    }
    Engine::Runtime::Current().Service<Engine::Application>().OpenUrl(url);
}

} // namespace Helpers
