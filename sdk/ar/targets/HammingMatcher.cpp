/*
 * Finds, for each 256-bit query descriptor, the three train rows that differ from it in the fewest
 * bits. The constructor copies the train rows into packed 64-bit words and, for a large set,
 * reorders them into contiguous groups around centres. Match then scans either the whole array or
 * the blocks of the nearest centres, every scan feeding one running list of three through Keep.
 * Scans count positions in the packed array, so Match turns them back into train rows at the end.
 */
#include "sdk/ar/targets/HammingMatcher.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The vector functions carry their own target attribute, so the file builds without AVX2 flags;
// HasAvx2 decides at run time whether they are called.
#define ZEV21_HAMMING_AVX2 1
#endif

namespace Sdk::Ar {

namespace {

// Inserts a row into three neighbours kept in ascending distance, shifting the worse ones down.
// Ties keep the earlier row, since only a strictly smaller distance displaces one. An unused slot
// holds 257, above the largest real distance of 256, so the first three rows always enter.
inline void Keep(HammingMatcher::Nearest& best, int row, int distance) {
    if (distance >= best[2].distance) return;
    if (distance < best[1].distance) {
        best[2] = best[1];
        if (distance < best[0].distance) {
            best[1] = best[0];
            best[0] = {row, distance};
        } else {
            best[1] = {row, distance};
        }
    } else {
        best[2] = {row, distance};
    }
}

inline int Bits(const std::uint64_t* a, const std::uint64_t* b) {
    return __builtin_popcountll(a[0] ^ b[0]) + __builtin_popcountll(a[1] ^ b[1]) +
           __builtin_popcountll(a[2] ^ b[2]) + __builtin_popcountll(a[3] ^ b[3]);
}

#if defined(__x86_64__) || defined(__i386__)
// The baseline x86-64 has no population count instruction: the compiler's builtin becomes a library call.
__attribute__((target("popcnt"))) int BitsPopcnt(const std::uint64_t* a, const std::uint64_t* b) {
    return Bits(a, b);
}
#endif

// The CPU is asked once, at the first call; the answer is kept in a static.
int WordDistance(const std::uint64_t* a, const std::uint64_t* b) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    if (popcnt) return BitsPopcnt(a, b);
#endif
    return Bits(a, b);
}

// `firstRow` is added to the row numbers, so that a caller passing part of an array still gets
// positions in the whole.
void MatchPortable(const std::uint64_t* train, std::size_t rows, const std::uint64_t* q,
                   HammingMatcher::Nearest& best, int firstRow = 0) {
    for (std::size_t r = 0; r < rows; ++r)
        Keep(best, firstRow + static_cast<int>(r), WordDistance(q, train + r * 4));
}

#ifdef ZEV21_HAMMING_AVX2
// Counts differing bits by looking up each half byte in a table of 16 counts. The table appears
// twice because the shuffle works within each 128-bit half. The result is four partial sums, one
// per 64-bit word, which still have to be added up.
__attribute__((target("avx2"))) inline __m256i RowBits(__m256i query, const std::uint64_t* row) {
    const __m256i lowNibble = _mm256_set1_epi8(0x0f);
    const __m256i counts = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2,
                                            2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i x = _mm256_xor_si256(query, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row)));
    // The shift works on 16-bit units and drags bits in from the neighbouring byte; the mask
    // removes them. A byte's count is at most 8, so the 8-bit addition cannot overflow.
    const __m256i bits =
        _mm256_add_epi8(_mm256_shuffle_epi8(counts, _mm256_and_si256(x, lowNibble)),
                        _mm256_shuffle_epi8(counts, _mm256_and_si256(_mm256_srli_epi16(x, 4), lowNibble)));
    return _mm256_sad_epu8(bits, _mm256_setzero_si256());
}

// The distances of four consecutive rows, one in each 64-bit lane.
__attribute__((target("avx2"))) inline __m256i FourDistances(__m256i query, const std::uint64_t* rows) {
    const __m256i s0 = RowBits(query, rows), s1 = RowBits(query, rows + 4);
    const __m256i s2 = RowBits(query, rows + 8), s3 = RowBits(query, rows + 12);
    // Adding the low and high unpacks sums neighbouring words: t01 holds row 0 words 0+1, row 1
    // words 0+1, row 0 words 2+3, row 1 words 2+3. The permutes then bring the matching halves
    // together, leaving rows 0 to 3 in order.
    const __m256i t01 = _mm256_add_epi64(_mm256_unpacklo_epi64(s0, s1), _mm256_unpackhi_epi64(s0, s1));
    const __m256i t23 = _mm256_add_epi64(_mm256_unpacklo_epi64(s2, s3), _mm256_unpackhi_epi64(s2, s3));
    return _mm256_add_epi64(_mm256_permute2x128_si256(t01, t23, 0x20),
                            _mm256_permute2x128_si256(t01, t23, 0x31));
}

