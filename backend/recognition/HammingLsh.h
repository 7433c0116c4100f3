#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

namespace Backend {

// Candidate near neighbours among 256-bit binary descriptors, by locality-sensitive hashing: each table
// keys a descriptor by a few of its bits, so near descriptors tend to share a bucket and a query looks at a
// few hundred rows instead of all of them. Read-only once filled, so any number of threads may query it.
class HammingLsh {
public:
    // A bucket this full holds what many labels share (paper, print): it tells little and costs much.
    static constexpr std::size_t MaxBucket = 400;

    HammingLsh();
    // Adds rows [first, descriptors.rows) of the descriptor matrix (CV_8U, 32 columns), kept by the caller.
    void Extend(const cv::Mat& descriptors, int first);

    // Calls `visit(row)` for every row that shares a bucket with the query (a row may come more than once).
    template <class Visit> void ForEachCandidate(const std::uint8_t* query, Visit&& visit) const {
        for (int t = 0; t < Tables; ++t) {
            const auto& bucket = _buckets[t][Key(t, query)];
            if (bucket.size() > MaxBucket) continue;
            for (int row : bucket) visit(row);
        }
    }

    static int Distance(const std::uint8_t* a, const std::uint8_t* b);

private:
    static constexpr int Tables = 10, KeyBits = 16;
    std::uint32_t Key(int table, const std::uint8_t* descriptor) const;

    std::array<std::array<int, KeyBits>, Tables> _bits;
    std::array<std::vector<std::vector<int>>, Tables> _buckets;
};

} // namespace Backend
