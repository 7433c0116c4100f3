/*
 * Reads a video through FFmpeg and yields it piece by piece as RGBA pictures and 16-bit stereo
 * sound. Both factories fill a State, which owns all FFmpeg objects, through the shared Open. Read
 * then alternates between emptying the decoders and feeding them packets, with Picture and Sound
 * converting what comes out. There is no locking, so calls on one source must not overlap.
 */
#include "engine/media/VideoSource.h"

#include "engine/media/AvError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine::Media {

namespace {

// A decoder of one stream, opened on its parameters.
AVCodecContext* OpenDecoder(const AVStream& stream, std::string& error) {
    // Returns null with the reason in error, or a context the caller has to free.
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) {
        error = "no decoder for the stream's codec";
        return nullptr;
    }
    AVCodecContext* context = avcodec_alloc_context3(codec);
    // A failed allocation becomes an error code, so each later step runs only while code is not
    // negative and one branch handles every failure.
    int code = context ? avcodec_parameters_to_context(context, stream.codecpar) : AVERROR(ENOMEM);
    // One thread: the player decodes on a worker of its own, and the benchmark measures one core.
    if (code >= 0) context->thread_count = 1;
    if (code >= 0) code = avcodec_open2(context, codec, nullptr);
    if (code < 0) {
        error = "cannot open the decoder: " + AvError(code);
        // Also sets context to null, which makes the return below report the failure.
        avcodec_free_context(&context);
    }
    return context;
}

} // namespace

// Reading from memory: FFmpeg pulls bytes through these callbacks.
struct MemoryInput {
    // Shared ownership keeps the bytes alive for as long as FFmpeg may call back.
    std::shared_ptr<const std::string> bytes;
    // Stays between 0 and the size: Read advances by what it copied, and Seek refuses anything
    // outside.
    std::int64_t position = 0;

    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto& in = *static_cast<MemoryInput*>(opaque);
        const std::int64_t left = static_cast<std::int64_t>(in.bytes->size()) - in.position;
        // The end must be reported as AVERROR_EOF; FFmpeg does not take 0 for it.
        if (left <= 0) return AVERROR_EOF;
        // With 100000 bytes and requests of 65536, the calls return 65536, then 34464, then the
        // end.
        const int count = static_cast<int>(std::min<std::int64_t>(left, size));
        std::memcpy(buffer, in.bytes->data() + in.position, static_cast<std::size_t>(count));
        in.position += count;
        return count;
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto& in = *static_cast<MemoryInput*>(opaque);
        const auto size = static_cast<std::int64_t>(in.bytes->size());
        // A question about the size, not a move: the position stays.
        if (whence & AVSEEK_SIZE) return size;
        std::int64_t target = offset;
        // AVSEEK_FORCE is only a hint and is masked off. SEEK_SET falls to the default, where
        // offset already is the target; SEEK_END with -100 in 1000 bytes gives 900.
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_CUR:
            target = in.position + offset;
            break;
        case SEEK_END:
            target = size + offset;
            break;
        default:
            break;
        }
        // The size itself is a valid target, where the next Read reports the end; a refused seek
        // leaves the position unchanged.
        if (target < 0 || target > size) return -1;
        in.position = target;
        return target;
    }
};

struct VideoSource::State {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    std::unique_ptr<MemoryInput> memory;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    int videoStream = -1, soundStream = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    // One packet and one frame serve every read, so each must be unreferenced after use.
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // soundDone starts true so that a video without sound ends with its last picture; Open clears
    // it once a sound decoder exists.
    bool draining = false, videoDone = false, soundDone = true;
    long long nextIndex = 0;
    std::string error;

    ~State() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        sws_freeContext(scaler);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        // Closing the input leaves a caller's own I/O context alone, so that is freed afterwards.
        // The MemoryInput behind it is a member and outlives this body.
        avformat_close_input(&format);
        // The buffer is taken from the context because FFmpeg may have replaced the one Open
        // allocated, and avio_context_free does not release it.
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    // Seconds from the stream's own start, or -1 without a timestamp. With a time base of 1/90000,
    // a start of 9000 and a pts of 12600 the result is 3600 / 90000 = 0.04.
    double TimeOf(const AVFrame& f, int stream) const {
        const std::int64_t pts = f.best_effort_timestamp != AV_NOPTS_VALUE ? f.best_effort_timestamp : f.pts;
        if (pts == AV_NOPTS_VALUE) return -1;
        const AVStream& s = *format->streams[stream];
        const std::int64_t start = s.start_time != AV_NOPTS_VALUE ? s.start_time : 0;
        return static_cast<double>(pts - start) * av_q2d(s.time_base);
    }

    // Prefers the average rate, then the stream's base rate, then 25. With a video stream the
    // result is above 0, so Picture may divide by it; 30000/1001 gives about 29.97.
    double Rate() const {
        if (videoStream < 0) return 0;
        const AVStream& s = *format->streams[videoStream];
        AVRational r = s.avg_frame_rate.num > 0 ? s.avg_frame_rate : s.r_frame_rate;
        return r.num > 0 && r.den > 0 ? av_q2d(r) : 25.0;
    }

