#pragma once
#include <cstdint>
#include <string>

// An AR dataset known on the device and the stored version of its copy.
struct DatasetRef {
    std::string datasetName;
    std::int32_t version = 0;
};
