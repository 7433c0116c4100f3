/*
 * Asks the platform for the camera and reports back through focus: the request stores a callback
 * and raises a flag, and the next return of the focus consumes the flag and runs the callback.
 */
#include "app/core/Managers/CameraPermissionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/CameraPermission.h"

namespace Managers {

namespace {
Engine::CameraPermission& Platform() {
    return Engine::Runtime::Current().Service<Engine::CameraPermission>();
}
} // namespace

bool CameraPermissionManager::HasAuthorization() const { return Platform().IsGranted(); }

void CameraPermissionManager::AskAuthorization(std::function<void()> _OnResponse) {
    _onResponse = std::move(_OnResponse);
    if (HasAuthorization()) return;
    Engine::Log::Info(std::string("Requesting ") + CameraPermission);
    _androidPermissionAsked = true;
    Platform().Request();
}

void CameraPermissionManager::OnFocusChanged(bool focused) {
    if (!focused || !_androidPermissionAsked || !_onResponse) return;
    // Lowered before the callback runs, so that a new request made inside it keeps its own raised
    // flag.
    _androidPermissionAsked = false;
    // The callback may ask again, which stores a new one.
    std::function<void()> callback = _onResponse;
    callback();
}

} // namespace Managers
