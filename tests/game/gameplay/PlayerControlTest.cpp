#include <gtest/gtest.h>

#include <cmath>

#include "engine/Clock.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/PlayFixture.h"
#include "game/gameplay/TimeManager.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {

class PlayerControlTest : public PlayFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because startLevel() steps the runner and reaches the
        // ball through the hub.
        PlayFixture::SetUp();
        startLevel(3);
    }
    // A bullet laid on the ball: the contact of the next physics step hits it.
    void shoot() {
        GameObject* b = GameObject::instantiate(scene->findTemplate("bullet"), hub().player->position(), 0,
                                                hub().levelGenerator->spawnAreaBullets.get());
        // The name is how the last hit is recognised: the log line checked in the life test quotes
        // it as the destroyer.
        b->setName("b_test");
        runner->step();
    }
};

} // namespace

TEST_F(PlayerControlTest, AReleaseWithoutADragAddsNoForce) {
    runner->runSeconds(1.5); // the ball comes to rest on the start area's floor
    drag({0, 0}, 1);
    // Of a full 40000: only the float noise of a screen-to-world round trip is left.
    EXPECT_NEAR(ball().lastForce.length(), 0, 0.05);
}

TEST_F(PlayerControlTest, ALongDragGivesTheFullForceInItsDirection) {
    struct Case {
        Vec2 drag;
    };
    // Each drag is far beyond full power: the shortest, 300 by 300, is about 424 window pixels or
    // 849 reference pixels against the 130 needed. So distance stops at its cap of 0.4 and only
    // the direction differs between the cases.
    for (const Case c : {Case{{0, 400}}, Case{{300, 300}}, Case{{-500, 80}}}) {
        drag(c.drag);
        EXPECT_NEAR(ball().distance, 0.4f, 1e-6);
        EXPECT_NEAR(ball().lastForce.length(), 40000.0f, 40.0f) << c.drag.x << "," << c.drag.y;
        const Vec2 dir = c.drag.normalized();
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // checks direction apart from strength.
        EXPECT_NEAR(Vec2::dot(ball().lastForce.normalized(), dir), 1.0f, 1e-3);
        runner->runSeconds(1);
    }
}

TEST_F(PlayerControlTest, ThePowerFollowsTheDragInReferencePixels) {
    // 130 reference pixels of a 1080-wide screen are full power; the window is 540 wide.
    drag({0, 32.5f});
    // 32.5 window pixels are 65 reference pixels, half of the 130, so distance is half of its 0.4
    // cap. The second drag of 65 window pixels reaches 130 exactly.
    EXPECT_NEAR(ball().distance, 0.2f, 0.01f);
    runner->runSeconds(1);
    drag({0, 65});
    EXPECT_NEAR(ball().distance, 0.4f, 1e-3);
}

TEST_F(PlayerControlTest, TheBallFliesTheWayOfTheDragWhereverThePressLands) {
    // A press away from the ball aims and powers the flick as a press on it does; the second
    // row is a player's: the ball low on the left, the finger in the middle of the screen.
    struct Case {
        Vec2 pressFromBall;  // window pixels from the ball's screen point
        Vec2 drag;           // window pixels
    };
    const Case cases[] = {
        {{0, 0}, {39, 108}},     {{208, 222}, {78, 215}}, {{-40, 260}, {-100, 60}},
        {{150, 120}, {10, 20}},  {{200, -10}, {0, 300}},  {{120, 300}, {-60, -30}},
    };
    for (const Case& c : cases) {
        runner->runSeconds(1.5);
        const Vec2 from = ballScreen() + c.pressFromBall;
        Input::pressAt(from);
        runner->step();
        for (int i = 1; i <= 3; ++i) {
            Input::moveTo(from + c.drag * (static_cast<float>(i) / 3));
            runner->step();
        }
        Input::releaseAt(from + c.drag);
        runner->step();
        // The power follows the drag's length in reference pixels (twice the window's here).
        const float power = std::min(c.drag.length() * 2 * 0.4f / PlayerControl::kFullPowerDrag, 0.4f);
        EXPECT_NEAR(ball().distance, power, 0.005f) << c.pressFromBall.x << "," << c.pressFromBall.y;
        EXPECT_NEAR(Vec2::dot(ball().lastForce.normalized(), c.drag.normalized()), 1.0f, 1e-3)
            << "pressed " << c.pressFromBall.x << "," << c.pressFromBall.y << " from the ball";
        EXPECT_NEAR(ball().lastForce.length(), 5 * 20000 * power, 0.01f * 40000)
            << c.pressFromBall.x << "," << c.pressFromBall.y;
    }
}

