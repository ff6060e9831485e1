/*
 * Exercises sound playback from clip synthesis, through a source component, down to the device
 * that holds the voices. The fixture tests install a silent device in the static AudioSystem, play
 * through an AudioSource and count voices on that same device, while frames run by FrameRunner
 * move the clock that ends them. Later tests start the system itself or open the mixer under a
 * chosen SDL driver. Device, clock and environment variable are process-wide, so they are set
 * afresh or restored around the tests that change them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <memory>

#include "engine/FrameRunner.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynthesizer.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

using namespace zumbrel;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is static and a test may leave its scale changed.
        Time::reset();
        device = std::make_shared<NullAudioDevice>();
        AudioSystem::setDevice(device);
        obj = scene.createObject("speaker");
        source = obj->addComponent<AudioSource>();
        source->setClip(AudioSystem::clip("coin"));
    }
    // AudioSystem is static and would otherwise carry this test's device into the next one.
    void TearDown() override { AudioSystem::setDevice(nullptr); }

    // Declared before the scene and so destroyed after it, which keeps the device alive for as
    // long as the sources that play on it.
    std::shared_ptr<NullAudioDevice> device;
    Scene scene;
    GameObject* obj = nullptr;
    AudioSource* source = nullptr;
};

// Points SDL at an audio driver for one test, and back afterwards.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        const char* before = std::getenv("SDL_AUDIODRIVER");
        // setenv may invalidate the text that getenv points to, so the old value is copied first.
        // had_ keeps a variable that was unset apart from one set to empty text, because only the
        // former must be unset again.
        had_ = before != nullptr;
        if (had_) saved_ = before;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (had_) setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool had_ = false;
    std::string saved_;
};

} // namespace

TEST(ClipSynthesizerTest, EveryClipIsAudibleBoundedAndStartsAndEndsQuietly) {
    for (const auto& name : ClipSynthesizer::names()) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioSystem::clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        ASSERT_GT(clip->lengthSeconds(), 0.2);
        float peak = 0;
        // Takes the largest magnitude, so negative swings count as well.
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << "audible";
        EXPECT_LE(peak, 1.0f) << "never clips";
        // A loud first or last sample is a click, and a click at the loop seam repeats forever.
        EXPECT_LT(std::abs(clip->samples.front()), 0.05f);
        EXPECT_LT(std::abs(clip->samples.back()), 0.05f);
    }
    EXPECT_EQ(AudioSystem::clip("music"), AudioSystem::clip("music")) << "made once, then kept";
}

TEST(ClipSynthesizerTest, AnUnknownClipIsALogLineAndNull) {
    LogCapture log;
    EXPECT_EQ(AudioSystem::clip("kazoo"), nullptr);
    EXPECT_TRUE(log.contains("no clip named 'kazoo'"));
}

TEST_F(AudioSourceTest, AOneShotPlaysForItsLengthOnTheUnscaledClock) {
    FrameRunner runner(scene);
    Time::timeScale = 0.05f;  // slow motion does not stretch sounds
    source->playOneShot(AudioSystem::clip("coin"));
    EXPECT_TRUE(source->isPlaying());
    // If voices followed game time, this run would cover only a twentieth of its seconds and the
    // coin would still be playing.
    runner.runSeconds(AudioSystem::clip("coin")->lengthSeconds() + 0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopedClipPlaysUntilStopped) {
    FrameRunner runner(scene);
    source->setLoop(true);
    source->play();
    runner.runSeconds(5);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->playingCount(), 0);
}

TEST_F(AudioSourceTest, StopCutsOffOneShotsAndTheMainVoice) {
    source->setLoop(true);
    source->play();
    source->playOneShot(AudioSystem::clip("item"));
    EXPECT_EQ(device->playingCount(), 2) << "a one-shot layers over the main voice";
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    source->playOneShot(AudioSystem::clip("coin"));
    // One voice means that stop ended the looped main voice as well as the item one-shot; a
    // survivor would make it two.
    EXPECT_EQ(device->playingCount(), 1) << "the earlier item sound is gone";
}

TEST_F(AudioSourceTest, PlayRestartsRatherThanLayers) {
    source->play();
    source->play();
    EXPECT_EQ(device->playingCount(), 1);
}

TEST_F(AudioSourceTest, VolumeChangesReachPlayingVoices) {
    source->setVolume(0.31f);
    source->playOneShot(AudioSystem::clip("coin"), 0.5f);
    source->setVolume(0.8f);
    EXPECT_EQ(source->volume(), 0.8f);
    // 1 is the handle of the first voice on this fresh device. Its volume is the source volume
    // times its own scale: 0.31 x 0.5 at the start, then 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(device->volumeOf(1), 0.4f) << "the one-shot keeps its scale";
    source->setVolume(-3);
    EXPECT_EQ(source->volume(), 0.0f) << "clamped";
}

TEST_F(AudioSourceTest, HidingOrDestroyingTheObjectStopsItsSounds) {
    source->setLoop(true);
    source->play();
    obj->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    obj->setActive(true);
    source->play();
    GameObject::destroy(obj);
    scene.flushDestroys();
    // Asked of the device, because obj and source must not be used once the flush has carried out
    // the destruction.
    EXPECT_EQ(device->playingCount(), 0);
}

TEST_F(AudioSourceTest, PitchShortensTheVoice) {
    FrameRunner runner(scene);
    const double length = AudioSystem::clip("coin")->lengthSeconds();
    source->setPitch(2.0f);
    source->play();
    // At double pitch the clip lasts half its length. The extra 0.05 s is a margin, and for a clip
    // longer than 0.1 s the run still ends before the normal length would.
    runner.runSeconds(length * 0.5 + 0.05);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipIsALogLine) {
    LogCapture log;
    source->setClip(nullptr);
    source->play();
    source->playOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.count("without a clip"), 2);
}

TEST(AudioSystemTest, StartingSilentKeepsTheNullDeviceAndSynthesisesTheClips) {
    LogCapture log;
    AudioSystem::start(true);
    EXPECT_EQ(AudioSystem::device().name(), "silent");
    // The expected number comes from names(), so adding a clip does not break this check.
    EXPECT_TRUE(log.contains(std::to_string(ClipSynthesizer::names().size()) + " clips"));
    AudioSystem::shutdown();
}

TEST(AudioSystemTest, AMixerThatCannotOpenFallsBackToSilenceWithALogLine) {
    // No such driver: SDL cannot open audio, and the game must carry on.
    AudioDriverOverride driver("no-such-driver");
    LogCapture log;
    AudioSystem::start(false);
    EXPECT_EQ(AudioSystem::device().name(), "silent");
    EXPECT_TRUE(log.contains("playing silently"));
    AudioSystem::shutdown();
}

TEST(MixerAudioDeviceTest, PlaysStopsAndTellsReusedChannelsApart) {
    // SDL's dummy driver: a real mixer with no speaker behind it.
    AudioDriverOverride driver("dummy");
    auto mixer = MixerAudioDevice::open();
    ASSERT_NE(mixer, nullptr);
    const int music = mixer->play(AudioSystem::clip("music"), 0.31f, 1.0f, true);
    const int coin = mixer->play(AudioSystem::clip("coin"), 0.45f, 1.5f, false);
    // A handle of 0 would mean that no voice was started.
    ASSERT_NE(music, 0);
    ASSERT_NE(coin, 0);
    EXPECT_TRUE(mixer->isPlaying(music));
    mixer->stop(music);
    EXPECT_FALSE(mixer->isPlaying(music));
    // This voice may take over the channel that music had. A handle must therefore identify the
    // voice and not just the channel, or the stale music handle would report the item sound as its
    // own.
    const int next = mixer->play(AudioSystem::clip("item"), 1.0f, 1.0f, true);
    EXPECT_FALSE(mixer->isPlaying(music)) << "a channel's new voice is not the old one";
    EXPECT_TRUE(mixer->isPlaying(next));
    mixer->stopAll();
    EXPECT_FALSE(mixer->isPlaying(next));
}
