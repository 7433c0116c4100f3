#pragma once
#include "engine/core/Result.h"
#include "engine/media/DecodedMedia.h"

#include <memory>
#include <string>

namespace Engine::Media {

// A video file read by FFmpeg: the first video stream decoded to RGBA pictures and, when asked, the first
// sound stream converted to the sound output's format. Not thread-safe: one thread reads it at a time.
class VideoSource {
public:
    static constexpr int SoundRate = 48000;
    static constexpr int SoundChannels = 2;

    // A file on disk, or the bytes of one held in memory (a download).
    static Result<std::unique_ptr<VideoSource>> OpenFile(const std::string& path, bool withSound);
    static Result<std::unique_ptr<VideoSource>> OpenBytes(std::shared_ptr<const std::string> bytes,
                                                          bool withSound);
    ~VideoSource();
    VideoSource(const VideoSource&) = delete;
    VideoSource& operator=(const VideoSource&) = delete;

    enum class Next { Frame, Sound, End, Error };
    // Decodes until a picture or a stretch of sound is out; End once everything was given out.
    Next Read(DecodedFrame& frame, DecodedSound& sound);
    // Back to the start; false (with an error text) when the input cannot seek.
    bool Rewind();

    int Width() const;
    int Height() const;
    double FrameRate() const;
    // From the container's count, or estimated from the duration; 0 when neither is known.
    long long FrameCount() const;
    double Duration() const;
    bool HasSound() const;
    const std::string& ErrorText() const;

    struct State;

private:
    explicit VideoSource(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

} // namespace Engine::Media
