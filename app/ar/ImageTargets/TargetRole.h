#pragma once
#include "app/ar/ImageTargets/ImageTargetType.h"

#include <optional>
#include <string_view>

// The component that gives a loaded target its role.
enum class TargetRole {
    AssetBundleLoader, // the catalogue page with 3-D content ("p01" in its name, any case)
    JsonSceneElement,  // every other page: its panels come from the catalogue's scene description
    SelectCatalogue,   // a cover, named after the catalogue it selects
    SelectMarker,      // a coded marker
};

// The role of a target of a dataset loaded as `type`; none for a type without role components (Json).
std::optional<TargetRole> TargetRoleFor(ImageTargetType type, std::string_view targetName);
