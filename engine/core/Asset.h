#pragma once
#include <string>

namespace Engine {

// A data asset kept by Resources under a path.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
    // Set for assets that must stay loaded for the whole run.
    bool keepLoaded = false;

    // Called by Resources each time the asset has been read and registered.
    virtual void OnLoaded() {}
};

} // namespace Engine
