/*
 * Saved form of DatasetManager's version records, without their map keys.
 */
#pragma once
#include "app/ar/Datasets/DatasetRef.h"

#include <vector>

struct DatasetRefList {
    std::vector<DatasetRef> datasetRefs;
};
