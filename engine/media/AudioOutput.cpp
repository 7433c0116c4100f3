/*
 * Plays samples through SDL's queue: no callback is given, so sound flows only as Queue hands it
 * over. The constructor opens the device or records for the whole process that there is none, and
 * the other methods do nothing while it is closed. A new device starts paused, so SetPaused(false)
 * must come before anything is heard.
 */
#include "engine/media/AudioOutput.h"

#include "engine/core/Log.h"
#include "engine/media/VideoSource.h"

#include <SDL.h>

namespace Engine::Media {

namespace {

// Once no device could be had, later players do not try again (each try may be slow and noisy).
bool& Unavailable() {
    static bool unavailable = false;
    return unavailable;
}

} // namespace

AudioOutput::AudioOutput() {
    if (Unavailable()) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Unavailable() = true;
        Log::Info(std::string("Video: no sound device, videos play silent (") + SDL_GetError() + ")");
        return;
    }
    // Noted before the device is opened, so that the destructor gives the subsystem back even when
    // opening fails.
    _initialised = true;
    SDL_AudioSpec want{};
    want.freq = VideoSource::SoundRate;
    want.format = AUDIO_S16SYS;
    want.channels = VideoSource::SoundChannels;
    want.samples = 1024;
    // With no changes allowed, SDL converts to the hardware's format itself and samples can be
    // queued as they are.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (_device == 0) Unavailable() = true;
    if (_device == 0)
        Log::Info(std::string("Video: no sound device, videos play silent (") + SDL_GetError() + ")");
}

AudioOutput::~AudioOutput() {
    if (_device) SDL_CloseAudioDevice(_device);
    if (_initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Queue(std::span<const std::int16_t> samples) {
    if (_device && !samples.empty())
        SDL_QueueAudio(_device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

double AudioOutput::QueuedSeconds() const {
    if (!_device) return 0;
    // A stereo 16-bit sample pair takes 2 * 2 = 4 bytes.
    constexpr double BytesPerSecond =
        VideoSource::SoundRate * VideoSource::SoundChannels * sizeof(std::int16_t);
    return SDL_GetQueuedAudioSize(_device) / BytesPerSecond;
}

void AudioOutput::SetPaused(bool paused) {
    if (_device) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void AudioOutput::Clear() {
    if (_device) SDL_ClearQueuedAudio(_device);
}

} // namespace Engine::Media
