#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/image/FrameFeed.h"

#include <memory>
#include <string>

namespace Engine {
class RenderTexture;
}

namespace Engine::Media {

class AudioOutput;
class VideoDecoder;

// Plays a video file or a downloaded one: decoded on a worker thread a few pictures ahead, each picture put
// into the target render texture's frame feed on the main thread when its time comes, the sound sent to the
// sound device (silent without one). A frame never waits for decoding: a late picture is shown late. Time
// is the engine's unscaled clock, so tests step it.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Raised once the video is open and its first picture is shown.
    Event<> onPrepared;
    // Raised when the last picture has had its time; a looping player starts over.
    Event<> onLoopPointReached;
    // Raised with the picture's index each time one is shown, while sendFrameReadyEvents is set.
    Event<long long> onFrameReady;
    // Raised with the error text when the video cannot be had or read.
    Event<std::string> onError;

    bool isLooping = false;
    bool sendFrameReadyEvents = false;

    // An http(s) address (downloaded, then read from memory) or a file's path. Forgets the current video.
    void SetUrl(std::string url);
    const std::string& GetUrl() const { return _url; }
    // A video held in memory (a clip of a content bundle), known by `name`. Forgets the current video.
    void SetClip(std::string name, std::shared_ptr<const std::string> bytes);
    // Starts opening the video; the first picture is shown when prepared. Nothing while under way.
    void Prepare();
    bool IsPrepared() const { return _prepared; }
    // Plays from where it is; from the start once the end was reached; prepares first when needed.
    void Play();
    void Pause();
    // Pauses and goes back to the first picture.
    void Stop();
    void SeekToStart();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return !_playing; }
    // Shows the next picture (while paused, once decoded).
    void StepForward();
    // The index of the picture shown; -1 before the first.
    long long GetFrame() const { return _frame; }
    long long GetFrameCount() const { return _frameCount; }
    double GetLength() const { return _length; }
    double GetTime() const { return _clock; }
    const std::string& GetError() const { return _error; }

    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return _target; }
    void SetAspectMode(FitMode mode) { _feed->SetFitMode(mode); }
    FitMode GetAspectMode() const { return _feed->GetFitMode(); }
    // The pictures shown, with the one shown last.
    const std::shared_ptr<FrameFeed>& GetFeed() const { return _feed; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Open(std::shared_ptr<const std::string> bytes);
    void Fail(std::string error);
    bool ShowDueFrames();
    void ShowFrame(long long index, double time, int width, int height,
                   std::shared_ptr<const std::vector<std::uint8_t>> rgba);
    void QueueSound();
    void Reset();

    std::string _url;
    std::shared_ptr<const std::string> _clip;
    std::shared_ptr<FrameFeed> _feed;
    std::shared_ptr<RenderTexture> _target;
    std::unique_ptr<VideoDecoder> _decoder;
    std::unique_ptr<AudioOutput> _audio;
    std::string _error;
    bool _preparing = false, _prepared = false, _playing = false, _ended = false, _infoRead = false;
    int _steps = 0;
    long long _frame = -1, _frameCount = 0;
    double _length = 0, _frameDuration = 1.0 / 25, _clock = 0, _shownTime = 0;
    std::uint64_t _request = 0; // the download in flight, to drop an answer for an older address
    int _demandSource = -1;
};

} // namespace Engine::Media