    bool Picture(DecodedFrame& out) {
        const int w = frame->width, h = frame->height;
        // Reuses the scaler while size and format stay the same and rebuilds it when the stream
        // changes them midway.
        scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) {
            error = "cannot convert the video's pictures";
            return false;
        }
        // Each picture gets its own buffer because it is handed out and may be held while the next
        // is decoded. A 1920 x 1080 picture takes 8294400 bytes; widening first keeps the product
        // out of int.
        auto rgba = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(w) * h * 4);
        std::uint8_t* planes[4] = {rgba->data(), nullptr, nullptr, nullptr};
        int strides[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, h, planes, strides);
        const double t = TimeOf(*frame, videoStream);
        out.index = nextIndex++;
        // A missing or negative time is replaced by the index over the rate: picture 50 at 25 a
        // second is due at 2.0.
        out.time = t >= 0 ? t : static_cast<double>(out.index) / Rate();
        out.width = w;
        out.height = h;
        out.rgba = std::move(rgba);
        return true;
    }

    bool Sound(DecodedSound& out) {
        // Built from the first sound frame, whose format and rate are then taken to hold for the
        // stream.
        if (!resampler) {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, SoundRate, &frame->ch_layout,
                                    static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                    nullptr) < 0 ||
                swr_init(resampler) < 0) {
                error = "cannot convert the video's sound";
                return false;
            }
        }
        // An upper bound per channel that includes samples the resampler still holds; the vector
        // is cut to the real count after converting.
        const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
        out.samples.resize(static_cast<std::size_t>(std::max(capacity, 0)) * SoundChannels);
        // Interleaved output needs a single plane.
        std::uint8_t* planes[1] = {reinterpret_cast<std::uint8_t*>(out.samples.data())};
        const int made = swr_convert(resampler, planes, capacity,
                                     const_cast<const std::uint8_t**>(frame->data), frame->nb_samples);
        if (made < 0) {
            error = "cannot convert the video's sound";
            return false;
        }
        out.samples.resize(static_cast<std::size_t>(made) * SoundChannels);
        // A missing timestamp (-1) or one before the start counts as 0.
        out.time = std::max(0.0, TimeOf(*frame, soundStream));
        return true;
    }
};

VideoSource::VideoSource(std::unique_ptr<State> state) : _state(std::move(state)) {}
VideoSource::~VideoSource() = default;

namespace {

// Takes the state over, so on any failure its destructor frees whatever was set up so far.
Result<std::unique_ptr<VideoSource::State>> Open(std::unique_ptr<VideoSource::State> s, const char* path,
                                                 bool withSound) {
    // Failures are reported through the result, not on the standard error.
    av_log_set_level(AV_LOG_FATAL);
    // Allocated beforehand because the memory reader has to be attached before the input is
    // opened.
    if (!s->format) s->format = avformat_alloc_context();
    if (s->memory) {
        constexpr int BufferSize = 64 * 1024;
        // Must come from av_malloc, since FFmpeg may free or reallocate this buffer itself.
        auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
        s->io = avio_alloc_context(buffer, BufferSize, 0, s->memory.get(), &MemoryInput::Read, nullptr,
                                   &MemoryInput::Seek);
        s->format->pb = s->io;
    }
    // Only local inputs: a download reaches the player as bytes, never as an address for FFmpeg to open.
    // Only the containers of videos: a picture or a playlist is not taken for one.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm", 0);
    // On failure FFmpeg frees the context and sets the pointer to null, so the destructor does not
    // free it again.
    int code = avformat_open_input(&s->format, path, nullptr, &options);
    av_dict_free(&options);
    if (code < 0) return Fail("not a video ({})", AvError(code));
    // Reads some packets ahead to fill in stream details that the header may lack.
    if ((code = avformat_find_stream_info(s->format, nullptr)) < 0)
        return Fail("cannot read the video's streams ({})", AvError(code));
    s->videoStream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s->videoStream < 0) return Fail("no video stream");
    s->video = OpenDecoder(*s->format->streams[s->videoStream], s->error);
    if (!s->video) return Fail("{}", s->error);
    if (withSound) {
        // Passing the video stream prefers sound that belongs to the same programme.
        s->soundStream = av_find_best_stream(s->format, AVMEDIA_TYPE_AUDIO, -1, s->videoStream, nullptr, 0);
        if (s->soundStream >= 0) s->sound = OpenDecoder(*s->format->streams[s->soundStream], s->error);
        // A video whose sound cannot be decoded still plays, silent.
        if (!s->sound) s->soundStream = -1;
        // A sound failure is not an error of the video, so its text must not linger in ErrorText.
        s->error.clear();
        s->soundDone = !s->sound;
    }
    return s;
}

} // namespace

Result<std::unique_ptr<VideoSource>> VideoSource::OpenFile(const std::string& path, bool withSound) {
    auto state = Open(std::make_unique<State>(), path.c_str(), withSound);
    if (!state) return Fail("{}: {}", path, state.ErrorText());
    return std::unique_ptr<VideoSource>(new VideoSource(std::move(state).Value()));
}