// Four rows at a time: their distances land in one register and are compared with the third best at once,
// so the rare row that may enter the three best is the only one looked at alone.
__attribute__((target("avx2"))) void MatchAvx2(const std::uint64_t* train, std::size_t rows,
                                               const std::uint64_t* q, HammingMatcher::Nearest& best) {
    const __m256i query = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    std::size_t r = 0;
    for (; r + 4 <= rows; r += 4) {
        const __m256i d = FourDistances(query, train + r * 4);
        const __m256i bound = _mm256_set1_epi64x(best[2].distance);
        // One bit per row strictly below the third best, the same tie rule as Keep. With a bound
        // of 40 and distances 38, 52, 39, 40 the mask is 0101, so rows 0 and 2 go on. Keep tests
        // again because the first may lower the bound for the second.
        const int below = _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(bound, d)));
        if (!below) continue;
        alignas(32) std::int64_t distances[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(distances), d);
        for (int i = 0; i < 4; ++i)
            if (below & (1 << i)) Keep(best, static_cast<int>(r) + i, static_cast<int>(distances[i]));
    }
    // The last one to three rows, numbered on from r.
    MatchPortable(train + r * 4, rows - r, q, best, static_cast<int>(r));
}

// The distance of the query to every row, four rows at a time.
__attribute__((target("avx2"))) void DistancesAvx2(const std::uint64_t* train, std::size_t rows,
                                                   const std::uint64_t* q, int* out) {
    const __m256i query = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    std::size_t r = 0;
    for (; r + 4 <= rows; r += 4) {
        const __m256i d = FourDistances(query, train + r * 4);
        alignas(32) std::int64_t distances[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(distances), d);
        for (int i = 0; i < 4; ++i) out[r + static_cast<std::size_t>(i)] = static_cast<int>(distances[i]);
    }
    for (; r < rows; ++r) out[r] = WordDistance(q, train + r * 4);
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void Scan(const std::uint64_t* train, std::size_t rows, const std::uint64_t* q, HammingMatcher::Nearest& best,
          int firstRow) {
#ifdef ZEV21_HAMMING_AVX2
    if (HasAvx2()) {
        // MatchAvx2 numbers rows from 0, so it fills a list of its own, which is merged with
        // `firstRow` added. Slots left at -1 by blocks of under three rows are skipped.
        HammingMatcher::Nearest local;
        MatchAvx2(train, rows, q, local);
        for (const auto& n : local)
            if (n.row >= 0) Keep(best, firstRow + n.row, n.distance);
        return;
    }
#endif
    MatchPortable(train, rows, q, best, firstRow);
}

// The `count` groups whose centres are nearest the query, nearest first, into `nearest`.
void NearestGroups(const std::uint64_t* q, const std::vector<std::uint64_t>& centres, std::size_t groups,
                   std::size_t count, std::vector<int>& distances, std::vector<std::size_t>& nearest) {
    distances.resize(groups);
#ifdef ZEV21_HAMMING_AVX2
    if (HasAvx2())
        DistancesAvx2(centres.data(), groups, q, distances.data());
    else
#endif
        for (std::size_t g = 0; g < groups; ++g) distances[g] = WordDistance(q, &centres[g * 4]);
    // A short list kept in order by insertion: the list is a handful long and the groups a few hundred.
    nearest.clear();
    // `count` must be at least 1, as a full list is read through back(). With count 2 and
    // distances 50, 30, 40 the list goes {0}, {1, 0}, then {1, 2, 0} cut to {1, 2}.
    for (std::size_t g = 0; g < groups; ++g) {
        if (nearest.size() == count && distances[g] >= distances[nearest.back()]) continue;
        auto at = nearest.end();
        while (at != nearest.begin() && distances[*(at - 1)] > distances[g]) --at;
        nearest.insert(at, g);
        if (nearest.size() > count) nearest.pop_back();
    }
}

} // namespace

int HammingMatcher::Distance(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint64_t x[4], y[4];
    // Copied because byte pointers need not be aligned for 64-bit reads.
    std::memcpy(x, a, 32), std::memcpy(y, b, 32);
    return WordDistance(x, y);
}

HammingMatcher::HammingMatcher(const cv::Mat& train) {
    // Any other format leaves the matcher empty, and Match then reports no neighbours.
    if (train.empty() || train.cols != 32 || train.type() != CV_8U) return;
    _rows = static_cast<std::size_t>(train.rows);
    _train.resize(_rows * 4);
    _original.resize(_rows);
    // Row by row, since a cv::Mat may have gaps between its rows.
    for (int r = 0; r < train.rows; ++r) {
        std::memcpy(&_train[static_cast<std::size_t>(r) * 4], train.ptr(r), 32);
        _original[static_cast<std::size_t>(r)] = r;
    }
    if (_rows > ExhaustiveRows) Group();
}

