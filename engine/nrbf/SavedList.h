#pragma once
#include "engine/nrbf/SavedListKind.h"
#include "engine/nrbf/VersionRef.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Nrbf {

// One saved record: the favourites, cart and history hold strings, the bundle and dataset lists hold
// named versions. What the file holds is kept, so that it is written back as it was read: `nullList` is
// a record whose list member itself was null, and an empty element is a null one (the app's own saves have
// none; its lists skip them).
struct SavedList {
    SavedListKind kind = SavedListKind::Favorites;
    bool nullList = false;
    std::vector<std::optional<std::string>> strings;
    std::vector<std::optional<VersionRef>> refs;

    bool operator==(const SavedList&) const = default;
};

} // namespace Engine::Nrbf
