#pragma once
#include <functional>
#include <memory>

class DisplayReferences;
class ImageTargetManager;

namespace AppScenes {

// Fits the pages of a loaded catalogue with their content: the page whose name holds "p01" gets its 3-D
// content from a content bundle, every other page its wine panels drawn with the look `look` gives when
// the page's target is made (the catalogue's, which comes with its scene description).
class PageContentRoles {
public:
    using Look = std::function<std::shared_ptr<const DisplayReferences>()>;
    static void Install(ImageTargetManager& manager, Look look);
};

} // namespace AppScenes
