#pragma once
#include "app/arcontent/TargetContent/TargetContentHandler.h"

#include <memory>

class DisplayReferences;

namespace ArContent {

// The wine panels of a page target: on its first find, one panel per content string of the scene elements
// naming the page in the selected dataset's scene description, shown one after another 0.1 s apart.
class JsonSceneElementHandler : public TargetContentHandler {
public:
    // The panel look, handed over by whoever makes the targets (the catalogue manager holds it).
    std::shared_ptr<const DisplayReferences> displayReferences;

    void ResetTransform();
    void SetupImageTargetContent();

protected:
    void OnCreate() override;
};

} // namespace ArContent
