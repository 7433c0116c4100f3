#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"

#include <functional>

namespace Managers {

// The camera permission of the platform, asked through its system request; the answer comes back when the
// app regains its focus.
class CameraPermissionManager : public Helpers::Singletons::SceneSingleton<CameraPermissionManager> {
public:
    static constexpr const char* CameraPermission = "android.permission.CAMERA";

    bool HasAuthorization() const;
    // Keeps the callback and makes the system request, unless the permission is already granted (then the
    // callback is not called).
    void AskAuthorization(std::function<void()> _OnResponse);

protected:
    // The stored callback runs once per request: a later return of the focus (the user switching apps)
    // answers nothing that was asked.
    void OnFocusChanged(bool focused) override;

private:
    std::function<void()> _onResponse;
    bool _androidPermissionAsked = false;
};

} // namespace Managers