// Clusters the rows, then rewrites _train, _original and _groupStart together; the three must stay
// in step.
void HammingMatcher::Group() {
    const std::size_t groups = _rows / RowsPerGroup;
    // Centres start on rows spread evenly over the set (rows come target by target), then move to the
    // bitwise majority of their members a few times.
    _centres.resize(groups * 4);
    for (std::size_t g = 0; g < groups; ++g)
        std::memcpy(&_centres[g * 4], &_train[(g * _rows / groups) * 4], 32);
    std::vector<std::uint32_t> assignment(_rows);
    constexpr int Rounds = 4;
    for (int round = 0; round < Rounds; ++round) {
        for (std::size_t r = 0; r < _rows; ++r) {
            Nearest nearest;
            Scan(_centres.data(), groups, &_train[r * 4], nearest, 0);
            assignment[r] = static_cast<std::uint32_t>(nearest[0].row);
        }
        // The last round only assigns, so the final groups belong to the very centres that queries
        // are compared with.
        if (round == Rounds - 1) break;
        std::vector<std::uint32_t> ones(groups * 256, 0), members(groups, 0);
        for (std::size_t r = 0; r < _rows; ++r) {
            const std::uint32_t g = assignment[r];
            ++members[g];
            for (int bit = 0; bit < 256; ++bit)
                ones[g * 256 + static_cast<std::size_t>(bit)] +=
                    (_train[r * 4 + static_cast<std::size_t>(bit / 64)] >> (bit % 64)) & 1;
        }
        for (std::size_t g = 0; g < groups; ++g) {
            if (members[g] == 0) continue; // an empty group keeps its centre
            for (int word = 0; word < 4; ++word) {
                std::uint64_t w = 0;
                // A bit is set only by a strict majority: with 4 members, 3 ones set it and 2 do
                // not.
                for (int bit = 0; bit < 64; ++bit)
                    if (2 * ones[g * 256 + static_cast<std::size_t>(word * 64 + bit)] > members[g])
                        w |= 1ull << bit;
                _centres[g * 4 + static_cast<std::size_t>(word)] = w;
            }
        }
    }
    // Rows in group order, so that each group is one block.
    std::vector<std::size_t> order(_rows);
    for (std::size_t r = 0; r < _rows; ++r) order[r] = r;
    // Stable, so rows of one group keep their train order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return assignment[a] < assignment[b]; });
    std::vector<std::uint64_t> sorted(_rows * 4);
    std::vector<int> original(_rows);
    _groupStart.assign(groups + 1, 0);
    for (std::size_t i = 0; i < _rows; ++i) {
        std::memcpy(&sorted[i * 4], &_train[order[i] * 4], 32);
        original[i] = _original[order[i]];
        ++_groupStart[assignment[order[i]] + 1];
    }
    // Counts were stored one place up, so a running sum makes them starts: sizes 3, 0, 2 give 0,
    // 3, 3, 5, and an empty group is an empty range.
    for (std::size_t g = 0; g < groups; ++g) _groupStart[g + 1] += _groupStart[g];
    _train = std::move(sorted);
    _original = std::move(original);
}

void HammingMatcher::Match(const cv::Mat& queries, std::vector<Nearest>& out) const {
    // Every query gets an entry, even when nothing can be matched; a slot with row -1 means no
    // neighbour.
    out.assign(static_cast<std::size_t>(queries.rows), Nearest{});
    if (_rows == 0 || queries.cols != 32 || queries.type() != CV_8U) return;
    // _groupStart is filled only by Group, so an empty one means an exhaustive search.
    const std::size_t groups = _groupStart.empty() ? 0 : _groupStart.size() - 1;
    std::vector<int> distances;
    std::vector<std::size_t> nearest;
    for (int i = 0; i < queries.rows; ++i) {
        std::uint64_t q[4];
        std::memcpy(q, queries.ptr(i), 32);
        Nearest& best = out[static_cast<std::size_t>(i)];
        if (groups == 0) {
            Scan(_train.data(), _rows, q, best, 0);
        } else {
            NearestGroups(q, _centres, groups, std::min(GroupsSearched, groups), distances, nearest);
            for (const std::size_t g : nearest) {
                // `best` carries over from group to group. Small groups may together hold fewer
                // than three rows, leaving slots at -1.
                Scan(&_train[_groupStart[g] * 4], _groupStart[g + 1] - _groupStart[g], q, best,
                     static_cast<int>(_groupStart[g]));
            }
        }
        // Only after all scans, as positions in _train and train rows must not mix in one list.
        for (Neighbour& n : best)
            if (n.row >= 0) n.row = _original[static_cast<std::size_t>(n.row)];
    }
}

} // namespace Sdk::Ar
