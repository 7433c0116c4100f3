#pragma once

namespace Sdk::Ar {

// Where the virtual camera's picture is at one moment and how that frame looks. Angles in degrees, lengths
// in metres, the picture's centre `distance` in front of the lens.
struct VirtualShot {
    double distance = 0.45;
    // The picture turned about its horizontal axis (its top away from the camera for a positive tilt).
    double tilt = 0;
    // The picture turned about its vertical axis.
    double pan = 0;
    // The picture turned in its own plane, as a camera held askew sees it.
    double turn = 0;
    // The picture's centre off the lens axis (x right, y down).
    double offsetX = 0, offsetY = 0;
    // Motion blur: the length of the smear in pixels and its direction.
    double blur = 0, blurAngle = 0;
    // Light: a gain over the whole frame and a brightness change from the left edge to the right one
    // (a fraction of full scale).
    double light = 1, lightSlope = 0;
    // Sensor noise: the standard deviation of a pixel's noise (0 to 255).
    double noise = 0;
    // JPEG artefacts: the quality the frame is coded at and decoded back (1 to 100); 0 leaves it clean.
    int jpegQuality = 0;
    // The part of the picture's width hidden behind something, from its right side (0 to 1).
    double hidden = 0;

    // Each quantity moved `t` of the way from a to b (the JPEG quality jumps at the middle).
    static VirtualShot Blend(const VirtualShot& a, const VirtualShot& b, double t);
};

} // namespace Sdk::Ar
