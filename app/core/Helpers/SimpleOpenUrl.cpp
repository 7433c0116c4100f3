#include "app/core/Helpers/SimpleOpenUrl.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UrlOpener.h"

namespace Helpers {

void SimpleOpenUrl::OnCreate() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) button = &GetSceneObject().AddComponent<Engine::Button>();
    button->OnClick().Add(*this, [this] { OpenUrl(); });
}

void SimpleOpenUrl::OpenUrl() const {
    if (url.empty()) {
        Engine::Log::Error("Trying to open an empty url, please set an url to this component");
        return;
    }
    Engine::UrlOpener::Current().Open(url);
}

} // namespace Helpers
