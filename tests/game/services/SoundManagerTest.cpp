#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/GameFixture.h"
#include "game/core/PermData.h"
#include "game/services/SoundManager.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {
class SoundManagerTest : public GameFixture {
protected:
    void SetUp() override {
        device = std::make_shared<NullAudioDevice>();
        AudioSystem::setDevice(device);
        GameFixture::SetUp();
        runner->runSeconds(5);
        sound = hub().soundManager.get();
        ASSERT_NE(sound, nullptr);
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
    EXPECT_EQ(device->playingCount(), 1);
    sound->playReward();
    EXPECT_EQ(device->playingCount(), 1) << "the coin source is stopped first";
}

TEST_F(SoundManagerTest, AFadedOutMusicStaysSilentUntilPlayedAgainAtItsVolume) {
    sound->playMusic();
    sound->fadeOutMusic();
    runner->runSeconds(1.5);
    EXPECT_FALSE(sound->musicPlayer->isPlaying());
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.0f);
    sound->playMusic();
    EXPECT_TRUE(sound->musicPlayer->isPlaying());
    EXPECT_FLOAT_EQ(sound->musicPlayer->volume(), 0.31f);
}
