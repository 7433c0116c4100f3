/*
 * Turns a marker's id into its grid of black and white cells, reading the bits from OpenCV's
 * predefined dictionary.
 */
#include "tools/zev21-catalogue/MarkerPattern.h"

#include <opencv2/aruco.hpp>

namespace Catalogue {

std::vector<std::vector<bool>> MarkerPattern::Cells(int id) {
    const auto dictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_5X5_100);
    if (id < 0 || id >= dictionary->bytesList.rows) return {};
    const int bits = dictionary->markerSize;
    cv::Mat inner =
        cv::aruco::Dictionary::getBitsFromByteList(dictionary->bytesList.rowRange(id, id + 1), bits);
    // Everything starts black, so the outer ring stays as the border; bit (0, 0) lands in cell (1,
    // 1).
    std::vector<std::vector<bool>> cells(Side, std::vector<bool>(Side, true));
    // In the dictionary a set bit is a white cell.
    for (int row = 0; row < bits; ++row)
        for (int col = 0; col < bits; ++col) cells[row + 1][col + 1] = inner.at<unsigned char>(row, col) == 0;
    return cells;
}

} // namespace Catalogue