Result<std::unique_ptr<VideoSource>> VideoSource::OpenBytes(std::shared_ptr<const std::string> bytes,
                                                            bool withSound) {
    // Checked here because the position arithmetic and the callbacks need real bytes.
    if (!bytes || bytes->empty()) return Fail("no bytes");
    auto state = std::make_unique<State>();
    state->memory = std::make_unique<MemoryInput>();
    state->memory->bytes = std::move(bytes);
    // A set memory member makes Open read through the callbacks, so the path can be empty.
    auto opened = Open(std::move(state), "", withSound);
    if (!opened) return Fail("downloaded video: {}", opened.ErrorText());
    return std::unique_ptr<VideoSource>(new VideoSource(std::move(opened).Value()));
}

// Fills picture or sound according to the returned value and leaves the other alone. Pictures are
// asked for first, and a packet is read only when neither decoder has output ready.
VideoSource::Next VideoSource::Read(DecodedFrame& picture, DecodedSound& sound) {
    State& s = *_state;
    for (;;) {
        // What the decoders already hold comes first.
        if (!s.videoDone) {
            const int code = avcodec_receive_frame(s.video, s.frame);
            if (code == 0) {
                const bool ok = s.Picture(picture);
                av_frame_unref(s.frame);
                return ok ? Next::Frame : Next::Error;
            }
            // Any other code, usually a request for more input, falls through to the sound and
            // then to the next packet.
            if (code == AVERROR_EOF) s.videoDone = true;
        }
        if (!s.soundDone) {
            const int code = avcodec_receive_frame(s.sound, s.frame);
            if (code == 0) {
                const bool ok = s.Sound(sound);
                av_frame_unref(s.frame);
                return ok ? Next::Sound : Next::Error;
            }
            if (code == AVERROR_EOF) s.soundDone = true;
        }
        if (s.videoDone && s.soundDone) return Next::End;
        // No packets are left to send, so the loop only collects what the decoders still hold
        // until both report the end.
        if (s.draining) continue;
        const int code = av_read_frame(s.format, s.packet);
        if (code < 0) {
            // The end of the input, or a truncated one: what was read is decoded to its end.
            if (code != AVERROR_EOF) s.error = AvError(code);
            s.draining = true;
            // A null packet tells a decoder that the input is over and makes it release the frames
            // it kept back.
            avcodec_send_packet(s.video, nullptr);
            if (s.sound) avcodec_send_packet(s.sound, nullptr);
            continue;
        }
        // Both decoders were asked for output just before, so they can accept input. Results are
        // not checked, so a packet a decoder rejects is passed over; packets of other streams are
        // dropped.
        if (s.packet->stream_index == s.videoStream)
            avcodec_send_packet(s.video, s.packet);
        else if (s.packet->stream_index == s.soundStream)
            avcodec_send_packet(s.sound, s.packet);
        // Needed for every packet, used or not, before the next one is read into it.
        av_packet_unref(s.packet);
    }
}

bool VideoSource::Rewind() {
    State& s = *_state;
    // Goes to a key frame at or before 0, from which decoding can start.
    const int code = av_seek_frame(s.format, s.videoStream, 0, AVSEEK_FLAG_BACKWARD);
    if (code < 0) {
        s.error = "cannot go back to the start: " + AvError(code);
        return false;
    }
    // A drained decoder keeps reporting the end until flushed, and flushing also drops frames from
    // before the seek.
    avcodec_flush_buffers(s.video);
    if (s.sound) avcodec_flush_buffers(s.sound);
    // Initialising again discards samples held from the old position.
    if (s.resampler) swr_init(s.resampler);
    s.draining = false;
    s.videoDone = false;
    s.soundDone = !s.sound;
    // Indexes restart with the video, and so do the times Picture derives from them.
    s.nextIndex = 0;
    return true;
}

// The size known at opening; each DecodedFrame carries its own, which may differ if the stream
// changes.
int VideoSource::Width() const { return _state->video->width; }
int VideoSource::Height() const { return _state->video->height; }
double VideoSource::FrameRate() const { return _state->Rate(); }

long long VideoSource::FrameCount() const {
    const AVStream& stream = *_state->format->streams[_state->videoStream];
    if (stream.nb_frames > 0) return stream.nb_frames;
    // Without a stored count this is an estimate: 10.5 s at 24 a second gives 252, and an unknown
    // duration gives 0.
    return static_cast<long long>(std::llround(Duration() * FrameRate()));
}

// The video stream's own length comes first, then the container's, which counts in units of 1 /
// AV_TIME_BASE; 0 means unknown.
double VideoSource::Duration() const {
    const AVStream& stream = *_state->format->streams[_state->videoStream];
    if (stream.duration != AV_NOPTS_VALUE)
        return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    if (_state->format->duration != AV_NOPTS_VALUE)
        return static_cast<double>(_state->format->duration) / AV_TIME_BASE;
    return 0;
}

// Also false when sound was not asked for or its decoder could not be opened.
bool VideoSource::HasSound() const { return _state->sound != nullptr; }
const std::string& VideoSource::ErrorText() const { return _state->error; }

} // namespace Engine::Media
