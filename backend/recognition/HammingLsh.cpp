/*
 * Sorts descriptor rows into buckets, once per table, by a key sampled from the bits the
 * constructor draws. Build and the queries must use the same drawn bits, or a query would look in
 * the wrong buckets.
 */
#include "backend/recognition/HammingLsh.h"

#include <bit>
#include <cstring>

namespace Backend {

HammingLsh::HammingLsh() {
    // Fixed bits: the same database gives the same buckets on every start.
    cv::RNG rng(0x5eed);
    // The upper bound is exclusive, giving bit numbers 0 to 255; a table may draw one twice.
    for (auto& table : _bits)
        for (auto& bit : table) bit = rng.uniform(0, 256);
}

std::uint32_t HammingLsh::Key(int table, const std::uint8_t* descriptor) const {
    std::uint32_t key = 0;
    // Bit 77 is bit 5 of byte 9. The first drawn bit ends up highest, and the key stays below
    // 2^KeyBits.
    for (int bit : _bits[table]) key = (key << 1) | ((descriptor[bit >> 3] >> (bit & 7)) & 1u);
    return key;
}

int HammingLsh::Distance(const std::uint8_t* a, const std::uint8_t* b) {
    int distance = 0;
    for (int i = 0; i < 32; i += 8) {
        std::uint64_t x, y;
        // Copied because a descriptor need not be aligned for 64-bit reads.
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        distance += std::popcount(x ^ y);
    }
    return distance;
}

void HammingLsh::Build(const cv::Mat& descriptors) {
    for (int t = 0; t < Tables; ++t) {
        // Counted, then placed: each bucket's rows end up together, in row order.
        auto& starts = _starts[t];
        starts.assign((std::size_t(1) << KeyBits) + 1, 0);
        std::vector<std::uint32_t> keys(std::size_t(descriptors.rows));
        for (int row = 0; row < descriptors.rows; ++row) {
            keys[std::size_t(row)] = Key(t, descriptors.ptr(row));
            // Counted one slot up, so the running sum turns counts into starts: keys 2, 0, 2 give
            // starts 0, 1, 1, 3, and the rows are laid out as 1, 0, 2.
            ++starts[keys[std::size_t(row)] + 1];
        }
        for (std::size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
        // The copy advances as rows are placed, while _starts keeps the bucket bounds.
        auto next = starts;
        _rows[t].assign(std::size_t(descriptors.rows), 0);
        for (int row = 0; row < descriptors.rows; ++row)
            _rows[t][next[keys[std::size_t(row)]]++] = std::uint32_t(row);
    }
}

} // namespace Backend
