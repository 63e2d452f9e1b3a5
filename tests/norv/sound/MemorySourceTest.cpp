// Sources held in memory: the decoded copy, shared play positions and the
// delta codec.
#include "SampleSource.h"

#include "norv/base/core/SmartPtr.h"
#include "norv/sound/AudioBuffer.h"
#include "norv/sound/AudioPosition.h"
#include "norv/sound/AudioRTAC.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Norv::AudioFormat;
using Norv::AudioRTAC;
using Norv::SmartPtr;
using SoundTest::Ramp;
using SoundTest::SampleSource;

constexpr AudioFormat kMono{1, 44100};
constexpr AudioFormat kStereo{2, 44100};

SmartPtr<AudioRTAC> Encode(AudioFormat format, std::vector<int16_t> samples)
{
    return SmartPtr<AudioRTAC>(new AudioRTAC(new SampleSource(format, std::move(samples))));
}

// Reads from the current position until Fill returns 0 and leaves the source at its end. The chunk
// is counted in samples, while Fill counts bytes. For a stereo AudioRTAC the chunk must be at
// least 2: a smaller request gets 0 bytes, and the loop would end at once.
std::vector<int16_t> ReadAll(Norv::AudioSource& source, unsigned chunk = 6)
{
    std::vector<int16_t> out;
    std::vector<int16_t> piece(chunk);
    while (unsigned got = source.Fill(reinterpret_cast<char*>(piece.data()), chunk * 2))
        out.insert(out.end(), piece.begin(), piece.begin() + got / 2);
    return out;
}

TEST(AudioRTAC, ImageSizes)
{
    // A block covers 32 samples, and in it each stored channel has one raw two-byte sample
    // followed by one-byte codes. Mono takes 2 + 31 = 33 bytes, stereo 2 * (2 + 15) = 34, and 50
    // mono samples take 33 for the full block plus 2 + 17 for the rest, 52 in all.
    EXPECT_EQ(Encode(kMono, Ramp(32))->GetData().size(), 33u);
    EXPECT_EQ(Encode(kStereo, Ramp(32))->GetData().size(), 34u);
    EXPECT_EQ(Encode(kMono, Ramp(50))->GetData().size(), 52u);
}

TEST(AudioRTAC, CodesFollowWhatTheDecoderRebuilds)
{
    auto rtac = Encode(kMono, {0, 100, 1000, 5000});
    std::vector<uint8_t> const& image = rtac->GetData();
    ASSERT_EQ(image.size(), 5u);
    // The first two bytes are the raw sample, so codes start at index 2. The top two bits of a
    // code choose the step: here 3 means 8, 2 means 64 and 1 means 256. The decoder adds step
    // times count: 12 * 8 = 96, then 96 + 14 * 64 = 992, then 992 + 15 * 256 = 4832.
    EXPECT_EQ(image[2], 3 << 6 | 12);
    EXPECT_EQ(image[3], 2 << 6 | 14);
    EXPECT_EQ(image[4], 1 << 6 | 15);
    EXPECT_EQ(ReadAll(*rtac), (std::vector<int16_t>{0, 96, 992, 4832}));
}

TEST(AudioRTAC, SmoothSignalsSurviveInBothLayouts)
{
    for (AudioFormat format : {kMono, kStereo}) {
        // Each channel is a sine of its own.
        std::vector<int16_t> wave(1000);
        for (size_t i = 0; i < wave.size(); ++i) {
            double frame = double(i / format.channels);
            // The two stereo channels get different frequencies, because equal channels would be
            // stored once and the two-channel layout would go untested. The steeper wave moves by
            // at most about 500 per frame (10000 * 0.05), which the step of 64 can cover, hence
            // the tolerance of 64 below.
            wave[i] = int16_t(std::lround(10000 * std::sin(frame * (i % format.channels ? 0.05 : 0.03))));
        }
        // Seven samples cut a stereo frame in half, so the reads also check that Fill stops at a
        // whole frame and carries on from there.
        auto decoded = ReadAll(*Encode(format, wave), format.channels == 2 ? 7 : 6);
        ASSERT_EQ(decoded.size(), wave.size());
        for (size_t i = 0; i < wave.size(); ++i)
            ASSERT_NEAR(decoded[i], wave[i], 1 << 6) << i;
    }
}

TEST(AudioRTAC, SeekLandsOnTheSampleSequentialDecodingGives)
{
    auto rtac = Encode(kMono, Ramp(200, -3000, 37));
    auto all = ReadAll(*rtac);
    // Seek counts bytes: 130 is sample 65, the second one of the third block. The decoder has to
    // start from the raw sample 64 and apply one code to get there.
    rtac->Seek(130);
    int16_t sample;
    ASSERT_EQ(rtac->Fill(reinterpret_cast<char*>(&sample), 2), 2u);
    EXPECT_EQ(sample, all[65]);
    EXPECT_EQ(rtac->Tell(), 132u);
    rtac->Seek(1000000);
    // A seek past the end stops at the end, 200 samples of two bytes, and the next Fill gives
    // nothing.
    EXPECT_EQ(rtac->Tell(), 400u);
    EXPECT_EQ(rtac->Fill(reinterpret_cast<char*>(&sample), 2), 0u);
}

