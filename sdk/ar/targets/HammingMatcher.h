#pragma once
#include <array>
#include <cstdint>
#include <opencv2/core/mat.hpp>
#include <vector>

namespace Sdk::Ar {

// Nearest neighbours of 32-byte binary descriptors by Hamming distance: for each query row, the three
// closest rows of the train set. A small train set is searched exhaustively; a large one (a catalogue's
// pages) is first grouped around bitwise-majority centres, and a query searches only the groups of its
// nearest centres, which finds the same neighbours nearly always at a small part of the cost. Bits are
// counted with AVX2 where the CPU has it (checked at run time), with the compiler's population count
// elsewhere.
class HammingMatcher {
public:
    struct Neighbour {
        int row = -1;
        int distance = 257;
    };
    using Nearest = std::array<Neighbour, 3>;

    HammingMatcher() = default;
    // `train` is CV_8U with 32 columns; it is copied.
    explicit HammingMatcher(const cv::Mat& train);

    // Above this many rows the train set is grouped; each group holds about RowsPerGroup rows, and a query
    // looks into the GroupsSearched groups of its nearest centres.
    static constexpr std::size_t ExhaustiveRows = 4096, RowsPerGroup = 96, GroupsSearched = 6;

    std::size_t Size() const { return _rows; }
    // The distance of two 32-byte descriptors.
    static int Distance(const std::uint8_t* a, const std::uint8_t* b);
    void Match(const cv::Mat& queries, std::vector<Nearest>& out) const;

private:
    void Group();

    std::vector<std::uint64_t> _train; // four words a row, ordered by group
    std::vector<int> _original;        // the train row of each row of _train
    std::vector<std::uint64_t> _centres;
    std::vector<std::size_t> _groupStart; // rows of group g: [_groupStart[g], _groupStart[g + 1])
    std::size_t _rows = 0;
};

} // namespace Sdk::Ar
