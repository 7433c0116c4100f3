/*
 * Codes pictures, and a chime if asked for, into an MP4 file with FFmpeg. Write checks the spec,
 * sets up the encoders and their streams, and then writes the header, which describes those
 * streams and so must come after them; the pictures, the sound and the trailer follow in that
 * order. All steps share one Output, whose frame and packet are used again for each picture and
 * each block of sound, and whose destructor cleans up on every return. The pictures come from the
 * spec's callback when it is set, otherwise from BottleFrames.
 */
#include "tools/samplevideo/SampleVideo.h"

#include "engine/media/AvError.h"
#include "tools/samplevideo/BottleFrames.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <memory>
#include <numbers>

namespace Tools::SampleVideo {

namespace {

using Engine::Media::AvError;

// The FFmpeg objects of one file being written, freed together.
struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Set once avio_open has succeeded, so the destructor closes a file just when there is one.
    bool opened = false;

    // The FFmpeg calls here accept null, so an Output that was only half set up can be destroyed.
    // The file is closed before the format context that holds its handle is freed; the streams
    // belong to that context and go with it.
    ~Output() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(converter);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        if (format && opened) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends a frame (null: the end) and writes every packet that comes out.
    int Encode(AVCodecContext* codec, AVStream* stream, AVFrame* input) {
        int code = avcodec_send_frame(codec, input);
        while (code >= 0) {
            code = avcodec_receive_packet(codec, packet);
            // Neither code is a failure: EAGAIN means the encoder wants another frame first, EOF
            // that it has been emptied after the null frame.
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return 0;
            if (code < 0) return code;
            // Without a duration the last picture falls outside the track's edit list and is never shown.
            if (packet->duration == 0 && codec->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
            // The muxer may choose its own time base when the header is written. With 1/15360 for
            // the stream, picture 3 at 15 a second moves from 3 to 3072.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, so it can be
            // filled again without an unref.
            code = av_interleaved_write_frame(format, packet);
        }
        return code;
    }
};

Engine::Result<void> AddVideo(Output& out, const SampleVideoSpec& spec) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) return Engine::Fail("no H.264 encoder in this FFmpeg");
    out.video = avcodec_alloc_context3(codec);
    out.video->width = spec.width;
    out.video->height = spec.height;
    // One tick is one picture, which lets WritePictures use the picture's index as its timestamp.
    out.video->time_base = {1, spec.framesPerSecond};
    out.video->framerate = {spec.framesPerSecond, 1};
    out.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most one second lies between key frames, which keeps seeking quick.
    out.video->gop_size = spec.framesPerSecond;
    out.video->max_b_frames = 0;
    out.video->thread_count = 1; // several videos are coded side by side
    // MP4 keeps the codec's headers in the file header rather than in the stream, and the encoder
    // has to know this before it is opened.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(out.video->priv_data, "preset", "veryfast", 0);
    av_opt_set(out.video->priv_data, "crf", "26", 0);
    if (int code = avcodec_open2(out.video, codec, nullptr); code < 0)
        return Engine::Fail("cannot open the H.264 encoder: {}", AvError(code));
    out.videoStream = avformat_new_stream(out.format, nullptr);
    out.videoStream->time_base = out.video->time_base;
    // Copied after avcodec_open2, because opening the encoder is what produces the headers the
    // muxer needs.
    avcodec_parameters_from_context(out.videoStream->codecpar, out.video);
    return {};
}

Engine::Result<void> AddSound(Output& out) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return Engine::Fail("no AAC encoder in this FFmpeg");
    out.sound = avcodec_alloc_context3(codec);
    // Planar floats: each channel has its own array, as WriteSound fills them, and its loop counts
    // on the two channels set below.
    out.sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
    out.sound->sample_rate = 48000;
    out.sound->bit_rate = 96000;
    av_channel_layout_default(&out.sound->ch_layout, 2);
    // One tick is one sample, so a block's timestamp is the number of its first sample.
    out.sound->time_base = {1, out.sound->sample_rate};
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int code = avcodec_open2(out.sound, codec, nullptr); code < 0)
        return Engine::Fail("cannot open the AAC encoder: {}", AvError(code));
    out.soundStream = avformat_new_stream(out.format, nullptr);
    out.soundStream->time_base = out.sound->time_base;
    avcodec_parameters_from_context(out.soundStream->codecpar, out.sound);
    return {};
}

// A soft two-note chime that fades out, then silence.
float Chime(double t) {
    // The sine runs on `t`, not on the time since the note began. Both notes complete whole cycles
    // at 0.6 s (396 and 528), so the change falls on a zero crossing and does not click. Each note
    // starts at 0.2 and is down to about 5% of that after one second.
    const double note = t < 0.6 ? 660.0 : 880.0;
    const double start = t < 0.6 ? 0.0 : 0.6;
    return static_cast<float>(0.2 * std::exp(-(t - start) * 3) * std::sin(2 * std::numbers::pi * note * t));
}

