/*
 * Builds small scenes of balls, boxes and floors, advances them with frames() and checks the poses
 * and velocities that come out. A frame is not a physics step: with a short fixedDeltaTime one
 * frame runs several steps, so a test that depends on their number reads world->stepCount().
 * Values are set through GameObject and Rigidbody2D, then compared there or on the b2Body behind
 * them, which shows that both sides agree. The last test steps a plain b2World beside the engine's
 * and compares the two.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsTestScene.h"

using namespace zumbrel;
using namespace zumbrel::test;

namespace {

class Rigidbody2DTest : public PhysicsTest {};

} // namespace

TEST_F(Rigidbody2DTest, AForceForOneStepChangesTheVelocityByForceTimesStepOverMass) {
    // A step of a millisecond makes one frame run several steps, so a force applied on more than
    // the first would show up as a multiple of the expected velocity.
    Time::fixedDeltaTime = 0.001f;
    GameObject* o = ball("player", {0, 0});
    Rigidbody2D* body = rb(o);
    // Without gravity the force is the only thing that changes the velocity.
    body->setGravityScale(0);
    body->setAngularDrag(0);
    body->setMass(2);
    EXPECT_FLOAT_EQ(body->mass(), 2) << "an explicit mass overrides the collider's density";

    const Vec2 force(12000, -3000);
    body->addForce(force); // as game code would in update: it acts over the next step only
    frames(1);
    ASSERT_GT(world->stepCount(), 1) << "several steps ran; only the first carried the force";
    // 12000 × 0.001 / 2 = 6 to the right and -3000 × 0.001 / 2 = -1.5 downwards.
    EXPECT_FLOAT_EQ(body->velocity().x, force.x * 0.001f / 2);
    EXPECT_FLOAT_EQ(body->velocity().y, force.y * 0.001f / 2);

    frames(3);
    EXPECT_FLOAT_EQ(body->velocity().x, 6.0f) << "the force is used up by the step";
    // Forces added before one step add up.
    body->addForce({1000, 0});
    body->addForce({1000, 0});
    frames(1);
    // The two pushes of 1000 add 2000 × 0.001 / 2 = 1, so the velocity goes from 6 to 7.
    EXPECT_FLOAT_EQ(body->velocity().x, 6.0f + 2000 * 0.001f / 2);
}

TEST_F(Rigidbody2DTest, SettingTheObjectsPoseTeleportsTheBody) {
    GameObject* o = ball("b", {0, 0});
    rb(o)->setGravityScale(0);
    frames(1);
    // The pose is set on the object, not on the body; the next frame has to carry it over to
    // Box2D.
    o->setPosition({5, 7, 3});
    o->setRotation(30);
    frames(1);
    const b2Body* body = rb(o)->body();
    EXPECT_NEAR(body->GetPosition().x, 5, 1e-5);
    EXPECT_NEAR(body->GetPosition().y, 7, 1e-5);
    // Box2D keeps angles in radians, while setRotation takes degrees.
    EXPECT_NEAR(body->GetAngle() * kRadToDeg, 30, 1e-3);
    EXPECT_NEAR(o->position().x, 5, 1e-5);
    EXPECT_FLOAT_EQ(o->position().z, 3) << "z is the draw layer and stays";

    // A body asleep on the floor wakes when it is moved up, and falls again.
    GameObject* resting = ball("r", {10, 0.5f});
    ground("floor", 0, 40);
    // The ball starts in contact with the floor, and two seconds are ample for Box2D, which puts a
    // body to sleep after half a second of stillness.
    frames(120);
    // An assertion, because with a ball still awake the rest would prove nothing about waking.
    ASSERT_FALSE(rb(resting)->isAwake());
    resting->setPosition({10, 5, 0});
    frames(30);
    EXPECT_LT(resting->position().y, 4.9f);
}

TEST_F(Rigidbody2DTest, MovingAStaticColliderMovesWhatBallsLandOn) {
    GameObject* floor = ground("floor", 0);
    GameObject* b = ball("b", {0, 3});
    floor->setPosition({0, -5.5f, 0}); // its top now at y = -5
    frames(120);
    // The ball has a radius of 0.5, so it rests at -5 + 0.5 = -4.5. Had the collider stayed
    // behind, the ball would have stopped at 0.5.
    EXPECT_NEAR(b->position().y, -4.5f, 0.05f);
}

TEST_F(Rigidbody2DTest, BodyTypesSwitchAtRunTime) {
    GameObject* o = ball("b", {0, 10});
    Rigidbody2D* body = rb(o);
    body->setBodyType(BodyType2D::Kinematic);
    frames(30);
    EXPECT_FLOAT_EQ(o->position().y, 10) << "gravity does not move a kinematic body";
    body->setVelocity({2, 0});
    frames(30);
    // Thirty frames are half a second, so a speed of 2 covers 1 unit.
    EXPECT_NEAR(o->position().x, 1, 1e-3) << "a kinematic body moves at its velocity";

    body->setBodyType(BodyType2D::Dynamic);
    frames(30);
    // Half a second of gravity gives about -4.9 and a drop of about 1.2 units, which the two
    // limits leave some room for.
    EXPECT_LT(body->velocity().y, -4) << "dynamic again: it falls";
    EXPECT_LT(o->position().y, 9);

    body->setBodyType(BodyType2D::Static);
    // The body is falling when it turns static, so both the pose and the leftover velocity have to
    // stop at once.
    const Vec3 at = o->position();
    frames(30);
    EXPECT_EQ(o->position(), at);
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
}

TEST_F(Rigidbody2DTest, FrozenRotationAndPositionHoldAgainstContacts) {
    ground("floor", 0);
    // A box landing on one corner would tip over.
    GameObject* box = scene.createObject("box");
    box->setPosition({0, 2, 0});
    // The tilt makes the box land on a corner; an unturned box would lie flat even without the
    // freeze.
    box->setRotation(30);
    box->addComponent<Rigidbody2D>()->setFreezeRotation(true);
    box->addComponent<BoxCollider2D>();
    // A ball pushed sideways with x frozen only falls.
    GameObject* b = ball("b", {5, 3});
    rb(b)->setFreezePositionX(true);
    // The velocity is set after x is frozen, so the freeze has to cancel it and not merely resist
    // contacts.
    rb(b)->setVelocity({4, 0});
    frames(90);
    EXPECT_NEAR(box->rotation(), 30, 1e-3);
    EXPECT_FLOAT_EQ(b->position().x, 5);
    EXPECT_NEAR(b->position().y, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(rb(b)->velocity().x, 0);

    rb(b)->setFreezePositionX(false);
    // The velocity is given again because the frozen axis had brought it to 0.
    rb(b)->setVelocity({4, 0});
    frames(10);
    EXPECT_GT(b->position().x, 5.2f);
}

TEST_F(Rigidbody2DTest, MovePositionReachesTheTargetAndKeepsTheVelocity) {
    GameObject* o = ball("k", {0, 0});
    rb(o)->setBodyType(BodyType2D::Kinematic);
    frames(1);
    rb(o)->movePosition({0.5f, 0.25f});
    frames(3); // the move is made by the first step that runs; later ones keep it there
    EXPECT_NEAR(o->position().x, 0.5f, 1e-4);
    EXPECT_NEAR(o->position().y, 0.25f, 1e-4);
    // A velocity left over from the move would also carry the body past the target in the later
    // steps.
    EXPECT_EQ(rb(o)->velocity(), Vec2(0, 0));
}

TEST_F(Rigidbody2DTest, ABodyAddedAtRunTimeTakesTheCollidersAlreadyThere) {
    ground("floor", 0);
    GameObject* piece = scene.createObject("breakablegun");
    piece->setPosition({0, 3, 0});
    auto* box = piece->addComponent<BoxCollider2D>();
    frames(10);
    EXPECT_FLOAT_EQ(piece->position().y, 3) << "a collider without a body is static";
    ASSERT_NE(box->body(), nullptr);
    EXPECT_EQ(box->body()->GetType(), b2_staticBody);
    // Counted while the piece still has its static body; the new body replaces that one, so the
    // number must not change.
    const int bodies = world->bodyCount();

    auto* body = piece->addComponent<Rigidbody2D>();
    EXPECT_EQ(box->body(), body->body()) << "the collider moved onto the new body";
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_EQ(world->bodyCount(), bodies) << "the static body it had is gone";
    // A collider added later to a child rides on the same body.
    GameObject* part = scene.createObject("part", piece);
    part->setLocalPosition({1, 0, 0});
    auto* partBox = part->addComponent<BoxCollider2D>();
    EXPECT_EQ(partBox->body(), body->body());
    frames(120);
    EXPECT_NEAR(piece->position().y, 0.5f, 0.05f) << "it fell onto the floor";
    // The offset stays 1 in x only while the two boxes lie flat and move as one rigid piece.
    EXPECT_NEAR(part->position().x - piece->position().x, 1, 1e-3);

    // Without the body the colliders are static again, where the object is.
    GameObject::destroy(body);
    frames(1);
    ASSERT_NE(box->body(), nullptr);
    EXPECT_EQ(box->body()->GetType(), b2_staticBody);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // The new static body belongs where the piece came to rest, not at y = 3 where it began.
    EXPECT_NEAR(box->body()->GetPosition().y, piece->position().y, 1e-5);
}

TEST_F(Rigidbody2DTest, InstantiatedTemplatesGetBodiesOfTheirOwn) {
    GameObject* tmpl = scene.createTemplate("enemy");
    auto* tb = tmpl->addComponent<Rigidbody2D>();
    tb->setGravityScale(0.5f);
    tmpl->addComponent<CircleCollider2D>()->setRadius(0.25f);
    GameObject* gun = scene.createObject("gun", tmpl);
    gun->setLocalPosition({0, 0.5f, 0});
    gun->addComponent<BoxCollider2D>()->setSize({0.2f, 0.4f});
    EXPECT_EQ(world->bodyCount(), 0) << "templates stay out of the world";

    GameObject* a = GameObject::instantiate(tmpl, {-3, 5, 0}, 0);
    GameObject* b = GameObject::instantiate(tmpl, {3, 5, 0}, 0);
    EXPECT_EQ(world->bodyCount(), 2);
    EXPECT_EQ(tb->body(), nullptr);
    Rigidbody2D* ra = rb(a);
    Rigidbody2D* rbb = rb(b);
    ASSERT_NE(ra->body(), nullptr);
    EXPECT_NE(ra->body(), rbb->body());
    EXPECT_FLOAT_EQ(ra->gravityScale(), 0.5f);
    EXPECT_EQ(ra->body()->GetGravityScale(), 0.5f);
    auto* gunBox = a->find("gun")->getComponent<BoxCollider2D>();
    EXPECT_EQ(gunBox->body(), ra->body()) << "the clone's child collider rides on the clone's body";
    ASSERT_EQ(gunBox->fixtures().size(), 1u);
    // The fixture's user data must point at the clone's own collider; a pointer copied from the
    // template would lead from a contact to the wrong object.
    EXPECT_EQ(reinterpret_cast<Collider2D*>(gunBox->fixtures()[0]->GetUserData().pointer), gunBox);

    // At half gravity a rises by about 2 - 0.6 = 1.4 units in half a second, while b, left alone,
    // drops by about 0.6.
    ra->setVelocity({0, 4});
    frames(30);
    EXPECT_GT(a->position().y, 5) << "each clone moves on its own";
    EXPECT_LT(b->position().y, 5);
    GameObject::destroy(a);
    frames(30);
    EXPECT_EQ(world->bodyCount(), 1);
    EXPECT_LT(b->position().y, 4);
}

// The engine adds bookkeeping around b2World::Step; none of it may nudge the bodies. With the
// same bodies created in the same order, the poses match a bare Box2D world bit for bit.
TEST_F(Rigidbody2DTest, SteppingMatchesBareBox2DExactly) {
    // Short steps put many of them into the 60 frames, so even a tiny nudge per step has time to
    // add up.
    Time::fixedDeltaTime = 0.001f;
    b2World bare(b2Vec2(0, -9.81f));
    // Damping, friction and density have to equal what the engine gives its own bodies, or the two
    // worlds drift apart for reasons that have nothing to do with stepping.
    auto bareBox = [&](b2BodyType type, b2Vec2 at, float hx, float hy) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        def.angularDamping = 0.05f;
        b2Body* body = bare.CreateBody(&def);
        b2PolygonShape s;
        const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}; // as BoxCollider2D makes them
        s.Set(corners, 4);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.friction = 0.4f;
        fd.density = 1;
        body->CreateFixture(&fd);
        return body;
    };
    ground("floor", 0);
    // The floor comes first in both worlds because creation order affects the order in which Box2D
    // solves contacts.
    bareBox(b2_staticBody, {0, -0.5f}, 10, 0.5f);
    std::vector<GameObject*> objects;
    std::vector<b2Body*> bodies;
    for (int i = 0; i < 10; ++i) {
        // Boxes one unit high start 1.1 apart and shifted by 0, 0.3 or 0.6, so they fall onto each
        // other off centre and tumble. Both worlds take their start from this one value, so not
        // even rounding differs.
        const b2Vec2 at(0.3f * static_cast<float>(i % 3), 1 + 1.1f * static_cast<float>(i));
        GameObject* o = scene.createObject("box" + std::to_string(i));
        o->setPosition({at.x, at.y, 0});
        o->addComponent<Rigidbody2D>()->setUseAutoMass(true);
        o->addComponent<BoxCollider2D>();
        objects.push_back(o);
        bodies.push_back(bareBox(b2_dynamicBody, at, 0.5f, 0.5f));
    }
    frames(60);
    // The bare world catches up by the number of steps the engine really ran, with the same step
    // length and iteration counts.
    for (int64_t i = 0; i < world->stepCount(); ++i) bare.Step(0.001f, 8, 3);
    for (size_t i = 0; i < objects.size(); ++i) {
        // Compared exactly; only the rotation below gets a float tolerance, as it is converted to
        // degrees.
        EXPECT_EQ(objects[i]->position().x, bodies[i]->GetPosition().x) << i;
        EXPECT_EQ(objects[i]->position().y, bodies[i]->GetPosition().y) << i;
        EXPECT_FLOAT_EQ(objects[i]->rotation(), bodies[i]->GetAngle() * kRadToDeg) << i;
    }
}
