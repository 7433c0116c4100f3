#pragma once

namespace Vantor::Core {

class RuntimeObjectManager {
public:
    // Once, when the app has loaded: keeps every runtime object asset loaded and resets it.
    static void InitializeApp();
};

} // namespace Vantor::Core
