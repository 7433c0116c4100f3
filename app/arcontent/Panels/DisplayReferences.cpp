/*
 * Resolves the names and indexes found in panel records to materials and templates. The lists are
 * scanned in order and the first equal name wins, so a later duplicate has no effect. Unknown
 * regions get the default material, while unknown pairings and backgrounds give null, which
 * callers must expect.
 */
#include "app/arcontent/Panels/DisplayReferences.h"

#include "engine/render/Material.h"

std::shared_ptr<Engine::Material>
DisplayReferences::GetMaterialForRegion(const std::string& regionName) const {
    for (const auto& display : regionDisplays)
        if (display.regionName == regionName) return display.regionMaterial;
    return defaultRegionMaterial;
}

std::shared_ptr<Engine::Material>
DisplayReferences::GetMaterialForAccord(const std::string& accordName) const {
    for (const auto& display : accordDisplays)
        if (display.accordName == accordName) return display.accordMaterial;
    return nullptr;
}

std::shared_ptr<Engine::Material>
DisplayReferences::GetBackgroundMaterial(const std::string& background) const {
    for (const auto& display : backgroundDisplays)
        if (display.background == background) return display.backgroundMaterial;
    return nullptr;
}

const Engine::Template* DisplayReferences::GetTemplateType(int index) const {
    // With three templates, 0 to 2 are valid; -1 and 3 give null.
    if (index < 0 || static_cast<std::size_t>(index) >= templateTypes.size()) return nullptr;
    return &templateTypes[static_cast<std::size_t>(index)];
}
