#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsTestScene.h"

using namespace zumbrel;
using namespace zumbrel::test;

// The game's normal step is 0.02 s (slow motion runs 0.001 s). At that step its fastest bodies
// must still meet what they fly at: the bullets by Box2D's continuous collision, and triggers,
// which Box2D never sweeps, by cutting the step while a body would pass more than its radius.

namespace {

class FastBodyTest : public PhysicsTest {
protected:
    FastBodyTest() { EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f) << "the normal step"; }

    // A bullet as the game makes one: small, light, weightless, continuous.
    GameObject* bullet(Vec2 at, Vec2 velocity, float radius = 0.14f) {
        GameObject* b = ball("bullet", at, radius);
        Rigidbody2D* body = rb(b);
        body->setMass(0.1f);
        body->setGravityScale(0);
        body->setContinuousCollision(true);
        body->setFreezeRotation(true);
        body->setVelocity(velocity);
        b->addComponent<ContactLog>();
        return b;
    }
};

} // namespace

TEST_F(FastBodyTest, ABulletAtItsHighestSpeedHitsABallSizedTargetAtTheNormalStep) {
    // 12 m/s: the protectors' bullets, the fastest the game fires (enemies fire at 2-3.5 m/s).
    // Targets of the ball's size (radius 0.4): standing, moving across, and the flicked ball
    // itself flying at the bullet at the flick's top speed (40 m/s).
    struct Case {
        const char* what;
        BodyType2D type;
        Vec2 targetVelocity;
        float bulletSpeed;
    };
    const Case cases[] = {
        {"a static target", BodyType2D::Static, {0, 0}, 12},
        {"a kinematic enemy standing", BodyType2D::Kinematic, {0, 0}, 12},
        {"a kinematic enemy walking across", BodyType2D::Kinematic, {0, 3}, 12},
        {"the ball at rest", BodyType2D::Dynamic, {0, 0}, 12},
        {"the ball flicked at it", BodyType2D::Dynamic, {-40, 0}, 12},
        {"an enemy bullet at the flicked ball", BodyType2D::Dynamic, {-40, 0}, 3.5f},
    };
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        y += 50; // each case far from the others
        // Placed so that the two would meet about 0.95 s in, were nothing in the way.
        GameObject* target = ball("target", {c.targetVelocity.x < 0 ? 20.0f : 6.0f, y - c.targetVelocity.y * 0.95f}, 0.4f);
        Rigidbody2D* tb = rb(target);
        tb->setBodyType(c.type);
        tb->setGravityScale(0);
        tb->setContinuousCollision(true);
        tb->setVelocity(c.targetVelocity);
        auto* targetLog = target->addComponent<ContactLog>();
        GameObject* b = bullet({-6, y}, {c.bulletSpeed, 0});
        frames(75);
        EXPECT_GE(b->getComponent<ContactLog>()->collisions.size(), 1u) << "the bullet heard the target";
        if (c.type != BodyType2D::Static) {
            EXPECT_GE(targetLog->collisions.size(), 1u) << "the target heard the bullet";
        }
        EXPECT_LT(b->position().x, target->position().x) << "the bullet did not pass through";
        GameObject::destroy(target);
        GameObject::destroy(b);
        frames(1);
    }
}

TEST_F(FastBodyTest, AFastBodyCrossesAThinTriggerAndIsHeardAndOnlyThenIsTheStepCut) {
    // A body passing more than its diameter in a step would jump a trigger thinner than the gap
    // between two of its poses: started where its poses at 0.02 s fall either side of the
    // trigger, without cut steps it would never overlap it.
    struct Case {
        float radius;
        float speed;
    };
    const Case cases[] = {{0.14f, 30}, {0.3f, 45}, {0.4f, 60}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " at " + std::to_string(c.speed));
        y += 50;
        GameObject* zone = scene.createObject("zone");
        zone->setPosition({0, y, 0});
        auto* box = zone->addComponent<BoxCollider2D>();
        box->setSize({0.02f, 4});
        box->setIsTrigger(true);
        auto* zoneLog = zone->addComponent<ContactLog>();
        const float travel = c.speed * 0.02f;
        // Poses at -travel/2 and +travel/2 around the trigger, both clear of it.
        ASSERT_GT(travel / 2, c.radius + 0.01f);
        GameObject* b = bullet({-10 * travel - travel / 2, y}, {c.speed, 0}, c.radius);
        const int64_t cutBefore = world->substepCount();
        frames(40);
        EXPECT_EQ(zoneLog->triggers.size(), 1u) << "the trigger heard the fast body";
        EXPECT_GT(world->substepCount(), cutBefore) << "its steps were cut";
        GameObject::destroy(zone);
        GameObject::destroy(b);
        frames(1);
    }
    // Slow bodies never cut a step.
    const int64_t cut = world->substepCount();
    bullet({0, -50}, {4, 0});
    frames(60);
    EXPECT_EQ(world->substepCount(), cut);
}

TEST_F(FastBodyTest, AForceActsOverTheWholeStepWhenTheStepIsCut) {
    GameObject* b = bullet({0, 0}, {40, 0}, 0.1f); // fast: its steps are cut
    rb(b)->addForce({0, 500});
    const int64_t cut = world->substepCount();
    const int64_t steps = world->stepCount();
    while (world->stepCount() == steps) runner.step();
    ASSERT_EQ(world->stepCount(), steps + 1);
    ASSERT_GT(world->substepCount(), cut);
    EXPECT_NEAR(rb(b)->velocity().y, 500 * 0.02f / 0.1f, 1e-3) << "F / m × the whole step";
}
