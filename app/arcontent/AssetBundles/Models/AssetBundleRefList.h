/*
 * Groups bundle references, each a file name with its version, in one record.
 */
#pragma once
#include "app/arcontent/AssetBundles/Models/AssetBundleRef.h"

#include <vector>

namespace AssetBundles::Models {

struct AssetBundleRefList {
    std::vector<AssetBundleRef> assetBundleRefs;
};

} // namespace AssetBundles::Models
