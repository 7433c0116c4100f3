/*
 * Builds rotations from an axis or Euler angles, combines them, applies them to vectors and reads
 * the angles back. Inverse, Rotate and EulerAngles expect unit length, which the factories give up
 * to rounding.
 */
#pragma once
#include "engine/core/Vector3.h"

#include <cmath>

namespace Engine {

// A rotation. Euler angles are in degrees, applied Z, then X, then Y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // In `a * b` the rotation `b` acts first, then `a`.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Compares components exactly; q and -q turn vectors alike but are unequal.
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    Vector3 Rotate(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const float len = axis.Length();
        if (len <= 0.0f) return Identity();
        // Half the angle, in radians: 90 degrees gives pi/4. Dividing the sine by `len` lets the
        // axis have any non-zero length.
        const float half = degrees * 3.14159265358979f / 360.0f;
        const float s = std::sin(half) / len;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    static Quaternion Euler(Vector3 degrees) {
        return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
               AngleAxis(degrees.z, {0, 0, 1});
    }

    // The rotation's Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const {
        constexpr float toDeg = 180.0f / 3.14159265358979f;
        const float sinX = 2.0f * (w * x - y * z);
        float ax, ay, az;
        // Near X = ±90 the Y and Z turns share an axis, so Y takes the whole turn and Z is 0. This
        // branch also keeps asin within its domain.
        if (std::fabs(sinX) >= 0.9999f) {
            ax = std::copysign(90.0f, sinX);
            ay = 2.0f * std::atan2(y, w) * toDeg;
            az = 0;
        } else {
            ax = std::asin(sinX) * toDeg;
            ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * toDeg;
            az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * toDeg;
        }
        auto wrap = [](float a) {
            // fmod keeps the sign: -450 becomes -90, then 270.
            a = std::fmod(a, 360.0f);
            return a < 0 ? a + 360.0f : a;
        };
        return {wrap(ax), wrap(ay), wrap(az)};
    }
};

} // namespace Engine
