#pragma once
#include "engine/media/DecodedMedia.h"
#include "engine/media/VideoSource.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Engine::Media {

// Opens and decodes a video on a worker thread, a few pictures ahead, so that the main thread only takes
// what is due and never waits. Every call is made on the main thread and returns at once.
class VideoDecoder {
public:
    // What the video is, once opened.
    struct Info {
        int width = 0, height = 0;
        double frameRate = 0, duration = 0;
        long long frameCount = 0;
        bool hasSound = false;
    };
    using Opener = std::function<Result<std::unique_ptr<VideoSource>>()>;
    static constexpr std::size_t FrameQueueSize = 4;
    // Seconds of sound decoded ahead of the picture.
    static constexpr double SoundAhead = 1.0;

    explicit VideoDecoder(Opener opener);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Empty while opening; set once opened or failed.
    std::optional<Info> GetInfo() const;
    // Empty unless opening or decoding failed.
    std::string GetError() const;

    // The next picture, when one is decoded.
    const DecodedFrame* PeekFrame();
    void PopFrame();
    // The next stretch of sound due before `time`, if decoded.
    std::optional<DecodedSound> TakeSoundBefore(double time);
    // Everything was decoded and taken.
    bool IsFinished() const;
    // Drops what is queued and decodes again from the start.
    void Rewind();

private:
    void Run(Opener opener);
    bool HasRoom() const;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<DecodedFrame> _frames;
    std::deque<DecodedSound> _sounds;
    // The main thread reads the front picture without the lock while the worker only appends.
    DecodedFrame _front;
    bool _hasFront = false;
    std::optional<Info> _info;
    std::string _error;
    bool _opened = false, _ended = false, _stop = false, _rewind = false;
    std::thread _worker;
};

} // namespace Engine::Media
