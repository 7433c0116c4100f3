#pragma once
#include <cstdint>
#include <span>

namespace Engine::Media {

// The sound device, through SDL: 16-bit stereo at the video sound rate. Where there is none (headless, no
// audio driver) it stays closed and everything sent to it is dropped, so that a video plays silent.
class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool IsOpen() const { return _device != 0; }
    void Queue(std::span<const std::int16_t> samples);
    // Seconds of sound waiting to be played.
    double QueuedSeconds() const;
    void SetPaused(bool paused);
    // Drops what is waiting (a stop or a seek).
    void Clear();

private:
    std::uint32_t _device = 0;
    bool _initialised = false;
};

} // namespace Engine::Media
