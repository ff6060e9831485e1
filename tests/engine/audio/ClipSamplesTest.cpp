// Clips know their length at once and are written only when first read, so the silent device
// (headless runs, tests) never pays for synthesis.
#include <gtest/gtest.h>

#include "engine/audio/ClipSynthesizer.h"
#include "engine/audio/NullAudioDevice.h"

using namespace zumbrel;

TEST(ClipSamplesTest, TheSilentDevicePlaysAClipForItsLengthWithoutWritingIt) {
    for (const auto& name : ClipSynthesizer::names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = ClipSynthesizer::make(name);
        ASSERT_NE(clip, nullptr);
        NullAudioDevice device;
        const int voice = device.play(clip, 1, 1, false);
        EXPECT_GT(voice, 0);
        EXPECT_TRUE(device.isPlaying(voice));
        EXPECT_FALSE(clip->samples.made()) << "playing silently needs only the length";

        const size_t declared = clip->samples.size();
        EXPECT_EQ(clip->samples.values().size(), declared) << "written at the length it declared";
        EXPECT_TRUE(clip->samples.made());
    }
}

TEST(ClipSamplesTest, SamplesGivenAtOnceAreReadAsTheyAre) {
    const ClipSamples samples(std::vector<float>{0.5f, -0.25f});
    EXPECT_TRUE(samples.made());
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_FLOAT_EQ(samples[1], -0.25f);
    EXPECT_TRUE(ClipSamples().empty());
}
