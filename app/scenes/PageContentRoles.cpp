#include "app/scenes/PageContentRoles.h"

#include "app/ar/ImageTargets/ImageTargetManager.h"
#include "app/arcontent/Panels/DisplayReferences.h"
#include "app/arcontent/TargetContent/AssetBundleLoaderHandler.h"
#include "app/arcontent/TargetContent/JsonSceneElementHandler.h"
#include "engine/core/SceneObject.h"

namespace AppScenes {

void PageContentRoles::Install(ImageTargetManager& manager, std::shared_ptr<const DisplayReferences> look) {
    manager.roleComponents[TargetRole::AssetBundleLoader] = [](Engine::SceneObject& target) {
        target.AddComponent<ArContent::AssetBundleLoaderHandler>();
    };
    manager.roleComponents[TargetRole::JsonSceneElement] =
        [look = std::move(look)](Engine::SceneObject& target) {
            target.AddComponent<ArContent::JsonSceneElementHandler>().displayReferences = look;
        };
}

} // namespace AppScenes
