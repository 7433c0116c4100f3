#pragma once
#include <memory>

class DisplayReferences;
class ImageTargetManager;

namespace AppScenes {

// Fits the pages of a loaded catalogue with their content: the page whose name holds "p01" gets its 3-D
// content from a content bundle, every other page its wine panels drawn with `look`.
class PageContentRoles {
public:
    static void Install(ImageTargetManager& manager, std::shared_ptr<const DisplayReferences> look);
};

} // namespace AppScenes
