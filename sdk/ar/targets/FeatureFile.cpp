/*
 * Packs the targets' features into one binary string and unpacks it again. The layout is a magic,
 * a version, a count, the targets one after another and a checksum over all that precedes it.
 * Write and Read must go through the same fields in the same order and widths, since nothing in
 * the file names them. Read checks the version and checksum first, then still bounds each count
 * and length before using it.
 */
#include "sdk/ar/targets/FeatureFile.h"

#include <bit>
#include <cstring>

namespace Sdk::Ar {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the feature file is written as the CPU lays it out");
constexpr char Magic[4] = {'Z', '2', '1', 'F'};
// Limits that keep a damaged count from asking for absurd memory before the size check catches it.
constexpr std::uint32_t MaxTargets = 10000, MaxSide = 16384;

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The unsigned type matters: a signed char above 127 would be sign-extended and change the
    // hash.
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// The type of T decides how many bytes are written, which is why integer fields name theirs
// explicitly instead of taking the caller's.
template <class T> void Put(std::string& out, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
}

// Reads forward through the bytes. A Take that does not fit returns false without moving, so `_at`
// stays within the size and the subtractions cannot wrap around.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : _bytes(bytes) {}
    template <class T> bool Take(T& value) {
        if (_bytes.size() - _at < sizeof(T)) return false;
        std::memcpy(&value, _bytes.data() + _at, sizeof(T));
        _at += sizeof(T);
        return true;
    }
    bool Take(std::size_t count, std::string_view& out) {
        if (_bytes.size() - _at < count) return false;
        out = _bytes.substr(_at, count);
        _at += count;
        return true;
    }
    std::size_t Left() const { return _bytes.size() - _at; }

private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

// Five floats and two 32-bit integers make 28 bytes in the file, whatever size cv::KeyPoint has in
// memory.
constexpr std::size_t KeypointBytes = 5 * sizeof(float) + 2 * sizeof(std::int32_t);

} // namespace

std::string FeatureFile::Write(const std::vector<Entry>& entries) {
    std::string out(Magic, sizeof Magic);
    Put<std::uint32_t>(out, Version);
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        Put<std::uint16_t>(out, static_cast<std::uint16_t>(e.name.size()));
        out += e.name;
        const TargetFeatures& f = e.features;
        Put<std::uint32_t>(out, static_cast<std::uint32_t>(f.width));
        Put<std::uint32_t>(out, static_cast<std::uint32_t>(f.height));
        Put<std::uint32_t>(out, static_cast<std::uint32_t>(f.keypoints.size()));
        for (const cv::KeyPoint& k : f.keypoints) {
            Put(out, k.pt.x), Put(out, k.pt.y), Put(out, k.size), Put(out, k.angle), Put(out, k.response);
            Put<std::int32_t>(out, k.octave);
            Put<std::int32_t>(out, k.class_id);
        }
        // Row by row, because a matrix may have padding between its rows; the file has none. Read
        // expects one descriptor row for each keypoint.
        for (int row = 0; row < f.descriptors.rows; ++row)
            out.append(reinterpret_cast<const char*>(f.descriptors.ptr(row)),
                       TargetFeatures::DescriptorBytes);
        Put<std::uint16_t>(out, static_cast<std::uint16_t>(f.look.cols));
        Put<std::uint16_t>(out, static_cast<std::uint16_t>(f.look.rows));
        for (int row = 0; row < f.look.rows; ++row)
            out.append(reinterpret_cast<const char*>(f.look.ptr(row)), static_cast<std::size_t>(f.look.cols));
    }
    // The hash is computed before Put appends it, so it covers everything from the magic on but
    // not itself.
    Put<std::uint64_t>(out, Fnv1a(out));
    return out;
}

