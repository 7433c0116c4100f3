/*
 * Drives one video from address to pictures and sound. Prepare downloads or opens it, and OnUpdate
 * then moves through three stages: read the info, show the first picture and raise onPrepared,
 * then step or play. While playing, _clock decides which pictures and sounds are due, and
 * _shownTime holds it back when decoding is late. Reset returns to the unopened state and is the
 * way every change of video and every failure goes.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/image/RenderTexture.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/VideoDecoder.h"
#include "engine/net/WebRequest.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine::Media {

namespace {

bool IsWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Sound goes to the device a little ahead of the picture, so that it never runs dry between frames.
constexpr double SoundLead = 0.25;

} // namespace

// The feed lives as long as the player, so the aspect mode and a target texture can be set before
// any video is open.
VideoPlayer::VideoPlayer() : _feed(std::make_shared<FrameFeed>()) {}
// Defined here because the header only forward-declares the decoder and audio types, which
// unique_ptr must see whole to delete.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnCreate() {
    // A paused, prepared player with no step pending reports Never; with a decoder it reports 0
    // while playing, preparing or stepping.
    _demandSource = Runtime::Current().Demand().AddSource(
        [this] { return _decoder && (_playing || !_prepared || _steps > 0) ? 0.0 : FrameDemand::Never; });
}

void VideoPlayer::OnDisable() { Pause(); }

void VideoPlayer::OnDestroy() {
    // The registered callback captures this player, so it must go before the player does.
    if (_demandSource >= 0) Runtime::Current().Demand().RemoveSource(_demandSource);
    Reset();
}

void VideoPlayer::Reset() {
    // Outdates a download in flight: its answer carries the older number and is dropped on
    // arrival.
    ++_request;
    _decoder.reset();
    if (_audio) _audio->Clear();
    _preparing = _prepared = _playing = _ended = _infoRead = false;
    _steps = 0;
    _frame = -1;
    _frameCount = 0;
    _length = _clock = _shownTime = 0;
    _error.clear();
}

void VideoPlayer::SetUrl(std::string url) {
    // The same address again keeps the video as it is; a clip that happens to bear that name is
    // still replaced.
    if (url == _url && !_clip) return;
    Reset();
    _clip = nullptr;
    _url = std::move(url);
}

void VideoPlayer::SetClip(std::string name, std::shared_ptr<const std::string> bytes) {
    Reset();
    _url = std::move(name);
    _clip = std::move(bytes);
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    // The former texture lets go of the feed first; passing null just detaches.
    if (_target && _target != texture) _target->SetFeed(nullptr);
    _target = std::move(texture);
    if (_target) _target->SetFeed(_feed);
}

void VideoPlayer::Prepare() {
    if (_preparing || _prepared) return;
    if (_url.empty() && !_clip) return Fail("no video address");
    _preparing = true;
    _error.clear();
    if (_clip) return Open(_clip);
    if (!IsWebAddress(_url)) return Open(nullptr);
    auto request = Net::WebRequest::Get(_url);
    // The number is taken before sending. If this is request 3 and SetUrl follows, _request
    // becomes 4 and answer 3 is ignored.
    request->SendWebRequest(Guarded(*this, [this, id = ++_request](Net::WebRequest& answer) {
        if (id != _request) return;
        if (answer.IsNetworkError() || answer.IsHttpError())
            return Fail(fmt::format("cannot download {}: {}", _url, answer.GetError()));
        Open(std::make_shared<const std::string>(answer.GetText()));
    }));
}

void VideoPlayer::Open(std::shared_ptr<const std::string> bytes) {
    // The device is opened with the first video and kept for later ones; without it the sound
    // stream is not even decoded.
    if (!_audio) _audio = std::make_unique<AudioOutput>();
    const bool withSound = _audio->IsOpen();
    std::string path = _url.starts_with("file://") ? _url.substr(7) : _url;
    // Everything is captured by value because the opener runs on the worker thread; null bytes
    // mean a file.
    _decoder = std::make_unique<VideoDecoder>([bytes = std::move(bytes), path = std::move(path), withSound] {
        return bytes ? VideoSource::OpenBytes(bytes, withSound) : VideoSource::OpenFile(path, withSound);
    });
}

void VideoPlayer::Fail(std::string error) {
    const std::string url = _url;
    Reset();
    _url = url;
    // Stored after Reset, which clears _error. The event comes last, when the player can already
    // be prepared anew.
    _error = std::move(error);
    Log::Error("Video: " + _error);
    onError.Invoke(_error);
}

void VideoPlayer::Play() {
    if (!_prepared) {
        Prepare();
        return;
    }
    if (_ended) SeekToStart();
    if (_playing) return;
    _playing = true;
    if (_audio) _audio->SetPaused(false);
}

void VideoPlayer::Pause() {
    if (!_playing) return;
    _playing = false;
    if (_audio) _audio->SetPaused(true);
}

void VideoPlayer::Stop() {
    Pause();
    // Pausing first leaves the rewound picture to the stepping branch of OnUpdate.
    if (_prepared) SeekToStart();
}

void VideoPlayer::SeekToStart() {
    if (!_decoder) return;
    _decoder->Rewind();
    if (_audio) _audio->Clear();
    // At 25 pictures a second _shownTime becomes -0.04. OnUpdate adds no time while it is
    // negative, and its cap of -0.04 + 0.04 keeps the clock at 0.
    _clock = 0;
    _shownTime =
        -_frameDuration; // so that a late decoder holds the clock at 0, where the first picture is due
    _ended = false;
    // The first picture is shown as soon as it is decoded again, playing or not.
    _steps = 1;
}

void VideoPlayer::StepForward() {
    if (_decoder) ++_steps;
}

void VideoPlayer::ShowFrame(long long index, double time, int width, int height,
                            std::shared_ptr<const std::vector<std::uint8_t>> rgba) {
    // Picture, index and time are all in place before the event, so a handler sees the frame it is
    // told about.
    _feed->SetPicture(width, height, std::move(rgba));
    _frame = index;
    _shownTime = time;
    if (sendFrameReadyEvents) onFrameReady.Invoke(index);
}

void VideoPlayer::OnUpdate() {
    if (!_decoder) return;
    if (!_infoRead) {
        // Info is asked for first: until it is set, an empty error only means that opening goes
        // on.
        auto info = _decoder->GetInfo();
        if (!info) return;
        if (std::string error = _decoder->GetError(); !error.empty())
            return Fail(fmt::format("cannot play {}: {}", _url, error));
        _infoRead = true;
        _frameCount = info->frameCount;
        _length = info->duration;
        if (info->frameRate > 0) _frameDuration = 1.0 / info->frameRate;
    }
    if (!_prepared) {
        const DecodedFrame* first = _decoder->PeekFrame();
        if (!first) {
            if (_decoder->IsFinished())
                Fail(fmt::format("cannot play {}: {}", _url,
                                 _decoder->GetError().empty() ? "no picture" : _decoder->GetError()));
            return;
        }
        ShowFrame(first->index, first->time, first->width, first->height, first->rgba);
        _decoder->PopFrame();
        // The clock starts at the first picture's own time, which need not be 0.
        _clock = _shownTime;
        _preparing = false;
        _prepared = true;
        onPrepared.Invoke();
        return;
    }
    while (_steps > 0 && !_playing) {
        const DecodedFrame* next = _decoder->PeekFrame();
        // Steps not yet served stay counted and are tried again at the next update.
        if (!next) break;
        ShowFrame(next->index, next->time, next->width, next->height, next->rgba);
        _decoder->PopFrame();
        _clock = _shownTime;
        --_steps;
    }
    if (!_playing) return;
    // Playback shows the pictures itself, so pending steps are dropped.
    _steps = 0;
    // After a seek the clock waits for the first picture, so that it is shown rather than skipped.
    if (_shownTime >= 0) _clock += Time::UnscaledDeltaTime();
    QueueSound();
    // Example at 25 pictures a second: with 1.00 shown last and the clock at 1.10, nothing decoded
    // sets it back to 1.04; a clock of 1.02 is left alone.
    if (!ShowDueFrames() && !_decoder->IsFinished())
        _clock = std::min(_clock, _shownTime + _frameDuration); // decoding is late: the clock waits for it
    // The last picture keeps its full duration before the end is declared.
    if (_decoder->IsFinished() && _clock >= _shownTime + _frameDuration) {
        if (!_decoder->GetError().empty())
            Log::Warning("Video: " + _url + " ends early: " + _decoder->GetError());
        if (isLooping) {
            SeekToStart();
        } else {
            Pause();
            _ended = true;
        }
        // Raised after the rewind or pause, so a handler that calls Play on an ended player starts
        // it over.
        onLoopPointReached.Invoke();
    }
}

// Takes every due picture but shows only the latest. With the clock at 0.13 and pictures at 0.04,
// 0.08, 0.12 and 0.16, only 0.12 is shown and 0.16 stays queued; the skipped ones raise no
// onFrameReady.
bool VideoPlayer::ShowDueFrames() {
    DecodedFrame due;
    bool found = false;
    while (const DecodedFrame* next = _decoder->PeekFrame()) {
        // The small margin keeps rounding in the summed clock from delaying a picture by one
        // update.
        if (next->time > _clock + 1e-6) break;
        // Copying the frame shares its pixels, so it outlives PopFrame cheaply.
        due = *next;
        found = true;
        _decoder->PopFrame();
    }
    if (found) ShowFrame(due.index, due.time, due.width, due.height, std::move(due.rgba));
    return found;
}

void VideoPlayer::QueueSound() {
    if (!_audio || !_audio->IsOpen()) return;
    while (auto sound = _decoder->TakeSoundBefore(_clock + SoundLead)) _audio->Queue(sound->samples);
}

} // namespace Engine::Media
