/*
 * Plays a real level against a silent audio device and checks which of the sound manager's players
 * is running after a flick, a hit, a kill and a loss. Stopping the device before each action keeps
 * an earlier sound from passing for the new one.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayFixture.h"
#include "game/level/AreaManager.h"
#include "game/services/SoundManager.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {
// The sounds of play as a level plays them: the flick, a hit on a tough enemy, its kill, the loss.
class PlaySoundsTest : public PlayFixture {
protected:
    void SetUp() override {
        device = std::make_shared<NullAudioDevice>();
        // Installed before the base fixture builds the game, so that the game starts up with this
        // device in place.
        AudioSystem::setDevice(device);
        PlayFixture::SetUp();
        startLevel(3);
        sound = hub().soundManager.get();
    }
    void TearDown() override {
        // The game goes down first, while the device it played through is still installed.
        PlayFixture::TearDown();
        AudioSystem::setDevice(nullptr);
    }
    // Walks the areas and their enemies, skipping empty slots and objects without the needed
    // component, and returns the first enemy with at least 2 health, or null if the level has
    // none.
    EnemyAI* toughEnemy() {
        for (const auto& area : hub().levelGenerator->areas) {
            auto* am = area ? area->getComponent<AreaManager>() : nullptr;
            if (!am) continue;
            for (const auto& e : am->enemies) {
                auto* ai = e ? e->getComponent<EnemyAI>() : nullptr;
                if (ai && ai->health >= 2) return ai;
            }
        }
        return nullptr;
    }
    std::shared_ptr<NullAudioDevice> device;
    SoundManager* sound = nullptr;
};
} // namespace

TEST_F(PlaySoundsTest, AFlickWhooshesAndAHitAndAKillKnock) {
    device->stopAll();
    drag({0, -150});
    EXPECT_TRUE(sound->swingPlayer->isPlaying()) << "the flick's whoosh";
    EnemyAI* enemy = toughEnemy();
    ASSERT_NE(enemy, nullptr);
    device->stopAll();
    // Leaves exactly two points to go, so the first hit is survived and the second kills: an enemy
    // with 3 health starts at damage 1.
    enemy->damage = enemy->health - 2;
    enemy->applyHit();
    EXPECT_TRUE(sound->breakPlayer->isPlaying()) << "the hit";
    device->stopAll();
    enemy->applyHit();
    EXPECT_TRUE(sound->breakPlayer->isPlaying()) << "the kill";
}

TEST_F(PlaySoundsTest, ALostLevelPlaysTheLossWhenTheRetryPanelComes) {
    device->stopAll();
    hub().showRetryPanel();
    runner->runSeconds(1.2);
    EXPECT_TRUE(sound->victoryPlayer->isPlaying());
}
