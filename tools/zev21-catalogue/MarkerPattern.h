#pragma once
#include <vector>

namespace Catalogue {

// The cells of one coded marker of the 5x5 dictionary of 100 markers, with its black border: 7 rows of 7
// cells, true for black.
class MarkerPattern {
public:
    static constexpr int Side = 7;

    // Empty when the id is not in the dictionary.
    static std::vector<std::vector<bool>> Cells(int id);
};

} // namespace Catalogue