TEST(AudioRTAC, StereoWorksInWholeFrames)
{
    auto rtac = Encode(kStereo, Ramp(64));
    // The sevens show which samples Fill left alone. A request of 2 bytes is less than a frame and
    // writes nothing; one of 6 is cut down to 4.
    int16_t out[4] = {7, 7, 7, 7};
    EXPECT_EQ(rtac->Fill(reinterpret_cast<char*>(out), 2), 0u);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(rtac->Fill(reinterpret_cast<char*>(out), 6), 4u);
    EXPECT_EQ(out[2], 7);
    // A partial last frame in the source is left out.
    auto odd = Encode(kStereo, Ramp(33));
    EXPECT_EQ(odd->Size(), 64u);
    EXPECT_EQ(ReadAll(*odd, 8).size(), 32u);
}

// Each sample of a mono signal twice, as an effect made in mono and
// widened to stereo holds it.
std::vector<int16_t> Widened(std::vector<int16_t> const& mono)
{
    std::vector<int16_t> stereo;
    for (int16_t sample : mono)
        stereo.insert(stereo.end(), {sample, sample});
    return stereo;
}

TEST(AudioRTAC, StereoWithTheSameChannelsIsHeldOnce)
{
    std::vector<int16_t> mono(100);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = int16_t(std::lround(9000 * std::sin(double(i) * 0.07)));
    auto held = Encode(kStereo, Widened(mono));
    // Seven blocks of 16 frames: a raw sample and 15 codes each, the last
    // of 4 frames.
    EXPECT_EQ(held->GetData().size(), 6u * 17 + 5);
    // Size counts the stereo bytes that come out, 200 samples of two bytes, however few are
    // stored.
    EXPECT_EQ(held->Size(), 400u);
    auto all = ReadAll(*held, 7);
    ASSERT_EQ(all.size(), 200u);
    for (size_t i = 0; i < mono.size(); ++i) {
        ASSERT_EQ(all[2 * i], all[2 * i + 1]) << i;
        ASSERT_NEAR(all[2 * i], mono[i], 1 << 6) << i;
    }

    // A seek into a later block reads what sequential decoding gave there.
    held->Seek(4 * 37);
    int16_t frame[2];
    ASSERT_EQ(held->Fill(reinterpret_cast<char*>(frame), sizeof frame), 4u);
    // Byte 148 is frame 37, which lies in the third block of 16 frames and holds samples 74 and 75
    // of the full read.
    EXPECT_EQ(frame[0], all[74]);
    EXPECT_EQ(frame[1], all[75]);

    // One sample apart anywhere, and both channels are held.
    auto stereo = Widened(mono);
    // Sample 181 is the right channel of frame 90. This one difference switches the whole image to
    // two channels, not just the block it lies in.
    stereo[181] += 1;
    auto both = Encode(kStereo, stereo);
    // Six full blocks take 2 * (2 + 15) bytes, and the last one, with 4 frames, takes 2 * (2 + 3).
    EXPECT_EQ(both->GetData().size(), 6u * 34 + 10);
    auto decoded = ReadAll(*both);
    ASSERT_EQ(decoded.size(), stereo.size());
    for (size_t i = 0; i < stereo.size(); ++i)
        ASSERT_NEAR(decoded[i], stereo[i], 1 << 6) << i;
}

TEST(AudioBuffer, CopiesTheSourceAndClampsSeeks)
{
    SmartPtr<Norv::AudioBuffer> buffer(Norv::AudioBuffer::Create(new SampleSource(kStereo, Ramp(10))));
    EXPECT_EQ(buffer->Size(), 20u);
    EXPECT_EQ(ReadAll(*buffer), Ramp(10));
    buffer->Seek(99);
    EXPECT_EQ(buffer->Tell(), 20u);
    buffer->Restart();
    EXPECT_EQ(buffer->Tell(), 0u);
}

TEST(AudioPosition, TwoPositionsPlayOneSourceIndependently)
{
    SmartPtr<AudioRTAC> shared = Encode(kMono, Ramp(100, 0, 8));
    SmartPtr<Norv::AudioPosition> a(new Norv::AudioPosition(shared.Get()));
    SmartPtr<Norv::AudioPosition> b(new Norv::AudioPosition(shared.Get()));
    int16_t first[10], second[3];
    a->Fill(reinterpret_cast<char*>(first), sizeof first);
    b->Fill(reinterpret_cast<char*>(second), sizeof second);
    EXPECT_EQ(second[0], first[0]);
    a->Fill(reinterpret_cast<char*>(second), sizeof second);
    // The first position goes on at its own sample 10, which is 10 * 8, although the second has
    // read from the same source in between. Steps of 8 are rebuilt exactly, so the comparison
    // needs no tolerance.
    EXPECT_EQ(second[0], 80);
    EXPECT_EQ(a->Tell(), 26u);
    EXPECT_EQ(b->Tell(), 6u);
}

} // namespace
