#pragma once
#include "sdk/ar/targets/TargetFeatures.h"
#include "sdk/ar/targets/TargetKind.h"

#include <string>

namespace Sdk::Ar {

// One picture a dataset can recognise: its name, its printed width in metres, its kind and its features.
struct ImageTarget {
    std::string name;
    double width = 0;
    TargetKind kind = TargetKind::Page;
    TargetFeatures features;

    // The printed height, from the width and the reference picture's shape.
    double Height() const { return features.width > 0 ? width * features.height / features.width : width; }
};

} // namespace Sdk::Ar
