#pragma once
#include "engine/core/Result.h"
#include "sdk/ar/targets/TargetFeatures.h"

namespace Sdk::Ar {

// Finds the features of a target's picture. The picture is first brought to ReferenceSide pixels on its
// longer side (its reference picture); features come from it seen straight on, smaller, and slanted as a
// page tilted away from the camera looks, so that a frame taken at an angle still finds its matches.
class TargetTrainer {
public:
    static constexpr int ReferenceSide = 640;
    // Fewer features than this and the picture has too little texture to be tracked.
    static constexpr std::size_t MinFeatures = 40;
    // The class_id of the features found on the picture seen straight on at more than the reference's size
    // (placed most exactly, for pictures larger than their reference); the others carry their view's number.
    static constexpr int FineView = 100;

    // `picture` is RGB or grey. Fails for an empty picture or one with too little texture.
    static Engine::Result<TargetFeatures> Train(const cv::Mat& picture);
};

} // namespace Sdk::Ar