TEST_F(PlayerControlTest, AFullFlickClimbsAboutAScreenAndAShortOneAboutAThird) {
    // Returns the highest rise above the resting height. The two seconds let the ball settle from
    // the previous flick, and the start height is read before the drag because the drag itself
    // steps the game.
    auto climb = [&](float pixels) {
        runner->runSeconds(2);
        const float from = hub().player->position().y;
        drag({0, pixels});
        float top = from;
        for (int i = 0; i < 120; ++i) {
            runner->step();
            top = std::max(top, hub().player->position().y);
        }
        return top - from;
    };
    const float full = climb(300);
    EXPECT_GT(full, 13.0f);
    EXPECT_LT(full, 19.0f);
    // 40 window pixels are 80 reference pixels, about 62 % of full power. Ballistic height grows
    // with the square of launch speed, and 0.62 squared is about 0.38, hence roughly a third of
    // the climb.
    const float third = climb(40);
    EXPECT_GT(third, 3.5f);
    EXPECT_LT(third, 8.0f);
}

TEST_F(PlayerControlTest, HoldingSlowsTimeUntilTheLimit) {
    const Vec2 at = ballScreen();
    Input::pressAt(at);
    runner->step(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.001f);
    runner->runSeconds(44);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
    runner->runSeconds(1.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f) << "45 s of holding end the slow motion";
    runner->step(2);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f) << "the normal step comes back with the time scale";
    Input::releaseAt(at);
    runner->step(2);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

// Slow motion ends in several ways (the release, the hold's limit, the ball's reset); each gives
// back the normal step, so normal play runs one physics step per 0.02 s of game time and not one
// per millisecond. The flick keeps its strength: it is the push the force gave over one 1 ms step.
TEST_F(PlayerControlTest, TheStepFollowsTheTimeScaleBackAfterSlowMotion) {
    runner->runSeconds(1.5); // the ball at rest on the start area's floor
    const Vec2 at = ballScreen();
    Input::pressAt(at);
    runner->step(2);
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime, 0.001f);
    Input::moveTo(at + Vec2(0, 200));
    runner->step();
    Input::releaseAt(at + Vec2(0, 200));
    runner->step(); // the release: no physics step after it in this frame
    const Vec2 v = hub().player->getComponent<Rigidbody2D>()->velocity();
    const Vec2 push = ball().lastForce * 0.001f; // the ball's mass is 1
    ASSERT_GT(push.length(), 10.0f);
    EXPECT_NEAR(v.x, push.x, 1e-3);
    EXPECT_NEAR(v.y, push.y, 1e-3);
    runner->step();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f) << "the frame after the release";
    ball().reset(); // slow motion for a moment, then the time scale back at 1
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime, 0.001f);
    runner->step(2);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f) << "after the ball's reset";
    // And one 60 Hz frame of normal play runs at most one physics step.
    PhysicsWorld* world = scene->system<PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    const int64_t before = world->stepCount();
    runner->runSeconds(1.0);
    EXPECT_LE(world->stepCount() - before, 51);
    EXPECT_GE(world->stepCount() - before, 49);
}

