// Protector drones, ally bullets, the armors per character level and the upgrade reminder.

#include <gtest/gtest.h>

#include <cmath>

#include "game/core/PermData.h"
#include "game/gameplay/ArmorManager.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/ProtectorManager.h"
#include "game/level/AreaManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/UpgradeManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/PlayFixture.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {

// Builds its own drones, so that their start, mark and barrel count are known, next to tests that
// use the drones of the level's managers.
class ProtectorsTest : public PlayFixture {
protected:
    // A drone of our own in the level, aiming for `point`, with the ball held still.
    ProtectorAI* drone(Vec3 at, Vec3 point, int barrels) {
        // A kinematic ball with no velocity stays where it is, so the distances from ball to drone
        // hold while the clock runs.
        body().setBodyType(BodyType2D::Kinematic);
        body().setVelocity({0, 0});
        GameObject* mark = scene->createObject("mark");
        mark->setPosition(point);
        GameObject* d = scene->createObject("drone");
        // Kept off until the point, the bullet and the guns are filled in, so the drone does not
        // run half set up.
        d->setActive(false);
        d->setPosition(at);
        auto* ai = d->addComponent<ProtectorAI>();
        ai->protectorPoint = mark;
        // The first gun and muzzle are filled in even when this is 0, so the count alone decides
        // whether the drone shoots.
        ai->guns.count = barrels;
        ai->bullet = scene->findTemplate("allyBullet");
        GameObject* gun = scene->createObject("gun");
        gun->setParent(d, false);
        GameObject* muzzle = scene->createObject("muzzle");
        muzzle->setParent(d, false);
        muzzle->setLocalPosition({0, 0.5f, 0});
        ai->guns.barrel[0] = gun;
        ai->guns.firePoint[0] = muzzle;
        d->setActive(true);
        return ai;
    }
    void placeBall(Vec3 at) { body().setPosition(at.xy()); }
};

} // namespace

TEST_F(ProtectorsTest, ABallFarAboveIsCaughtUpAtSpeedTwentyFive) {
    struct Case {
        float ballAbove;
        float speed;
    };
    startLevel(3);
    // In 0.1 s a drone 5 below the ball must cover about 25 * 0.1 = 2.5, and one 2 below about 5 *
    // 0.1 = 0.5. The tolerance is 30 percent of that distance, 0.75 and 0.15, which keeps the two
    // speeds well apart.
    for (const Case c : {Case{5.0f, ProtectorAI::kCatchUpSpeed}, Case{2.0f, 5.0f}}) {
        const Vec3 from = hub().player->position() + Vec3{0, -c.ballAbove, 0};
        placeBall(hub().player->position());
        // The mark lies 20 away, too far to reach in 0.1 s even at 25, so arriving cannot cut the
        // measured distance short. No barrels, as shooting has no part here.
        ProtectorAI* ai = drone(from, from + Vec3{0, -20, 0}, 0);
        runner->runSeconds(0.1);
        const float moved = std::fabs(ai->gameObject()->position().y - from.y);
        EXPECT_NEAR(moved, c.speed * 0.1f, c.speed * 0.03f) << "ball " << c.ballAbove << " above";
        GameObject::destroy(ai->gameObject());
        runner->step();
    }
}

TEST_F(ProtectorsTest, ADroneTracksTheBallSidewaysAndHoldsItsMarksHeight) {
    startLevel(3);
    const Vec3 ball = hub().player->position();
    // Starts 2 to the left of the ball and 0.5 above its mark, so it has to correct both
    // directions to end below the ball at the mark's height.
    ProtectorAI* ai = drone(ball + Vec3{-2, -1, 0}, ball + Vec3{0, -1.5f, 0}, 0);
    runner->runSeconds(2);
    EXPECT_NEAR(ai->gameObject()->position().x, ball.x, 0.05f);
    EXPECT_NEAR(ai->gameObject()->position().y, ball.y - 1.5f, 0.05f);
}

