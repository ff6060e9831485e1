/*
 * Checks which objects hear of collisions and triggers, what the callbacks are told, and that
 * callbacks may destroy or alter the objects involved. The small behaviours defined first act from
 * inside a callback, while ContactLog only records, and frames() steps the scene so that contacts
 * arise from real motion. Two rules run through the destruction tests: an object already marked
 * for destruction hears nothing more, yet its partner in a contact still hears of one in which it
 * destroyed itself. The later tests cover hidden objects, bodies added during a callback and
 * kinematic bodies with full contacts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsTestScene.h"

using namespace zumbrel;
using namespace zumbrel::test;

namespace {

class ContactDispatchTest : public PhysicsTest {};

// Destroys the other object of every contact it hears of (unless told only to listen); counts
// into tallies that outlive it.
struct DestroyOther : Behaviour<DestroyOther> {
    // Both pointers must be set before the first contact, because the callback writes through
    // them. A count kept in the component would vanish with its object.
    int* fired = nullptr;
    int* heardWhileGone = nullptr;
    bool kill = true;
    void onCollisionEnter2D(const Collision2D& c) override {
        ++*fired;
        // Tested before the kill, so it counts callbacks that reach an object already marked for
        // destruction.
        if (gameObject()->destroyPending()) ++*heardWhileGone;
        if (kill) GameObject::destroy(c.gameObject);
    }
};

struct DestroySelf : Behaviour<DestroySelf> {
    int fired = 0;
    void onCollisionEnter2D(const Collision2D&) override {
        ++fired;
        GameObject::destroy(gameObject());
    }
};

// What the ball does to a "breakable": knock it loose inside the callback.
struct KnockLoose : Behaviour<KnockLoose> {
    void onCollisionEnter2D(const Collision2D& c) override {
        if (!c.gameObject->compareTag("breakable")) return;
        auto* body = c.gameObject->getComponent<Rigidbody2D>();
        // Box2D does not allow a body's type to change while its world is stepping, so this works
        // only if the change is applied outside the step.
        body->setBodyType(BodyType2D::Dynamic);
        body->setContinuousCollision(true);
        body->setGravityScale(1.5f);
    }
};

// What the ball does to a "breakablegun" trigger piece: give it a body of its own and drop it.
struct BreakOff : Behaviour<BreakOff> {
    void onTriggerEnter2D(Collider2D* other) override {
        // The collider had no body of its own until now, so it has to move over to the new one.
        auto* body = other->gameObject()->addComponent<Rigidbody2D>();
        body->setContinuousCollision(true);
        body->setGravityScale(1.5f);
    }
};

} // namespace

TEST_F(ContactDispatchTest, BothObjectsHearOfACollisionWithTheRelativeVelocity) {
    GameObject* floor = ground("floor", 0);
    GameObject* b = ball("player", {0, 5.5f}); // falls 5 m before it touches
    auto* ballLog = b->addComponent<ContactLog>();
    auto* floorLog = floor->addComponent<ContactLog>();
    // The 5 m fall takes about 1.01 s, or 61 frames; the rest of the 90 let the ball lie on the
    // floor, where a repeated begin would be noticed.
    frames(90);

    ASSERT_EQ(ballLog->collisions.size(), 1u) << "a resting contact begins once";
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    const Collision2D& seenByBall = ballLog->collisions[0];
    EXPECT_EQ(seenByBall.gameObject, floor);
    // From the receiver's side, gameObject and collider belong to the other party, while
    // otherCollider is the receiver's own.
    EXPECT_EQ(seenByBall.collider, floor->getComponent<Collider2D>());
    EXPECT_EQ(seenByBall.otherCollider, b->getComponent<Collider2D>());
    EXPECT_EQ(floorLog->collisions[0].gameObject, b);

    // Relative velocity = the other's velocity minus one's own, at the moment of impact: the
    // floor comes up at the ball at about sqrt(2 g h).
    const float impact = std::sqrt(2 * 9.81f * 5);
    // About 9.9 m/s. The 3 percent leaves room for the fall being integrated in discrete steps.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, impact, 0.03f * impact);
    EXPECT_NEAR(seenByBall.relativeVelocity.x, 0, 1e-3);
    // Each side subtracts its own velocity from the other's, so the two reports are exact
    // opposites.
    EXPECT_EQ(floorLog->collisions[0].relativeVelocity, -seenByBall.relativeVelocity);
    EXPECT_NEAR(seenByBall.point.y, 0, 0.05f);
    EXPECT_NEAR(seenByBall.point.x, 0, 0.05f);
}

TEST_F(ContactDispatchTest, ATriggerEnteringFiresOnceForBothWhileTheyOverlap) {
    GameObject* zone = scene.createObject("wow");
    auto* box = zone->addComponent<BoxCollider2D>();
    box->setSize({4, 4});
    box->setIsTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    GameObject* b = ball("bullet", {0, 0});
    rb(b)->setGravityScale(0);
    auto* ballLog = b->addComponent<ContactLog>();
    frames(30); // hundreds of steps with the two overlapping

    ASSERT_EQ(ballLog->triggers.size(), 1u);
    EXPECT_EQ(ballLog->triggers[0], box);
    ASSERT_EQ(zoneLog->triggers.size(), 1u);
    EXPECT_EQ(zoneLog->triggers[0], b->getComponent<Collider2D>());
    EXPECT_TRUE(ballLog->collisions.empty()) << "a trigger is not a collision";
    EXPECT_FLOAT_EQ(b->position().y, 0) << "and it does not push";

    b->setPosition({10, 0, 0}); // out...
    // Frames must run while the ball is outside, so that the first overlap ends before the second
    // begins.
    frames(2);
    b->setPosition({1, 0, 0}); // ...and in again
    frames(2);
    EXPECT_EQ(ballLog->triggers.size(), 2u);
}

TEST_F(ContactDispatchTest, ACallbackMayDestroyTheOtherObject) {
    // Both sides would destroy the other: whichever hears first wins, the other hears nothing.
    GameObject* a = ball("a", {0, 0});
    GameObject* b = ball("b", {0, 3});
    // Kinematic, so gravity leaves a in place and b falls onto it. The gap is 3 minus two radii of
    // 0.5, or 2 m, which takes about 0.64 s of the one second simulated.
    rb(a)->setBodyType(BodyType2D::Kinematic);
    int fired = 0, heardWhileGone = 0;
    for (GameObject* o : {a, b}) {
        auto* d = o->addComponent<DestroyOther>();
        d->fired = &fired;
        d->heardWhileGone = &heardWhileGone;
    }
    const int bodies = world->bodyCount();
    frames(60);
    // The first callback marks its partner, and the marked partner must then be skipped for the
    // same contact.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(heardWhileGone, 0);
    EXPECT_EQ(world->bodyCount(), bodies - 1) << "the destroyed object's body left with it";
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(ContactDispatchTest, AnObjectDestroyedInADispatchIsOutOfTheRestOfIt) {
    // A bar lands on two posts in the same step; each post destroys what hits it. The second
    // contact must find the bar gone.
    GameObject* bar = scene.createObject("bar");
    bar->setPosition({0, 2, 0});
    bar->addComponent<Rigidbody2D>();
    bar->addComponent<BoxCollider2D>()->setSize({6, 0.2f});
    int fired = 0, heardWhileGone = 0;
    int barHeard = 0, barHeardWhileGone = 0;
    auto* barSide = bar->addComponent<DestroyOther>();
    // The bar has to listen without killing; otherwise it could destroy a post first and upset the
    // count.
    barSide->kill = false;
    barSide->fired = &barHeard;
    barSide->heardWhileGone = &barHeardWhileGone;
    // The posts stand symmetrically under the level bar, which is what makes both contacts begin
    // in the same step.
    for (float x : {-2.0f, 2.0f}) {
        GameObject* post = scene.createObject("post");
        post->setPosition({x, 0, 0});
        post->addComponent<BoxCollider2D>();
        auto* d = post->addComponent<DestroyOther>();
        d->fired = &fired;
        d->heardWhileGone = &heardWhileGone;
    }
    frames(60);
    EXPECT_EQ(fired, 1) << "the second post heard of a bar already destroyed";
    // Once a post has destroyed the bar, the second contact must not be delivered to the bar
    // either.
    EXPECT_EQ(barHeardWhileGone, 0);
    EXPECT_EQ(scene.find("bar"), nullptr);
}

TEST_F(ContactDispatchTest, AnObjectThatDestroysItselfStillHurtsTheOther) {
    GameObject* bullet = ball("bullet", {0, 1.2f}, 0.1f);
    bullet->addComponent<DestroySelf>();
    GameObject* b = ball("player", {0, 0});
    rb(b)->setBodyType(BodyType2D::Kinematic);
    auto* playerLog = b->addComponent<ContactLog>();
    frames(60);
    // The bullet marks itself in its own callback, but the player is not marked and so must still
    // be told.
    ASSERT_EQ(playerLog->collisions.size(), 1u);
    // Uses the name saved during the callback, because the bullet, and with it the pointer in the
    // collision, is gone by now.
    EXPECT_EQ(playerLog->others[0], "bullet");
    EXPECT_EQ(scene.find("bullet"), nullptr);
}

TEST_F(ContactDispatchTest, ACallbackMayChangeTheOtherBody) {
    GameObject* piece = scene.createObject("block");
    piece->setTag("breakable");
    piece->setPosition({0, 0, 0});
    // Starts as a static body, so the block hangs in place until the callback makes it dynamic.
    piece->addComponent<Rigidbody2D>()->setBodyType(BodyType2D::Static);
    piece->addComponent<BoxCollider2D>();
    GameObject* b = ball("player", {0, 2});
    b->addComponent<KnockLoose>();
    frames(60);
    auto* body = rb(piece);
    EXPECT_EQ(body->bodyType(), BodyType2D::Dynamic);
    // Continuous collision maps to Box2D's bullet flag. Reading it and the gravity scale from the
    // Box2D body shows that the changes got through the wrapper.
    EXPECT_TRUE(body->body()->IsBullet());
    EXPECT_FLOAT_EQ(body->body()->GetGravityScale(), 1.5f);
    EXPECT_LT(piece->position().y, -2) << "knocked loose, it falls";
}

TEST_F(ContactDispatchTest, AHiddenObjectsBodyCollidesWithNothing) {
    GameObject* floor = ground("floor", 0);
    auto* floorLog = floor->addComponent<ContactLog>();
    GameObject* b = ball("player", {0, 2});
    b->setActive(false);
    frames(30);
    EXPECT_FLOAT_EQ(b->position().y, 2) << "a hidden body does not move";
    EXPECT_FALSE(rb(b)->body()->IsEnabled());

    // The floor is hidden before the ball is shown, so the two are never active together during
    // this fall.
    floor->setActive(false);
    b->setActive(true);
    EXPECT_TRUE(rb(b)->body()->IsEnabled());
    frames(60);
    // One second of free fall covers about 4.9 m, taking the ball from 2 to about -2.9.
    EXPECT_LT(b->position().y, -2) << "it fell through the hidden floor";
    EXPECT_TRUE(floorLog->collisions.empty());

    floor->setActive(true);
    b->setPosition({0, 2, 0});
    // Moving the ball does not stop it; without this reset it would keep the speed of roughly 9.8
    // m/s gained in the fall.
    rb(b)->setVelocity({0, 0});
    frames(60);
    EXPECT_NEAR(b->position().y, 0.5f, 0.05f) << "shown again, the floor holds";
    EXPECT_EQ(floorLog->collisions.size(), 1u);
}

TEST_F(ContactDispatchTest, ACallbackMayAddABodyToATriggerPiece) {
    GameObject* piece = scene.createObject("breakablegun");
    auto* box = piece->addComponent<BoxCollider2D>();
    box->setIsTrigger(true);
    GameObject* b = ball("player", {0, 3});
    b->addComponent<BreakOff>();
    frames(90);
    auto* body = rb(piece);
    ASSERT_NE(body, nullptr);
    // The collider must now belong to the body added in the callback and still be a trigger.
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_LT(piece->position().y, -0.5f) << "loose, it falls (through everything: it is a trigger)";
}

TEST_F(ContactDispatchTest, KinematicBodiesTouchStaticOnesOnlyWhenAskedTo) {
    GameObject* zone = scene.createObject("wow");
    auto* box = zone->addComponent<BoxCollider2D>();
    box->setSize({2, 2});
    box->setIsTrigger(true);
    auto* zoneLog = zone->addComponent<ContactLog>();
    GameObject* bullet = ball("bullet", {-5, 0}, 0.1f);
    rb(bullet)->setBodyType(BodyType2D::Kinematic);
    rb(bullet)->setVelocity({6, 0});
    auto* bulletLog = bullet->addComponent<ContactLog>();
    frames(60);
    // At 6 m/s for one second the bullet goes from -5 to 1, well into the zone that spans -1 to 1,
    // so the silence is not due to a miss.
    EXPECT_TRUE(zoneLog->triggers.empty()) << "kinematic and static: no contact, as in Box2D";

    rb(bullet)->setUseFullKinematicContacts(true);
    rb(bullet)->setPosition({-3, 0});
    frames(60); // through the zone and out (x = 3)
    ASSERT_EQ(bulletLog->triggers.size(), 1u);
    EXPECT_EQ(bulletLog->triggers[0], box);
    // The zone hears of it too, although the setting was made on the bullet alone.
    EXPECT_EQ(zoneLog->triggers.size(), 1u);
    rb(bullet)->setVelocity({0, 0});
    rb(bullet)->setPosition({0, 0}); // into it again
    frames(2);
    EXPECT_EQ(bulletLog->triggers.size(), 2u);
    // The bullet is still inside the zone and does not move; hiding and showing it is what causes
    // the third entry.
    bullet->setActive(false);
    bullet->setActive(true);
    frames(2);
    EXPECT_EQ(bulletLog->triggers.size(), 3u) << "re-made fixtures enter again";
}

// A full-kinematic body that stands still is not queried again while nothing that is not
// dynamic changes; everything that does change must still reach it.
TEST_F(ContactDispatchTest, AStillFullKinematicBodyMeetsWhatMovesOntoItOrAppearsThere) {
    GameObject* probe = scene.createObject("probe");
    auto* body = probe->addComponent<Rigidbody2D>();
    body->setBodyType(BodyType2D::Kinematic);
    body->setUseFullKinematicContacts(true);
    auto* box = probe->addComponent<BoxCollider2D>();
    box->setSize({1, 1});
    box->setIsTrigger(true);
    auto* log = probe->addComponent<ContactLog>();
    frames(2);
    ASSERT_TRUE(log->triggers.empty());

    GameObject* zone = scene.createObject("zone");
    // Placed 0.2 from the probe's centre, so the two unit boxes overlap from the moment the
    // collider exists.
    zone->setPosition({0.2f, 0, 0});
    auto* zoneBox = zone->addComponent<BoxCollider2D>();
    GameObject* rider = scene.createObject("rider");
    rider->setPosition({-8, 0, 0});
    auto* riderBody = rider->addComponent<Rigidbody2D>();
    riderBody->setBodyType(BodyType2D::Kinematic);
    rider->addComponent<CircleCollider2D>()->setRadius(0.2f);
    struct Case {
        const char* what;
        std::function<void()> change;
        size_t triggers; // begins heard by the probe so far
    };
    // The cases build on one another: positions carry over and the counts are running totals, so
    // they cannot be reordered or run alone.
    const Case cases[] = {
        {"a static collider appears on it", [] {}, 1},
        {"it stays", [] {}, 1},
        {"the static one is moved away", [&] { zone->setPosition({5, 0, 0}); }, 1},
        {"and back", [&] { zone->setPosition({0.2f, 0, 0}); }, 2},
        {"it is disabled and enabled", [&] {
             zoneBox->setEnabled(false);
             // A frame has to pass with the collider disabled, so that enabling it counts as a new
             // entry.
             frames(1);
             zoneBox->setEnabled(true);
         }, 3},
        {"a kinematic body moves through it by velocity", [&] { riderBody->setVelocity({8, 0}); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Sixty frames are also what the last case needs: the rider's edge has 7.3 units to cover
        // at 8 per second, about 55 frames.
        frames(60);
        EXPECT_EQ(log->triggers.size(), c.triggers);
    }
}

TEST_F(ContactDispatchTest, BoxTwoDsStepProfileIsMeasuredOnlyWhenAskedFor) {
    // Four rows of five balls, with i / 5 as an integer division giving the row, so that the step
    // has some work to time.
    for (int i = 0; i < 20; ++i) ball("b" + std::to_string(i), {float(i % 5), float(i / 5) * 1.2f});
    ground("ground", -1);
    frames(1);
    EXPECT_EQ(world->b2().GetProfile().step, 0.0f) << "off by default";
    PhysicsWorld::setStepTiming(true);
    frames(1);
    const float timed = world->b2().GetProfile().step;
    // The switch is static and would outlive this test's world, so it is turned off again once the
    // value has been read.
    PhysicsWorld::setStepTiming(false);
    EXPECT_GT(timed, 0.0f);
}
