#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Color.h"

#include <array>

namespace Engine {

// The value a tween animates, kept as up to four floats so that every tween fits the same pooled record.
struct TweenValue {
    std::array<float, 4> v{};

    static TweenValue Of(float x) { return {{x, 0, 0, 0}}; }
    static TweenValue Of(Vector2 p) { return {{p.x, p.y, 0, 0}}; }
    static TweenValue Of(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }

    void Into(float& x) const { x = v[0]; }
    void Into(Vector2& p) const { p = {v[0], v[1]}; }
    void Into(Vector3& p) const { p = {v[0], v[1], v[2]}; }
    void Into(Color& c) const { c = {v[0], v[1], v[2], v[3]}; }

    template <class T> T As() const {
        T out{};
        Into(out);
        return out;
    }

    // a + (b - a) * s, component-wise.
    static TweenValue Blend(const TweenValue& a, const TweenValue& b, float s) {
        TweenValue r;
        for (std::size_t i = 0; i < 4; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * s;
        return r;
    }
};

} // namespace Engine
