/*
 * Loads the RuntimeObject assets once, marks each to stay loaded, resets it and logs the outcome.
 */
#include "app/core/Vantor/Core/RuntimeObjectManager.h"

#include "app/core/Vantor/Core/RuntimeObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

namespace Vantor::Core {

void RuntimeObjectManager::InitializeApp() {
    const auto objects = Engine::Resources::LoadAll<RuntimeObject>("/");
    std::string resetNames;
    for (const auto& object : objects) {
        object->keepLoaded = true;
        if (object->Reset()) resetNames += "- " + object->name + "\n";
    }
    // The count covers the objects loaded, while the names are of those whose Reset returned true,
    // so the list can be shorter.
    Engine::Log::Info(fmt::format("RuntimeObject manager: reset {0} object(s) of type {1}\n{2}",
                                  objects.size(), Engine::TypeName<RuntimeObject>(), resetNames));
}

} // namespace Vantor::Core
