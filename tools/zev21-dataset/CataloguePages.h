#pragma once
#include <opencv2/core/mat.hpp>
#include <string>
#include <vector>

namespace Tools {

// Pages laid out like the printed catalogue's from the sample catalogue: a header band with the page
// number, six bottles of the fair with their names, regions and prices, a footer. They stand in for the
// printed catalogue's page pictures until it exists; the same page number always gives the same picture.
class CataloguePages {
public:
    static constexpr int Width = 900, Height = 1273; // A4's shape
    static constexpr double PrintedWidth = 0.21;     // metres
    static constexpr int WinesPerPage = 6;

    // Page `number` (from 1), RGB.
    static cv::Mat Page(int number);
    // The name its target has in a dataset: "catalogue_p01" for page 1.
    static std::string TargetName(int number);
};

} // namespace Tools
