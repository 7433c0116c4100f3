#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"

namespace Managers {

// Listens to push messaging and only logs what arrives.
class NotificationManager : public Helpers::Singletons::SceneSingleton<NotificationManager> {
protected:
    // Subscriptions are bound to this component and go with it.
    void OnStart() override;
};

} // namespace Managers
