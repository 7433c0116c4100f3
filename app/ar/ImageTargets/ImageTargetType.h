#pragma once
#include <cstdint>

// The role given to the targets of a loaded dataset: catalogue pages with AR content, covers that select a
// catalogue, coded markers that select one. Json is declared for the saved scenes and refused when loading.
enum class ImageTargetType : std::int32_t { AssetBundle = 0, DataSetLoader = 1, Marker = 2, Json = 3 };
