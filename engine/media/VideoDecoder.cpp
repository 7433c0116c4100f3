/*
 * Runs a VideoSource on one worker thread and hands its output over through two queues. Run opens
 * the source, then decodes while HasRoom allows; PeekFrame and TakeSoundBefore free room and wake
 * it. The mutex guards the queues and the flags, while the source itself is touched by the worker
 * alone, which is why Rewind only leaves a request.
 */
#include "engine/media/VideoDecoder.h"

namespace Engine::Media {

// The thread starts here and uses the other members at once, so _worker has to stay the last one
// declared.
VideoDecoder::VideoDecoder(Opener opener) : _worker([this, opener = std::move(opener)] { Run(opener); }) {}

VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    // Waits for an opening or a read under way to return, since _stop is looked at only between
    // pieces.
    _worker.join();
}

std::optional<VideoDecoder::Info> VideoDecoder::GetInfo() const {
    std::lock_guard lock(_mutex);
    return _info;
}

std::string VideoDecoder::GetError() const {
    std::lock_guard lock(_mutex);
    return _error;
}

// Called with _mutex held. With a front picture at 2.0 s and the last sound at 3.2 s, the 1.2 s
// lead exceeds SoundAhead and decoding rests. Without a queued picture sound never stops it, or
// the next picture might not be reached.
bool VideoDecoder::HasRoom() const {
    if (_frames.size() >= FrameQueueSize) return false;
    // Sound is kept only a little ahead of the pictures, which bound the queue.
    if (!_sounds.empty() && !_frames.empty() && _sounds.back().time - _frames.front().time > SoundAhead)
        return false;
    return true;
}

void VideoDecoder::Run(Opener opener) {
    auto opened = opener();
    std::unique_lock lock(_mutex);
    if (!opened) {
        _error = opened.ErrorText();
        // An empty Info still counts as set: it tells the main thread that opening is over and
        // GetError is worth reading.
        _info = Info{};
        _ended = true;
        return;
    }
    std::unique_ptr<VideoSource> source = std::move(opened).Value();
    _opened = true;
    _info = Info{source->Width(),    source->Height(),     source->FrameRate(),
                 source->Duration(), source->FrameCount(), source->HasSound()};
    for (;;) {
        _wake.wait(lock, [this] { return _stop || _rewind || (!_ended && HasRoom()); });
        if (_stop) return;
        if (_rewind) {
            _rewind = false;
            _ended = !source->Rewind();
            if (_ended) _error = source->ErrorText();
            continue;
        }
        // Decoding runs unlocked, so the main thread can take pieces meanwhile.
        lock.unlock();
        DecodedFrame frame;
        DecodedSound sound;
        const VideoSource::Next next = source->Read(frame, sound);
        lock.lock();
        // A rewind asked while decoding makes this piece stale.
        if (_rewind) continue;
        switch (next) {
        case VideoSource::Next::Frame:
            _frames.push_back(std::move(frame));
            break;
        case VideoSource::Next::Sound:
            _sounds.push_back(std::move(sound));
            break;
        case VideoSource::Next::Error:
            _error = source->ErrorText();
            [[fallthrough]];
        case VideoSource::Next::End:
            _ended = true;
            break;
        }
    }
}

const DecodedFrame* VideoDecoder::PeekFrame() {
    if (_hasFront) return &_front;
    std::lock_guard lock(_mutex);
    if (_frames.empty()) return nullptr;
    // Moved out of the queue, so the returned pointer holds until PopFrame or Rewind, whatever the
    // worker appends.
    _front = std::move(_frames.front());
    _frames.pop_front();
    _hasFront = true;
    _wake.notify_one();
    return &_front;
}

void VideoDecoder::PopFrame() {
    _hasFront = false;
    _front = {};
}

std::optional<DecodedSound> VideoDecoder::TakeSoundBefore(double time) {
    std::lock_guard lock(_mutex);
    if (_sounds.empty() || _sounds.front().time > time) return std::nullopt;
    DecodedSound sound = std::move(_sounds.front());
    _sounds.pop_front();
    _wake.notify_one();
    return sound;
}

// Only pictures count; sound still queued does not hold the end back.
bool VideoDecoder::IsFinished() const {
    if (_hasFront) return false;
    std::lock_guard lock(_mutex);
    return _ended && _frames.empty();
}

void VideoDecoder::Rewind() {
    PopFrame();
    {
        std::lock_guard lock(_mutex);
        // Before opening there is nothing to rewind, and after a failed opening _ended must stay
        // true because no worker is left.
        if (!_opened) return;
        _frames.clear();
        _sounds.clear();
        _rewind = true;
        _ended = false;
    }
    _wake.notify_one();
}

} // namespace Engine::Media
