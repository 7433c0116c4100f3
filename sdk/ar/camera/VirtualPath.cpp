/*
 * Keeps keyed shots sorted by time and tells which shot holds at a given moment. Still and Tour
 * build the list through Add; At finds the keys on either side of a time and leaves the mixing to
 * VirtualShot::Blend.
 */
#include "sdk/ar/camera/VirtualPath.h"

#include <algorithm>
#include <cmath>

namespace Sdk::Ar {

VirtualPath VirtualPath::Still(const VirtualShot& shot) {
    VirtualPath path;
    path.Add(0, shot);
    return path;
}

VirtualPath VirtualPath::Tour(double seconds) {
    VirtualPath path;
    VirtualShot shot;
    const double step = seconds / 6;
    path.Add(0, shot);
    shot.distance = 0.35, shot.tilt = 25, shot.turn = 8;
    path.Add(step, shot);
    shot.distance = 0.5, shot.tilt = -20, shot.pan = 15, shot.turn = -6;
    path.Add(2 * step, shot);
    shot.distance = 0.6, shot.tilt = 35, shot.pan = -10, shot.turn = 0, shot.offsetX = 0.03;
    path.Add(3 * step, shot);
    shot.distance = 0.4, shot.tilt = 10, shot.pan = 20, shot.offsetX = -0.02;
    path.Add(4 * step, shot);
    shot.distance = 0.5, shot.tilt = -10, shot.pan = 0, shot.turn = 12, shot.offsetX = 0;
    path.Add(5 * step, shot);
    // The last key repeats the default shot of the first, so the loop closes without a jump.
    path.Add(seconds, VirtualShot{});
    return path.SetLooping(true);
}

VirtualPath& VirtualPath::Add(double time, const VirtualShot& shot) {
    // A key goes after those of equal time, so two keys at one time make a cut between shots.
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](double t, const Key& key) { return t < key.time; });
    _keys.insert(at, {time, shot});
    return *this;
}

VirtualShot VirtualPath::At(double time) const {
    if (_keys.empty()) return {};
    // With a duration of 12, time 15 reads the shot at 3; negative times read the start.
    if (_looping && Duration() > 0 && std::isfinite(time)) time = std::fmod(std::max(time, 0.0), Duration());
    // The negated test also sends NaN to the first shot.
    if (!(time > _keys.front().time)) return _keys.front().shot;
    if (time >= _keys.back().time) return _keys.back().shot;
    // The time is now strictly inside the path, so both neighbours exist and their times differ.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](double t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    return VirtualShot::Blend(a.shot, b.shot, (time - a.time) / (b.time - a.time));
}

} // namespace Sdk::Ar