Engine::Result<void> WriteSound(Output& out, const SampleVideoSpec& spec) {
    const int total = static_cast<int>(spec.seconds * out.sound->sample_rate);
    // An encoder that takes blocks of any length reports 0. The last block is filled up with
    // silence: 4 s are 192000 samples, which in blocks of 1024 make 187 full ones and a half.
    const int size = out.sound->frame_size > 0 ? out.sound->frame_size : 1024;
    for (int first = 0; first < total; first += size) {
        // The encoder may still hold the previous buffer, so the frame lets go of it and gets a
        // new one instead of being written over.
        av_frame_unref(out.frame);
        out.frame->format = out.sound->sample_fmt;
        out.frame->sample_rate = out.sound->sample_rate;
        out.frame->nb_samples = size;
        av_channel_layout_copy(&out.frame->ch_layout, &out.sound->ch_layout);
        if (int code = av_frame_get_buffer(out.frame, 0); code < 0)
            return Engine::Fail("cannot make a sound frame: {}", AvError(code));
        for (int i = 0; i < size; ++i) {
            const float v =
                first + i < total ? Chime(static_cast<double>(first + i) / out.sound->sample_rate) : 0;
            for (int c = 0; c < 2; ++c) reinterpret_cast<float*>(out.frame->data[c])[i] = v;
        }
        out.frame->pts = first;
        if (int code = out.Encode(out.sound, out.soundStream, out.frame); code < 0)
            return Engine::Fail("cannot code the sound: {}", AvError(code));
    }
    // The null frame brings out what the encoder still holds; without it the end of the sound
    // would be missing.
    if (int code = out.Encode(out.sound, out.soundStream, nullptr); code < 0)
        return Engine::Fail("cannot code the sound: {}", AvError(code));
    return {};
}

Engine::Result<void> WritePictures(Output& out, const SampleVideoSpec& spec) {
    BottleFrames frames(spec.width, spec.height, BottleFrames::GlassOf(spec.colour), spec.estate,
                        spec.subtitle);
    out.converter = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width, spec.height,
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!out.converter) return Engine::Fail("cannot convert the pictures");
    // Rounded to the nearest picture: 2.5 s at 15 a second are 37.5, so 38. The count also divides
    // the turn, so of 60 pictures the last stands at 59/60 and the first continues the movement.
    const int count = static_cast<int>(std::lround(spec.seconds * spec.framesPerSecond));
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < count; ++i) {
        av_frame_unref(out.frame);
        out.frame->format = AV_PIX_FMT_YUV420P;
        out.frame->width = spec.width;
        out.frame->height = spec.height;
        if (int code = av_frame_get_buffer(out.frame, 0); code < 0)
            return Engine::Fail("cannot make a picture: {}", AvError(code));
        // One turn over the whole video, so that it loops without a jump.
        if (spec.pictures)
            spec.pictures(i, count, rgb);
        else
            frames.Draw(static_cast<double>(i) / count, rgb);
        // sws_scale reads height rows of width * 3 bytes without knowing the vector's length, so a
        // callback that returns another size has to be stopped here.
        if (rgb.size() != static_cast<std::size_t>(spec.width) * static_cast<std::size_t>(spec.height) * 3)
            return Engine::Fail("picture {} is not {} x {} RGB", i, spec.width, spec.height);
        // The converter's vector code reads a little past the last row.
        rgb.reserve(rgb.size() + 64);
        // Taken after the reserve, which may move the pixels to new memory.
        const std::uint8_t* planes[1] = {rgb.data()};
        const int strides[1] = {spec.width * 3};
        sws_scale(out.converter, planes, strides, 0, spec.height, out.frame->data, out.frame->linesize);
        out.frame->pts = i;
        if (int code = out.Encode(out.video, out.videoStream, out.frame); code < 0)
            return Engine::Fail("cannot code the pictures: {}", AvError(code));
    }
    // Empties the encoder, which may hold pictures back while it looks ahead.
    if (int code = out.Encode(out.video, out.videoStream, nullptr); code < 0)
        return Engine::Fail("cannot code the pictures: {}", AvError(code));
    return {};
}

} // namespace

Engine::Result<void> SampleVideo::Write(const SampleVideoSpec& spec, const std::string& path) {
    // YUV420P stores colour at half the width and half the height, hence the even sizes.
    if (spec.width <= 0 || spec.height <= 0 || spec.width % 2 || spec.height % 2 ||
        spec.framesPerSecond <= 0 || spec.seconds <= 0)
        return Engine::Fail("sample video {}: the size must be even and positive, the length positive", path);
    // This setting holds for the whole process, not just for this file.
    av_log_set_level(AV_LOG_ERROR);
    Output out;
    if (int code = avformat_alloc_output_context2(&out.format, nullptr, "mp4", path.c_str()); code < 0)
        return Engine::Fail("sample video {}: {}", path, AvError(code));
    if (auto added = AddVideo(out, spec); !added) return std::move(added).Context("sample video " + path);
    if (spec.withSound)
        if (auto added = AddSound(out); !added) return std::move(added).Context("sample video " + path);
    // The file is opened once the encoders are ready, so a missing encoder does not overwrite an
    // existing video.
    if (int code = avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE); code < 0)
        return Engine::Fail("sample video {}: cannot write: {}", path, AvError(code));
    out.opened = true;
    AVDictionary* options = nullptr;
    // Moves the index to the front of the finished file, so that playback can start before all of
    // it has been read.
    av_dict_set(&options, "movflags", "+faststart", 0);
    const int header = avformat_write_header(out.format, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed before the result
    // is checked, on failure too.
    av_dict_free(&options);
    if (header < 0) return Engine::Fail("sample video {}: {}", path, AvError(header));
    // The pictures are all coded before the sound; the interleaving writer orders packets by time
    // across the streams, so coded pictures may wait in memory until sound arrives.
    if (auto written = WritePictures(out, spec); !written)
        return std::move(written).Context("sample video " + path);
    if (spec.withSound)
        if (auto written = WriteSound(out, spec); !written)
            return std::move(written).Context("sample video " + path);
    // The trailer completes the MP4's index, without which the file cannot be played, so a failure
    // here fails the whole video.
    if (int code = av_write_trailer(out.format); code < 0)
        return Engine::Fail("sample video {}: {}", path, AvError(code));
    return {};
}

} // namespace Tools::SampleVideo
