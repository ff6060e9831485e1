/*
 * Checks the sound manager's rules by counting what a silent audio device is playing. The sound
 * setting gates each play call, while music already running stops only when the manager is asked
 * to apply the setting. Some sounds share a source and cut each other off, others layer. Fades
 * progress only as the runner advances game time, so those tests run it for a set span before
 * reading the volume.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/GameFixture.h"
#include "game/core/PermData.h"
#include "game/services/SoundManager.h"
#include "game/services/Vibrate.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {
class SoundManagerTest : public GameFixture {
protected:
    void SetUp() override {
        device = std::make_shared<NullAudioDevice>();
        // The device must be in place before the base fixture starts the game, and it is removed
        // only after the game has gone down.
        AudioSystem::setDevice(device);
        GameFixture::SetUp();
        runner->runSeconds(5);
        sound = hub().soundManager.get();
        ASSERT_NE(sound, nullptr);
        // Clears whatever the five seconds of start-up left playing, so each test counts from
        // zero.
        device->stopAll();
    }
    void TearDown() override {
        GameFixture::TearDown();
        AudioSystem::setDevice(nullptr);
    }
    std::shared_ptr<NullAudioDevice> device;
    SoundManager* sound = nullptr;
};
} // namespace

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndSwitchingOffStopsTheMusic) {
    sound->playMusic();
    EXPECT_TRUE(sound->musicPlayer->isPlaying());
    hub().permData->soundsOff();
    // Changing the setting is followed by this call, which brings the music into line with it: it
    // stops the music here and starts it again once sound is back on.
    sound->playMusicWithControl();
    EXPECT_FALSE(sound->musicPlayer->isPlaying());
    sound->playReward();
    sound->playGetItem();
    sound->playVictory2();
    sound->playMusic();
    EXPECT_EQ(device->playingCount(), 0);
    hub().permData->soundsOn();
    sound->playMusicWithControl();
    EXPECT_TRUE(sound->musicPlayer->isPlaying());
}

TEST_F(SoundManagerTest, ARewardCutsOffAnItemOnTheSameSource) {
    sound->playGetItem();
    // One is playing before the reward and one after; two would mean the item kept sounding
    // underneath.
    EXPECT_EQ(device->playingCount(), 1);
    sound->playReward();
    EXPECT_EQ(device->playingCount(), 1) << "the coin source is stopped first";
}

TEST_F(SoundManagerTest, AFadedOutMusicStaysSilentUntilPlayedAgainAtItsVolume) {
    sound->playMusic();
    sound->fadeOutMusic();
    // Long enough for the whole fade, which ends by stopping the player as well as bringing its
    // volume to zero.
    runner->runSeconds(1.5);
    EXPECT_FALSE(sound->musicPlayer->isPlaying());
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.0f);
    sound->playMusic();
    EXPECT_TRUE(sound->musicPlayer->isPlaying());
    // Playing again has to restore the volume, or the music would run on at the zero the fade left
    // behind.
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.31f);
}

TEST_F(SoundManagerTest, EverySoundOfPlayIsHeardWithSoundOnAndNoneWithItOff) {
    using Op = std::function<void(SoundManager&)>;
    const std::pair<const char*, Op> cases[] = {
        {"swing", [](SoundManager& m) { m.playSwing(); }},    {"hit", [](SoundManager& m) { m.playHit(); }},
        {"kill", [](SoundManager& m) { m.playKill(); }},      {"break", [](SoundManager& m) { m.playBreak(); }},
        {"win", [](SoundManager& m) { m.playVictory(); }},    {"lose", [](SoundManager& m) { m.playLose(); }},
        {"coin", [](SoundManager& m) { m.playReward(); }},    {"item", [](SoundManager& m) { m.playGetItem(); }},
        {"victory", [](SoundManager& m) { m.playVictory2(); }}};
    // Each sound is tried twice. The setting is turned on again at the top because the previous
    // round left it off, and the device is emptied before each try so the count belongs to that
    // one call.
    for (const auto& [name, op] : cases) {
        SCOPED_TRACE(name);
        device->stopAll();
        hub().permData->soundsOn();
        op(*sound);
        EXPECT_EQ(device->playingCount(), 1);
        device->stopAll();
        hub().permData->soundsOff();
        op(*sound);
        EXPECT_EQ(device->playingCount(), 0);
    }
    hub().permData->soundsOff();
    sound->playMusic();
    sound->fadeOutMusic();
    EXPECT_EQ(device->playingCount(), 0) << "a fade with sound off does nothing";
}

TEST_F(SoundManagerTest, HitsLayerWhileANewFlickCutsTheLastWhoosh) {
    sound->playHit();
    sound->playKill();
    sound->playBreak();
    EXPECT_EQ(device->playingCount(), 3) << "the knocks of a fast combo all sound";
    device->stopAll();
    sound->playSwing();
    sound->playSwing();
    EXPECT_EQ(device->playingCount(), 1);
}

TEST_F(SoundManagerTest, VibrationFollowsItsSetting) {
    // The count is compared with a starting value, since the game may have vibrated during
    // start-up.
    const int before = services->device->vibrationCount();
    hub().permData->vibrationOff();
    Vibrate().vibrate(150);
    EXPECT_EQ(services->device->vibrationCount(), before);
    hub().permData->vibrationOn();
    Vibrate().vibrate(150);
    EXPECT_EQ(services->device->vibrationCount(), before + 1);
}

TEST_F(SoundManagerTest, FadeInsRiseToTheirVolumeAtTheirRates) {
    AudioSource& s = *sound->coinPlayer;
    sound->FadeIn(&s, sound->reward, 0.2f, 0.5f);
    EXPECT_FLOAT_EQ(s.volume(), 0.0f);
    runner->runSeconds(0.25);
    // With a fade time of 0.2 s, the volume gains 0.2 × 0.25 / 0.2 = 0.25 in a quarter of a
    // second; the tolerance allows for the size of a frame.
    EXPECT_NEAR(s.volume(), 0.25f, 0.03f) << "0.2 of the way per fade time";
    runner->runSeconds(0.5);
    // At that rate 0.75 s would give 0.75, so an exact 0.5 shows that the rise stops at the
    // requested volume.
    EXPECT_FLOAT_EQ(s.volume(), 0.5f);
    sound->FadeInCore(&s, sound->reward, 0.5f);
    // This variant starts from an audible 0.1 rather than from silence, and climbs towards full
    // volume.
    EXPECT_FLOAT_EQ(s.volume(), 0.1f);
    runner->runSeconds(5);
    EXPECT_NEAR(s.volume(), 1.0f, 0.01f);
}