TEST_F(ProtectorsTest, WithNoBarrelsADroneNeverShoots) {
    startLevel(3);
    for (const int barrels : {0, 1}) {
        const Vec3 ball = hub().player->position();
        // Starts on its mark, so there is no way to travel before shooting. Both rounds last 2 s
        // and differ only in the barrel count.
        ProtectorAI* ai = drone(ball + Vec3{0, -1.5f, 0}, ball + Vec3{0, -1.5f, 0}, barrels);
        runner->runSeconds(2);
        if (barrels == 0) EXPECT_EQ(ai->shots, 0);
        else EXPECT_GE(ai->shots, 2) << "one every " << ai->startTimeBtwShots << " s";
        GameObject::destroy(ai->gameObject());
        runner->step();
    }
}

TEST_F(ProtectorsTest, AllyBulletsPassTheBallAndHitEnemies) {
    startLevel(3);
    runner->runSeconds(1);
    const int lifeBefore = ball().life;
    EnemyAI* enemy = hub().levelGenerator->areas[1]->getComponent<AreaManager>()->enemies.at(0)->getComponent<EnemyAI>();
    // The enemy in sight straight above the ball, the ball on the bullet's line.
    body().setBodyType(BodyType2D::Kinematic);
    const Vec3 ballAt = hub().player->position();
    // The bullet starts 1.5 below the ball and the enemy is 3 above it. At speed 12 the 4.5
    // between them take 0.375 s, and the ball is passed after 0.125 s, both within the 0.6 s that
    // are run.
    enemy->gameObject()->setPosition(ballAt + Vec3{0, 3.0f, 0});
    // Keeps this enemy from shooting at the ball, which would spoil the check that the ball's life
    // is unchanged.
    enemy->disableFire = true;
    runner->step();
    const int damage = enemy->damage;
    GameObject* b = GameObject::instantiate(scene->findTemplate("allyBullet"), ballAt + Vec3{0, -1.5f, 0}, 0,
                                            hub().levelGenerator->spawnAreaBullets.get());
    b->setActive(true);
    b->getComponent<BulletMover>()->direction = {0, 1, 0};
    b->getComponent<BulletMover>()->speed = 12;
    Ref<GameObject> ref(b);
    // The hit may destroy the enemy, so the check below asks this Ref first and reads the damage
    // counter only if the enemy still lives.
    Ref<GameObject> enemyRef(enemy->gameObject());
    runner->runSeconds(0.6);
    EXPECT_FALSE(ref.alive()) << "spent on the enemy";
    EXPECT_TRUE(!enemyRef.alive() || enemy->damage == damage + 1);
    EXPECT_EQ(ball().life, lifeBefore) << "the ball is not hurt by its own drone's bullet";
}

TEST_F(ProtectorsTest, TheProtectorBoostersDronesFlyAndShootInPlay) {
    startLevel(3);
    GameObject* d = hub().boosterManager->inGameProtector2.get();
    d->setActive(true);
    auto* ai = d->getComponent<ProtectorAI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(hub().protectorManager->protectorCount(), 1);
    runner->runSeconds(2);
    // Shots are counted per barrel: in the same 2 s a single barrel is expected to reach 2, so two
    // barrels reach 4.
    EXPECT_GE(ai->shots, 4) << "two barrels";
}