TEST_F(PlayerControlTest, InARaceSlowMotionLastsARunOfAThirdOfASecond) {
    hub().levelMode = LevelMode::TournamentRace;
    const Vec2 at = ballScreen();
    Input::pressAt(at);
    runner->step(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
    runner->runSeconds(0.35);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    Input::releaseAt(at);
    runner->step();
    hub().levelMode = LevelMode::Normal;
}

TEST_F(PlayerControlTest, AnImmovableBallAimsButNeitherSlowsNorLaunches) {
    ball().movable = false;
    const Vec2 at = ballScreen();
    Input::pressAt(at);
    runner->step();
    EXPECT_TRUE(ball().arrow->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    Input::moveTo(at + Vec2(0, 200));
    runner->step();
    EXPECT_NEAR(ball().angle, 90.0f, 5.0f);
    EXPECT_GT(ball().arrow->localScale().x, 0.3f);
    // The height is taken before the release, so the check below compares against a ball that has
    // not been launched.
    const float y = hub().player->position().y;
    Input::releaseAt(at + Vec2(0, 200));
    runner->step(10);
    EXPECT_GT(ball().lastForce.length(), 30000.0f) << "the force is worked out";
    EXPECT_LE(hub().player->position().y, y + 0.05f) << "but not applied";
    EXPECT_FALSE(ball().arrow->activeSelf());
}

TEST_F(PlayerControlTest, BulletsTakeLifeThreeToOneToZeroThenTheBall) {
    // The expected run is 3, 1, 0, then gone: the first hit costs two, and a ball at 0 is still in
    // play until one more hit switches it off and ends the game.
    ball().life = 3;
    shoot();
    EXPECT_EQ(ball().life, 1);
    EXPECT_TRUE(ball().life2->activeSelf());
    shoot();
    EXPECT_EQ(ball().life, 0);
    EXPECT_TRUE(ball().life3->activeSelf());
    shoot();
    EXPECT_FALSE(hub().player->activeSelf());
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAME_OVER);
    EXPECT_TRUE(log.contains("Destroyed By: b_test"));
}

TEST_F(PlayerControlTest, TheShieldTakesTheHitFirst) {
    ball().life = 3;
    ball().shieldVal = 1;
    shoot();
    EXPECT_EQ(ball().shieldVal, 0);
    EXPECT_EQ(ball().life, 3);
}

TEST_F(PlayerControlTest, LifeComesBackAStepEveryFourSeconds) {
    ball().life = 3;
    shoot();
    ASSERT_EQ(ball().life, 1);
    // Recovery goes 1, 2, 3, although the hit skipped 2 on the way down. Each wait of 4.2 s is
    // just over one four-second step and too short for two.
    runner->runSeconds(4.2);
    EXPECT_EQ(ball().life, 2);
    runner->runSeconds(4.2);
    EXPECT_EQ(ball().life, 3);
    EXPECT_FALSE(ball().life1->activeSelf());
}

TEST_F(PlayerControlTest, EveryFifthBreakableGunStaysAndFalls) {
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 5; ++i) {
        GameObject* p = scene->createObject("gunpiece" + std::to_string(i));
        p->setTag("breakablegun");
        auto* box = p->addComponent<BoxCollider2D>();
        box->setIsTrigger(true);
        pieces.push_back(p);
        // The handler is called directly, so the count of five does not depend on the ball
        // touching the pieces. They start without a Rigidbody2D; the fifth is given one, which is
        // what makes it fall.
        ball().onTriggerEnter2D(box);
    }
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(pieces[static_cast<size_t>(i)]->activeSelf()) << i;
    EXPECT_TRUE(pieces[4]->activeSelf());
    auto* rb = pieces[4]->getComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isDynamic());
    EXPECT_FLOAT_EQ(rb->gravityScale(), 1.5f);
    const float y = pieces[4]->position().y;
    runner->runSeconds(0.5);
    EXPECT_LT(pieces[4]->position().y, y - 0.5f);
}

TEST_F(PlayerControlTest, AnAlmostLevelHitOnAnEnemyDoesNothing) {
    GameObject* enemy = hub().levelGenerator->areas[1]->getComponent<AreaManager>()->enemies[0].get();
    ASSERT_NE(enemy, nullptr);
    auto* ai = enemy->getComponent<EnemyAI>();
    Collision2D c;
    c.gameObject = enemy;
    c.collider = enemy->getComponent<Collider2D>();
    // Only the vertical speed differs between the two hits, 0.1 against 0.2, with the same 8
    // sideways. The first leaves damage at 0 and the second raises it to 1, so the limit lies
    // between them.
    body().setVelocity({8, 0.1f});
    ball().onCollisionEnter2D(c);
    EXPECT_EQ(ai->damage, 0);
    body().setVelocity({8, 0.2f});
    ball().onCollisionEnter2D(c);
    EXPECT_EQ(ai->damage, 1);
}

TEST_F(PlayerControlTest, TheAimAngleRunsFromTheXAxis) {
    struct Case {
        Vec3 a, b;
        float angle;
    };
    // The angle is that of the second point seen from the first, and it is signed: straight down
    // gives -90, not 270. Two equal points give 0.
    for (const Case& c : {Case{{0, 0, 0}, {1, 0, 0}, 0}, Case{{0, 0, 0}, {0, 1, 0}, 90}, Case{{0, 0, 0}, {-1, 0, 0}, 180},
                          Case{{0, 0, 0}, {0, -1, 0}, -90}, Case{{1, 1, 0}, {1, 1, 0}, 0}})
        EXPECT_NEAR(PlayerControl::AngleBetweenTwoPoints(c.a, c.b), c.angle, 1e-3);
}
