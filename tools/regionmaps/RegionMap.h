#pragma once
#include <string>
#include <vector>

namespace Tools::RegionMaps {

// A wine region of the sample catalogue on the map of France: its name as the catalogue spells it, the
// file of its map, and where it lies (degrees of longitude and latitude, and its extent in degrees).
struct Region {
    std::string name;
    std::string file;
    float longitude, latitude;
    float width, height;
};

// The map of France in the app's look, the region in burgundy with a gold mark at its heart.
class RegionMap {
public:
    static const std::vector<Region>& Regions();
    // RGBA8, `side` x `side`, rows from the top.
    static std::vector<unsigned char> Draw(const Region& region, int side);
};

} // namespace Tools::RegionMaps