TEST_F(ProtectorsTest, TheManagerSpawnsItsFirstProtectorAtTheCamerasPoint) {
    startLevel(3);
    ProtectorManager& pm = *hub().protectorManager;
    pm.startProtector();
    EXPECT_EQ(pm.selectedProtector, 1);
    // currentProtector holds the template that was chosen, not the drone in play; the spawned copy
    // is the container's child.
    EXPECT_EQ(pm.currentProtector.get(), pm.protector1.get());
    ASSERT_EQ(pm.container->childCount(), 1u);
    GameObject* p = pm.container->child(0);
    const Vec3 mark = scene->find("protectorpoint")->position();
    EXPECT_NEAR(p->position().x, mark.x, 1e-3f);
    EXPECT_NEAR(p->position().y, mark.y, 1e-3f);
    EXPECT_NEAR(p->rotation(), 90.0f, 1e-3f);
    // Turned up, it shoots up.
    auto* ai = p->getComponent<ProtectorAI>();
    // After the quarter turn the muzzle must lie clearly above the barrel and in line with it,
    // which shows that the guns turned along with the drone.
    EXPECT_GT(ai->guns.firePoint[0]->position().y, ai->guns.barrel[0]->position().y + 0.3f);
    EXPECT_NEAR(ai->guns.firePoint[0]->position().x, ai->guns.barrel[0]->position().x, 0.05f);
    EXPECT_GE(log.count("PROTECTOR SPAWNED! "), 1u);
    pm.selectProtector(9);
    EXPECT_EQ(pm.currentProtector.get(), pm.protector1.get()) << "an unknown selection keeps the template";
    // Resetting clears both the number and the chosen template, unlike the unknown selection
    // above, which leaves the template in place.
    pm.resetProtector();
    EXPECT_EQ(pm.selectedProtector, 0);
    EXPECT_FALSE(pm.currentProtector);
}

TEST_F(ProtectorsTest, ArmorsShowOnlyForTheirLevelAndNoneForALevelWithoutOne) {
    startLevel(3);
    ArmorManager& a = *hub().armorManager;
    ASSERT_GT(a.armorCount(), 1);
    auto shownItems = [&] {
        int n = 0;
        // Armors without a game item count as not shown; the check for one comes first, so a
        // missing item is not dereferenced.
        for (const Armor& x : a.armors) n += x.gameItem && x.gameItem->activeSelf();
        return n;
    };
    a.activateCurrentGameItem(3);
    EXPECT_EQ(shownItems(), 1);
    EXPECT_TRUE(a.getArmor(3)->gameItem->activeSelf());
    // Level 1 has no armor, 99 lies past the end and -4 is negative. Each must hide what was shown
    // instead of leaving it, and the first of them has armor 3 from above to clear.
    for (const int none : {1, 99, -4}) {
        a.activateCurrentGameItem(none);
        EXPECT_EQ(shownItems(), 0) << none;
    }
    // In the menu, level 1 shows only the defaults.
    a.activateCurrentMenuItem(1);
    EXPECT_TRUE(a.defaultMenuItem->activeSelf());
    for (const Armor& x : a.armors) EXPECT_FALSE(x.menuItem && x.menuItem->activeSelf());
    a.activateCurrentMenuItem(4);
    EXPECT_FALSE(a.defaultMenuItem->activeSelf());
    EXPECT_TRUE(a.getArmor(4)->menuItem->activeSelf());
}

TEST_F(ProtectorsTest, TheUpgradeReminderShowsOnItsLevelAtCharacterLevelOne) {
    startLevel(3);
    ArmorManager& a = *hub().armorManager;
    struct Case {
        bool on;
        int saved;
        int charLevel;
        bool shown;
    };
    // The reminder needs three things together: the switch on, the saved level equal to 6, and
    // character level 1. Each of the last three rows breaks one of them and keeps the other two.
    for (const Case c : {Case{true, 6, 1, true}, Case{true, 6, 2, false}, Case{true, 7, 1, false},
                         Case{false, 6, 1, false}}) {
        // Hidden before each check, because the first row leaves the reminder showing and the rows
        // after it expect it hidden.
        a.upgradeReminder->setActive(false);
        hub().upgradereminderOn = c.on;
        hub().upgradereminderLvl = 6;
        hub().permData->savedLevel = c.saved;
        hub().upgradeManager->currentCharLevel = c.charLevel;
        a.checkUpgradeReminder();
        EXPECT_EQ(a.upgradeReminder->activeSelf(), c.shown) << c.on << " " << c.saved << " " << c.charLevel;
    }
}
