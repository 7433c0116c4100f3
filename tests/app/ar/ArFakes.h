#pragma once
#include "app/ar/Session/ArPlatform.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace Testing {

struct FakeTracker : Ar::Session::IObjectTracker {
    bool active = true;
    int starts = 0, stops = 0;
    void Start() override {
        active = true;
        ++starts;
    }
    void Stop() override {
        active = false;
        ++stops;
    }
    bool IsActive() const override { return active; }
};

struct FakeCloud : Ar::Session::ICloudRecognition {
    bool enabled = false;
    int clears = 0;
    void SetEnabled(bool e) override { enabled = e; }
    bool IsEnabled() const override { return enabled; }
    void ClearTrackedTargets() override { ++clears; }
};

// Frames made by Frame(n); a grab with no frame queued finds the camera without one.
struct FakeCamera : Ar::Session::ICameraFrames {
    bool acceptsRgb = true;
    std::vector<std::optional<Ar::Session::CameraImage>> frames;
    int grabs = 0;
    bool SetRgbGrabbing(bool enabled) override { return !enabled || acceptsRgb; }
    std::optional<Ar::Session::CameraImage> GrabRgb() override {
        const std::size_t next = static_cast<std::size_t>(grabs++);
        return next < frames.size() ? frames[next] : std::nullopt;
    }
    // A 2 x 2 frame whose first pixel says what the reader finds in it.
    static Ar::Session::CameraImage Frame(std::uint8_t tag) {
        Ar::Session::CameraImage image{std::vector<std::uint8_t>(12, 0), 2, 2};
        image.pixels[0] = tag;
        return image;
    }
};

// Reads the code its table gives for a frame's first pixel; tag 255 makes the decoder fail.
struct FakeReader : Ar::Session::IBarcodeReader {
    std::map<std::uint8_t, std::string> codes;
    std::optional<std::string> Decode(const Ar::Session::CameraImage& image) override {
        if (image.pixels[0] == 255) throw std::runtime_error("decoder failure");
        auto it = codes.find(image.pixels[0]);
        return it == codes.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

} // namespace Testing
