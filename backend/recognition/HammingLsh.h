#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace Backend {

// Candidate near neighbours among 256-bit binary descriptors, by locality-sensitive hashing: each table
// keys a descriptor by a few of its bits, so near descriptors tend to share a bucket and a query looks at a
// few dozen rows instead of all of them. The buckets of a table are laid out one after the other in one
// array, so that a lookup reads one run of row numbers. Read-only once built, so any number of threads may
// query it.
class HammingLsh {
public:
    // A bucket this full (a dozen times the rows a key has on average) holds what many labels share (paper,
    // print): it tells little and costs much.
    static constexpr std::size_t MaxBucket = 30;

    HammingLsh();
    // Hashes every row of the descriptor matrix (CV_8U, 32 columns), kept by the caller, anew.
    void Build(const cv::Mat& descriptors);

    // Calls `visit(row)` for every row that shares a bucket with the query (a row may come more than once).
    template <class Visit> void ForEachCandidate(const std::uint8_t* query, Visit&& visit) const {
        if (_rows[0].empty()) return;
        for (int t = 0; t < Tables; ++t) {
            std::uint32_t key = Key(t, query);
            auto begin = _starts[t][key], end = _starts[t][key + 1];
            if (end - begin > MaxBucket) continue;
            for (auto at = begin; at < end; ++at) visit(int(_rows[t][at]));
        }
    }

    static int Distance(const std::uint8_t* a, const std::uint8_t* b);

private:
    static constexpr int Tables = 14, KeyBits = 18;
    std::uint32_t Key(int table, const std::uint8_t* descriptor) const;

    std::array<std::array<int, KeyBits>, Tables> _bits;
    std::array<std::vector<std::uint32_t>, Tables> _starts; // of each key's bucket in _rows, and the end
    std::array<std::vector<std::uint32_t>, Tables> _rows;
};

} // namespace Backend
