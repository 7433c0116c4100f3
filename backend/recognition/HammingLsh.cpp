#include "backend/recognition/HammingLsh.h"

#include <bit>
#include <cstring>

namespace Backend {

HammingLsh::HammingLsh() {
    // Fixed bits: the same database gives the same buckets on every start.
    cv::RNG rng(0x5eed);
    for (auto& table : _bits)
        for (auto& bit : table) bit = rng.uniform(0, 256);
    for (auto& buckets : _buckets) buckets.resize(1u << KeyBits);
}

std::uint32_t HammingLsh::Key(int table, const std::uint8_t* descriptor) const {
    std::uint32_t key = 0;
    for (int bit : _bits[table]) key = (key << 1) | ((descriptor[bit >> 3] >> (bit & 7)) & 1u);
    return key;
}

int HammingLsh::Distance(const std::uint8_t* a, const std::uint8_t* b) {
    int distance = 0;
    for (int i = 0; i < 32; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        distance += std::popcount(x ^ y);
    }
    return distance;
}

void HammingLsh::Extend(const cv::Mat& descriptors, int first) {
    for (int row = first; row < descriptors.rows; ++row)
        for (int t = 0; t < Tables; ++t) _buckets[t][Key(t, descriptors.ptr(row))].push_back(row);
}

} // namespace Backend
