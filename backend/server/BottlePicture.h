#pragma once
#include <string>
#include <vector>

namespace Backend {

// Draws the sample pictures served under /media: a bottle in the wine's colour with its name on the label.
class BottlePicture {
public:
    // colour is the wine's "couleur" ("Rouge", "Blanc", "Rosé"); lines go on the label, top to bottom.
    static std::string Png(const std::string& colour, const std::vector<std::string>& lines);
    // The headband's icon: a small gold medal.
    static std::string HeadbandIconPng();
};

} // namespace Backend
