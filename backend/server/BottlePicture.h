#pragma once
#include <string>
#include <vector>

#include "backend/recognition/LabelDesign.h"

namespace Backend {

// Draws the sample pictures served under /media: a bottle in the wine's colour with its label.
class BottlePicture {
public:
    // The design's colour is the wine's "couleur" ("Rouge", "Blanc", "Rosé").
    static std::string Png(const LabelDesign& label);
    // The headband's icon: a small gold medal.
    static std::string HeadbandIconPng();
};

} // namespace Backend
