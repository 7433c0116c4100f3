#pragma once
#include "engine/core/Object.h"
#include "engine/core/Template.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Texture;
}

namespace Engine::Bundles {

// A loaded content bundle: its object templates (made from its manifest and glTF models), pictures and video
// clips. What could not be read inside it (a missing file, a broken model or picture) was replaced by a
// placeholder and is listed in GetErrors(). Unloading destroys every object made from its templates that is
// still alive; its templates then build nothing.
class ContentBundle {
public:
    struct Shared; // what templates and the bundle share

    explicit ContentBundle(std::shared_ptr<Shared> shared);
    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    const std::string& GetName() const;
    // Empty once unloaded.
    const std::vector<Template>& GetAllTemplates() const;
    // The manifest's "main" template, or its first; null when it has none or is unloaded.
    const Template* GetMainTemplate() const;
    const Template* GetTemplate(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::shared_ptr<const std::string> GetVideoClip(std::string_view name) const;
    const std::vector<std::string>& GetErrors() const;
    // Objects made from the templates and still alive.
    std::size_t LiveInstanceCount() const;

    bool IsLoaded() const;
    void Unload();

private:
    std::shared_ptr<Shared> _shared;
};

} // namespace Engine::Bundles
