#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace Backend {

// Nearest neighbours among 256-bit binary descriptors by locality-sensitive hashing: each table keys a
// descriptor by a few of its bits, so near descriptors share buckets and a query looks at a few hundred
// rows instead of all of them. Read-only once filled, so any number of threads may query it at once.
class HammingLsh {
public:
    struct Neighbour {
        int row = -1;
        int distance = 256;
    };

    HammingLsh();
    // Adds rows [first, descriptors.rows) of the descriptor matrix (CV_8U, 32 columns), kept by the caller.
    void Extend(const cv::Mat& descriptors, int first);
    // The nearest row, and the nearest whose group (given per row) differs from the nearest's.
    std::pair<Neighbour, Neighbour> Nearest(const cv::Mat& descriptors, const std::uint8_t* query,
                                            const std::vector<int>& groups) const;

    static int Distance(const std::uint8_t* a, const std::uint8_t* b);

private:
    static constexpr int Tables = 10, KeyBits = 12;
    std::uint32_t Key(int table, const std::uint8_t* descriptor) const;

    std::array<std::array<int, KeyBits>, Tables> _bits;
    std::array<std::vector<std::vector<int>>, Tables> _buckets;
};

} // namespace Backend
