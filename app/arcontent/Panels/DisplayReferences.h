#pragma once
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
}

// The authored look of the 3-D wine panels: the materials named in the panel records (regions, food
// pairings, backgrounds) and the panel templates, indexed by a record's "prefabType". Names are compared
// exactly.
class DisplayReferences {
public:
    struct RegionDisplay {
        std::string regionName;
        std::shared_ptr<Engine::Material> regionMaterial;
    };
    struct AccordDisplay {
        std::string accordName;
        std::shared_ptr<Engine::Material> accordMaterial;
    };
    struct BackgroundDisplay {
        std::string background;
        std::shared_ptr<Engine::Material> backgroundMaterial;
    };

    std::vector<RegionDisplay> regionDisplays;
    std::shared_ptr<Engine::Material> defaultRegionMaterial;
    std::vector<AccordDisplay> accordDisplays;
    std::vector<BackgroundDisplay> backgroundDisplays;
    std::vector<Engine::Template> templateTypes;

    // The default region material when no name matches.
    std::shared_ptr<Engine::Material> GetMaterialForRegion(const std::string& regionName) const;
    // None when no name matches.
    std::shared_ptr<Engine::Material> GetMaterialForAccord(const std::string& accordName) const;
    std::shared_ptr<Engine::Material> GetBackgroundMaterial(const std::string& background) const;
    // None when the index is outside the list.
    const Engine::Template* GetTemplateType(int index) const;
};
