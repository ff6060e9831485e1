/*
 * Covers enemies from waking and firing to dying, and the settings that make them easier or
 * harder. Remote values are put in place first, then a level is started, and the tests read the
 * numbers the enemies and the ball ended up with. Deaths are followed through shared hub state: an
 * enemy's last hit lowers enemyLeft, and emptying its area lifts levelUpY. Blows are often
 * delivered by calling the collision handler with a hand-made Collision2D, which fixes their
 * number and order.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "game/gameplay/TutorialManager.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/BossTargetAI.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayFixture.h"
#include "game/gameplay/TargetAI.h"
#include "game/online/TournamentManager.h"
#include "platform/LocalRemoteConfig.h"
#include "game/online/TournamentRace.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {

class EnemyTest : public PlayFixture {
protected:
    // Area 1 is the first with enemies and area 6 holds the boss. An index past the area's enemies
    // throws from at(), which fails the test instead of reading stray memory.
    GameObject* enemyOf(int area, size_t k = 0) {
        return hub().levelGenerator->areas[static_cast<size_t>(area)]->getComponent<AreaManager>()->enemies.at(k).get();
    }
    EnemyAI* aiOf(int area, size_t k = 0) { return enemyOf(area, k)->getComponent<EnemyAI>(); }
    // Counts bullets still in flight; those already destroyed have left this parent.
    int bulletCount() { return static_cast<int>(hub().levelGenerator->spawnAreaBullets->childCount()); }
    // Call it before the level starts, as the tests here do: they read the values an enemy or the
    // ball was given at the start.
    void remote(const char* key, int v) { services->remoteConfig->setFetchedAndActivated(key, v); }
};

} // namespace

TEST_F(EnemyTest, EnemiesBelowTheWakePointNeverFire) {
    startLevel(3);
    runner->runSeconds(6);
    EXPECT_FALSE(aiOf(1)->active);
    EXPECT_EQ(bulletCount(), 0);
    // Bring the camera up to the first area: it wakes and fires.
    drag({0, 300});
    runner->runSeconds(3);
    EXPECT_TRUE(aiOf(1)->active);
    EXPECT_FALSE(aiOf(3)->active);
    // A bullet may already have hit something and gone, so the logged removals are added to those
    // still flying.
    EXPECT_GT(bulletCount() + static_cast<int>(log.count("Destroyed By")), 0);
}

TEST_F(EnemyTest, BulletsLeaveTheRemovalFrame) {
    startLevel(3);
    GameObject* b = GameObject::instantiate(scene->findTemplate("bullet"), {0, 0, 0}, 0, hub().levelGenerator->spawnAreaBullets.get());
    auto* mover = b->getComponent<BulletMover>();
    mover->direction = {1, 0, 0};
    mover->speed = 10;
    // The handle is used because the raw pointer dangles once the bullet is destroyed.
    Ref<GameObject> ref(b);
    // At speed 10 the bullet has gone about 3 units by now and about 8 after the next wait, so the
    // edge of the frame must lie between the two.
    runner->runSeconds(0.3);
    EXPECT_TRUE(ref.alive());
    runner->runSeconds(0.5);
    EXPECT_FALSE(ref.alive()) << "gone past destroypointx2 with nothing hit";
}

TEST_F(EnemyTest, EasyLevelsSlowEnemiesAndSetTheImmortalLife) {
    remote("immortallife", 9);
    startLevel(1);
    EnemyAI* boss = hub().levelGenerator->areas[6]->getComponent<AreaManager>()->enemies.at(0)->getComponent<EnemyAI>();
    EXPECT_FLOAT_EQ(aiOf(1)->moveSpeed, 0.2f);
    EXPECT_FLOAT_EQ(aiOf(1)->startTimeBtwShots, 2.0f);
    EXPECT_FLOAT_EQ(aiOf(1)->bulletSpeed, 2.0f);
    // Level 1 takes its life from "immortallife"; level 3 takes it from "playerlife", as the next
    // test shows.
    EXPECT_EQ(ball().life, 9);
    // A boss of an easy level still fires, but moves at 0.2 (boss1's own harder rule aside).
    EXPECT_FLOAT_EQ(boss->moveSpeed, 0.2f);
    EXPECT_GT(boss->guns.count, 0);
}

TEST_F(EnemyTest, OtherLevelsGiveThePlayerLife) {
    remote("playerlife", 4);
    startLevel(3);
    EXPECT_EQ(ball().life, 4);
}

TEST_F(EnemyTest, OneShotKillsEnemiesButNotBosses) {
    remote("oneshoton", 1);
    startLevel(3);
    EXPECT_EQ(aiOf(3)->health, 1) << "the two gunner";
    EnemyAI* boss = hub().levelGenerator->areas[6]->getComponent<AreaManager>()->enemies.at(0)->getComponent<EnemyAI>();
    EXPECT_GT(boss->health, 1);
}

TEST_F(EnemyTest, TheHardPeriodWithHardEROneOn) {
    remote("hardOneOn", 1);
    remote("hardOnePeriod", 5);
    remote("hardEROneOn", 1);
    struct Case {
        int saved;
        bool hard;
        float bulletSpeed;
    };
    // With a period of 5, levels 15 and 10 are hard because they divide evenly, and 12 is not, as
    // it leaves 2. The two hard levels share a firing interval but differ in bullet speed. The 0
    // in the last row is never compared.
    for (const Case c : {Case{15, true, 10.0f}, Case{10, true, 7.0f}, Case{12, false, 0}}) {
        runner->runSeconds(5);
        // Each case enters its level from a relaunched game, so the enemies of the case before
        // cannot colour the result.
        relaunch();
        runner->runSeconds(5);
        hub().permData->setSavedLevel(c.saved);
        enterLevel(c.saved);
        EnemyAI* ai = aiOf(1);
        if (c.hard) {
            EXPECT_FLOAT_EQ(ai->startTimeBtwShots, 0.3f) << c.saved;
            EXPECT_FLOAT_EQ(ai->bulletSpeed, c.bulletSpeed) << c.saved;
            EXPECT_GE(ai->health, 2);
            EnemyAI* boss = hub().levelGenerator->areas[6]->getComponent<AreaManager>()->enemies.at(0)->getComponent<EnemyAI>();
            EXPECT_EQ(boss->health, 6);
        } else {
            // Only the hard interval is ruled out here; what an ordinary level uses instead is
            // left open.
            EXPECT_NE(ai->startTimeBtwShots, 0.3f) << c.saved;
        }
        relaunch();
    }
}

TEST_F(EnemyTest, ASpearKillThatEmptiesTheAreaOpensTheWay) {
    startLevel(3);
    drag({0, 300});
    runner->runSeconds(1);
    ASSERT_EQ(hub().currentArea.get(), hub().levelGenerator->areas[1].get());
    GameObject* spear = scene->createObject("spear");
    spear->setTag("spear");
    Collision2D c;
    c.gameObject = spear;
    // Read before the blow, since the count at this point depends on the level and only the drop
    // of one matters.
    const float left = hub().levelGenerator->enemyLeft;
    // The spear's blow is the enemy's last (its level's band may give it more hits than one).
    EnemyAI* ai = enemyOf(1)->getComponent<EnemyAI>();
    // Leaves exactly one hit to go: with no damage yet, health becomes 1.
    ai->health = ai->damage + 1;
    ai->onCollisionEnter2D(c);
    EXPECT_FLOAT_EQ(hub().levelUpY, 5000.0f);
    EXPECT_FLOAT_EQ(hub().levelGenerator->enemyLeft, left - 1);
    // The area's "top" is switched off in the same call, with no step of the runner in between.
    EXPECT_FALSE(hub().levelGenerator->areas[1]->find("top")->activeSelf());
}

TEST_F(EnemyTest, FourHitsWithinThreeSecondsFillTheAggressionBar) {
    remote("agressionbaron", 1);
    startLevel(3);
    AggressionManager* a = hub().aggressionManager.get();
    ASSERT_TRUE(a->isStart);
    // Hits land at 0, 1 and 2 seconds, and the loop ends at 3. The fourth hit then fills the bar
    // at once, before any further step.
    for (int i = 0; i < 3; ++i) {
        a->addHit();
        runner->runSeconds(1);
    }
    EXPECT_FALSE(a->aggressionOn);
    a->addHit();
    EXPECT_TRUE(a->aggressionOn);
    // The ball's effect is swapped while the bar is full and put back when it runs out, so both
    // pointers are compared.
    EXPECT_EQ(ball().destroyEffect.get(), ball().destroyEffectAggression.get());
    // A little over three seconds, enough for the full bar to empty.
    runner->runSeconds(3.2);
    EXPECT_FLOAT_EQ(a->score, 0);
    EXPECT_EQ(ball().destroyEffect.get(), ball().destroyEffectNormal.get());
    // Hits 3.5 s apart never add up.
    for (int i = 0; i < 4; ++i) {
        a->addHit();
        runner->runSeconds(3.5);
    }
    EXPECT_FALSE(a->aggressionOn);
}

// No remote value is set here, so a hit must leave the score at zero.
TEST_F(EnemyTest, TheAggressionBarIsOffByDefault) {
    startLevel(3);
    hub().aggressionManager->addHit();
    EXPECT_FLOAT_EQ(hub().aggressionManager->score, 0);
}

TEST_F(EnemyTest, ATargetOfHealthFourTakesFourCollisions) {
    startLevel(3);
    GameObject* building = scene->createObject("castleTest");
    GameObject* t = scene->createObject("target", building);
    t->addComponent<CircleCollider2D>();
    auto* target = t->addComponent<TargetAI>();
    GameObject* bt = scene->createObject("bossTarget", building);
    auto* bossTarget = bt->addComponent<BossTargetAI>();
    Collision2D byBall;
    byBall.gameObject = hub().player.get();
    GameObject* bullet = scene->createObject("b_x");
    bullet->setTag("bullet");
    GameObject* racer = scene->createObject("opponent1");
    Collision2D byBullet, byRacer;
    byBullet.gameObject = bullet;
    byRacer.gameObject = racer;
    const float left = hub().levelGenerator->enemyLeft;
    // Nine collisions but only three that count: bullets and racers do no damage to a target, so
    // it stands at 3 of 4.
    for (int i = 0; i < 3; ++i) {
        target->onCollisionEnter2D(byBall);
        target->onCollisionEnter2D(byBullet);
        target->onCollisionEnter2D(byRacer);
    }
    EXPECT_EQ(target->damage, 3);
    EXPECT_TRUE(target->targetExists);
    // Taken before the last blow, as the raw pointers must not be used to ask whether the objects
    // still exist.
    Ref<GameObject> tref(t), bref(building);
    target->onCollisionEnter2D(byBall);
    EXPECT_FALSE(target->targetExists);
    EXPECT_FLOAT_EQ(hub().levelGenerator->enemyLeft, left - 1);
    // The handler marks the target as gone at once, but the object itself is checked only after a
    // step.
    runner->step();
    EXPECT_FALSE(tref.alive());
    EXPECT_TRUE(bref.alive()) << "a plain target takes only itself";
    // This target has taken no blow so far, so it needs four of its own.
    for (int i = 0; i < 4; ++i) bossTarget->onCollisionEnter2D(byBall);
    runner->step();
    EXPECT_FALSE(bref.alive()) << "a boss target takes the building part it sits on";
}

TEST_F(EnemyTest, TheRaceTargetIsTheNearestRacerReChosenOncePerSecond) {
    startLevel(3);
    EnemyAI* ai = aiOf(1);
    GameObject* near = scene->createObject("racerNear");
    near->setPosition(enemyOf(1)->position() + Vec3(1, 0, 0));
    GameObject* far = scene->createObject("racerFar");
    far->setPosition(enemyOf(1)->position() + Vec3(3, 0, 0));
    // The far racer comes first in the list, so taking the first entry instead of the nearest
    // would fail.
    hub().tournamentRace->placedOpponents = {far, near};
    EXPECT_EQ(ai->raceTarget(), near);
    // Now about a hundred units away, so a fresh choice would pick the other racer.
    near->setPosition({0, -100, 0});
    EXPECT_EQ(ai->raceTarget(), near) << "cached within the second";
    // Just past the one second for which a choice is kept.
    runner->runSeconds(1.1);
    EXPECT_EQ(ai->raceTarget(), far);
    hub().tournamentRace->placedOpponents.clear();
}

TEST_F(EnemyTest, TheEasyPackSoftensLevelsFourAndSevenRuleByRule) {
    remote("easypackV1", 1);
    struct Case {
        int level;
        int area;  // 6: the boss
        float rotSpeed;  // 0: not looked at
        float moveSpeed, interval, bulletSpeed;
        int health;  // 0: not looked at
        const char* what;
    };
    const Case cases[] = {
        {4, 3, 0.5f, 0.2f, 1.2f, 3.0f, 0, "level 4's hitter"},
        {4, 6, 0, 0, 2.0f, 3.0f, 3, "level 4's boss"},
        {7, 1, 0, 0.5f, 1.5f, 2.0f, 0, "level 7's enemy"},
        // A boss's tag says "enemy" too: the enemies' rule comes after the bosses' and wins.
        {7, 6, 0, 0.5f, 1.5f, 2.0f, 0, "level 7's boss"},
    };
    // Each row starts its own level, while the remote value set once above holds for them all.
    for (const Case& c : cases) {
        startLevel(c.level);
        // If the pack were off, the numbers below would be compared with ordinary enemies, so the
        // test stops here.
        ASSERT_TRUE(hub().easypackV1);
        EnemyAI* ai = aiOf(c.area);
        if (c.rotSpeed != 0) {
            EXPECT_FLOAT_EQ(ai->rotSpeed, c.rotSpeed) << c.what;
        }
        if (c.moveSpeed != 0) {
            EXPECT_FLOAT_EQ(ai->moveSpeed, c.moveSpeed) << c.what;
        }
        EXPECT_FLOAT_EQ(ai->startTimeBtwShots, c.interval) << c.what;
        EXPECT_FLOAT_EQ(ai->bulletSpeed, c.bulletSpeed) << c.what;
        if (c.health != 0) {
            EXPECT_EQ(ai->health, c.health) << c.what;
        }
    }
}