Engine::Result<std::vector<FeatureFile::Entry>> FeatureFile::Read(std::string_view bytes) {
    // The smallest file, one without targets, has 4 + 8 + 8 = 20 bytes. This check also makes the
    // header reads and the subtraction for the checksum's place valid.
    if (bytes.size() < sizeof Magic + 2 * sizeof(std::uint32_t) + sizeof(std::uint64_t))
        return Engine::Fail("the feature file is too short ({} bytes)", bytes.size());
    if (std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) return Engine::Fail("not a feature file");
    Cursor in(bytes.substr(sizeof Magic));
    std::uint32_t version = 0, count = 0;
    (void)in.Take(version);
    // Tested before the checksum, so a file of another version is reported as that and not as
    // damaged.
    if (version != Version)
        return Engine::Fail("feature file version {}, this build reads version {}", version, Version);
    const std::string_view body = bytes.substr(0, bytes.size() - sizeof(std::uint64_t));
    std::uint64_t stored = 0;
    // Copied rather than read through a pointer, because the position need not be aligned for a
    // 64-bit value.
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    if (stored != Fnv1a(body)) return Engine::Fail("the feature file is damaged or truncated (checksum)");
    (void)in.Take(count);
    if (count > MaxTargets) return Engine::Fail("the feature file claims {} targets", count);
    std::vector<Entry> entries;
    for (std::uint32_t t = 0; t < count; ++t) {
        Entry e;
        std::uint16_t nameLength = 0;
        std::string_view name;
        std::uint32_t width = 0, height = 0, points = 0;
        // `name` is a view into the input bytes; the entry gets its own copy below, so the result
        // does not depend on them.
        if (!in.Take(nameLength) || !in.Take(nameLength, name) || !in.Take(width) || !in.Take(height) ||
            !in.Take(points))
            return Engine::Fail("the feature file ends inside target {}", t + 1);
        e.name = name;
        if (width == 0 || height == 0 || width > MaxSide || height > MaxSide)
            return Engine::Fail("target \"{}\": a reference picture of {}x{}", e.name, width, height);
        const std::size_t need =
            static_cast<std::size_t>(points) * (KeypointBytes + TargetFeatures::DescriptorBytes);
        // Comes before the resize, so a false point count cannot claim memory the file does not
        // back. For 100 points the keypoints take 2800 bytes, plus 100 descriptors, plus the 8
        // checksum bytes the cursor still counts as left.
        if (in.Left() < need + sizeof(std::uint64_t))
            return Engine::Fail("target \"{}\": the features are cut short", e.name);
        e.features.width = static_cast<int>(width);
        e.features.height = static_cast<int>(height);
        e.features.keypoints.resize(points);
        // The room was checked above, so these reads cannot fail and their results are ignored.
        for (cv::KeyPoint& k : e.features.keypoints) {
            (void)(in.Take(k.pt.x) && in.Take(k.pt.y) && in.Take(k.size) && in.Take(k.angle) &&
                   in.Take(k.response));
            std::int32_t octave = 0, view = 0;
            (void)(in.Take(octave) && in.Take(view));
            k.octave = octave;
            k.class_id = view;
        }
        e.features.descriptors.create(static_cast<int>(points), TargetFeatures::DescriptorBytes, CV_8U);
        std::string_view raw;
        (void)in.Take(need - points * KeypointBytes, raw);
        // A freshly created matrix has no gaps between rows, so one copy fills it. Without points
        // there is no storage to copy into.
        if (points > 0) std::memcpy(e.features.descriptors.data, raw.data(), raw.size());
        std::uint16_t lookWidth = 0, lookHeight = 0;
        std::string_view look;
        // The cast makes the product a size_t: two 16-bit sides multiplied as int could overflow.
        if (!in.Take(lookWidth) || !in.Take(lookHeight) ||
            !in.Take(static_cast<std::size_t>(lookWidth) * lookHeight, look))
            return Engine::Fail("target \"{}\": its picture is cut short", e.name);
        if (lookWidth > TargetFeatures::LookSide || lookHeight > TargetFeatures::LookSide)
            return Engine::Fail("target \"{}\": a picture of {}x{}", e.name, lookWidth, lookHeight);
        // A picture with a zero side is allowed and leaves `look` empty.
        if (lookWidth > 0 && lookHeight > 0) {
            e.features.look.create(lookHeight, lookWidth, CV_8U);
            std::memcpy(e.features.look.data, look.data(), look.size());
        }
        entries.push_back(std::move(e));
    }
    // Exactly the checksum must remain. More means extra data; less means the last picture ran
    // into the checksum, which Take alone would not notice.
    if (in.Left() != sizeof(std::uint64_t))
        return Engine::Fail("the feature file has bytes after its last target");
    return entries;
}

} // namespace Sdk::Ar
