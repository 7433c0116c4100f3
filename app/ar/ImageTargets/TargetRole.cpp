/*
 * Picks a target's role from the dataset's type, with the name deciding only for AssetBundle.
 */
#include "app/ar/ImageTargets/TargetRole.h"

#include "engine/strings/Ascii.h"

std::optional<TargetRole> TargetRoleFor(ImageTargetType type, std::string_view targetName) {
    switch (type) {
    case ImageTargetType::AssetBundle:
        // A plain substring test on the lowered name: "Cat_P01" gives AssetBundleLoader, "Cat_P02"
        // gives JsonSceneElement.
        return Engine::Strings::Ascii::ToLower(targetName).find("p01") != std::string::npos
                   ? TargetRole::AssetBundleLoader
                   : TargetRole::JsonSceneElement;
    case ImageTargetType::DataSetLoader:
        return TargetRole::SelectCatalogue;
    case ImageTargetType::Marker:
        return TargetRole::SelectMarker;
    case ImageTargetType::Json:
        break;
    }
    return std::nullopt;
}
