#pragma once
#include "engine/nrbf/SavedListKind.h"
#include "engine/nrbf/VersionRef.h"

#include <string>
#include <vector>

namespace Engine::Nrbf {

// One saved record: the favourites, cart and history hold strings, the bundle and dataset lists hold
// named versions. `nullList` is a record whose list member itself was null, kept so that such a file
// is written back as it was read. Null elements of a list are dropped on reading: nothing the app
// saves has any.
struct SavedList {
    SavedListKind kind = SavedListKind::Favorites;
    bool nullList = false;
    std::vector<std::string> strings;
    std::vector<VersionRef> refs;

    bool operator==(const SavedList&) const = default;
};

} // namespace Engine::Nrbf
