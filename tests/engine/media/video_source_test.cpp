/*
 * Reads the fixture's sample video from end to end twice and checks its size, rate, picture count
 * and timing on both passes. ReadAll drains the source, and Rewind must bring it back to the first
 * picture, so that the second pass starts at index 0 again.
 */
#include "engine/media/VideoSource.h"
#include "tests/engine/media/VideoFixture.h"

using Engine::Media::VideoSource;

namespace {

// Every picture of the source, in order, with the first picture's red-green-blue at (x, y).
std::vector<Engine::Media::DecodedFrame> ReadAll(VideoSource& source) {
    std::vector<Engine::Media::DecodedFrame> frames;
    Engine::Media::DecodedFrame frame;
    Engine::Media::DecodedSound sound;
    for (;;) {
        const VideoSource::Next next = source.Read(frame, sound);
        if (next == VideoSource::Next::Frame) frames.push_back(frame);
        // An error ends the loop just as the end does, so a failed read shows up in the caller as
        // too few pictures.
        if (next == VideoSource::Next::End || next == VideoSource::Next::Error) break;
    }
    return frames;
}

} // namespace

TEST_F(VideoFixture, TheSourceGivesEveryPictureInOrderAndAgainAfterARewind) {
    auto source = VideoSource::OpenFile(SamplePath(), true);
    ASSERT_TRUE(source) << source.ErrorText();
    EXPECT_EQ((*source)->Width(), 854);
    EXPECT_EQ((*source)->Height(), 480);
    EXPECT_DOUBLE_EQ((*source)->FrameRate(), Fps);
    EXPECT_TRUE((*source)->HasSound());
    for (int pass = 0; pass < 2; ++pass) {
        const auto frames = ReadAll(**source);
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(Fps * Seconds)) << "pass " << pass;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].index, static_cast<long long>(i));
            EXPECT_NEAR(frames[i].time, static_cast<double>(i) / Fps, 1e-3);
            // Four bytes a pixel: 854 * 480 * 4 = 1639680.
            EXPECT_EQ(frames[i].rgba->size(), 854u * 480 * 4);
        }
        ASSERT_TRUE((*source)->Rewind()) << (*source)->ErrorText();
    }
}
