/*
 * Puts an enemy just above the ball, where the ball alone does not touch it, and checks that the
 * same placement counts as a hit once the spear is showing.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/level/LevelGenerator.h"
#include "game/rewards/BoosterManager.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayFixture.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {
class BoosterBladeTest : public PlayFixture {
protected:
    // Gives the first enemy in child order, or null when the level has none.
    EnemyAI* firstEnemy() {
        for (const auto& ch : hub().levelGenerator->spawnAreaEnemies->children())
            if (auto* ai = ch->getComponentInChildren<EnemyAI>()) return ai;
        return nullptr;
    }
};
} // namespace

TEST_F(BoosterBladeTest, TheSpearHitsAnEnemyItIsPushedInto) {
    startLevel(2);
    BoosterManager& boosters = *hub().boosterManager;
    EnemyAI* enemy = firstEnemy();
    ASSERT_NE(enemy, nullptr);
    // The hit may destroy the enemy. This reference can be tested for that afterwards, which the
    // raw enemy pointer cannot.
    Ref<GameObject> target(enemy->gameObject());
    const int leftBefore = hub().levelGenerator->enemyLeft;
    // The enemy just over the ball, aiming or not: the spear's point reaches into it, the ball does not.
    hub().player->setRotation(35);
    const Vec3 at = hub().player->position();
    target->getComponent<Rigidbody2D>()->setPosition({at.x, at.y + 1.4f});
    runner->step(3);
    ASSERT_TRUE(target);
    EXPECT_EQ(enemy->damage, 0) << "without the spear the enemy is out of the ball's reach";
    boosters.activateInGameSpear(3);
    ASSERT_TRUE(boosters.inGameSpear->activeInHierarchy());
    // The height is read again because the ball may have moved during the earlier steps.
    target->getComponent<Rigidbody2D>()->setPosition({at.x, hub().player->position().y + 1.4f});
    runner->step(3);
    // The order matters: if the object is gone, the first test settles the result and
    // enemy->damage is not read through a dangling pointer.
    const bool hit = !target || target->destroyPending() || enemy->damage > 0 ||
                     hub().levelGenerator->enemyLeft < leftBefore;
    EXPECT_TRUE(hit) << "the spear's touch counts as a hit";
}
