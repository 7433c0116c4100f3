#pragma once
#include "sdk/ar/camera/VirtualShot.h"

#include <vector>

namespace Sdk::Ar {

// A scripted path of the virtual camera: shots at given times, blended in between; before the first and
// after the last the end shots hold, or the path starts again when it loops.
class VirtualPath {
public:
    VirtualPath() = default;
    // One shot held for ever.
    static VirtualPath Still(const VirtualShot& shot);
    // A slow visit around a picture, for trying the flows by hand: nearer and farther, tilted both ways,
    // turned a little, over `seconds` and again.
    static VirtualPath Tour(double seconds = 12);

    VirtualPath& Add(double time, const VirtualShot& shot);
    VirtualPath& SetLooping(bool looping) {
        _looping = looping;
        return *this;
    }
    VirtualShot At(double time) const;
    double Duration() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    struct Key {
        double time;
        VirtualShot shot;
    };
    std::vector<Key> _keys;
    bool _looping = false;
};

} // namespace Sdk::Ar
