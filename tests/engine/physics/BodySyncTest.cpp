#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>

#include "engine/physics/PhysicsTestScene.h"

using namespace zumbrel;
using namespace zumbrel::test;

// Bodies follow their objects only when the object (or a parent) moved: each object's world
// stamp says so. What moves must still arrive, however it moved.

namespace {
class BodySyncTest : public PhysicsTest {};
} // namespace

TEST_F(BodySyncTest, ABodyFollowsItsObjectHoweverTheObjectMoved) {
    GameObject* holder = scene.createObject("holder");
    GameObject* kin = scene.createObject("kin", holder);
    kin->addComponent<Rigidbody2D>()->setBodyType(BodyType2D::Kinematic);
    kin->addComponent<CircleCollider2D>()->setRadius(0.3f);
    GameObject* wall = scene.createObject("wall", holder);
    wall->addComponent<BoxCollider2D>()->setSize({1, 1}); // its own static body
    frames(2);
    auto bodyAt = [](GameObject* o) -> b2Vec2 {
        if (auto* r = o->getComponent<Rigidbody2D>()) return r->body()->GetPosition();
        return o->getComponent<BoxCollider2D>()->body()->GetPosition();
    };
    struct Case {
        const char* what;
        std::function<void()> move;
    };
    const Case cases[] = {
        {"its parent moves", [&] { holder->setPosition({3, 1, 0}); }},
        {"its parent turns", [&] { holder->setRotation(90); }},
        {"it moves itself", [&] {
             kin->setLocalPosition({1, 0, 0});
             wall->setLocalPosition({0, 2, 0});
         }},
        {"it moves while hidden and is shown again", [&] {
             kin->setActive(false);
             wall->setActive(false);
             frames(1);
             kin->setPosition({-7, -7, 0});
             wall->setPosition({7, 7, 0});
             kin->setActive(true);
             wall->setActive(true);
         }},
        {"its parent moves twice before a step", [&] {
             holder->setPosition({0, 0, 0});
             holder->setPosition({1, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.move();
        frames(1);
        for (GameObject* o : {kin, wall}) {
            const Vec3 p = o->position();
            EXPECT_NEAR(bodyAt(o).x, p.x, 1e-4) << o->name();
            EXPECT_NEAR(bodyAt(o).y, p.y, 1e-4) << o->name();
        }
    }
}

// A full-kinematic probe finds its pairs again only when something that is not dynamic changed
// (a version counts each change); a body shown again where something waits is such a change.
TEST_F(BodySyncTest, AReEnabledFullKinematicBodyMeetsWhatIsWhereItNowIs) {
    GameObject* zone = scene.createObject("zone");
    zone->setPosition({5, 0, 0});
    auto* zoneBox = zone->addComponent<BoxCollider2D>();
    zoneBox->setSize({1, 1});
    zoneBox->setIsTrigger(true);
    GameObject* probe = scene.createObject("probe");
    auto* body = probe->addComponent<Rigidbody2D>();
    body->setBodyType(BodyType2D::Kinematic);
    body->setUseFullKinematicContacts(true);
    probe->addComponent<CircleCollider2D>()->setRadius(0.2f);
    auto* log = probe->addComponent<ContactLog>();
    frames(3);
    ASSERT_TRUE(log->triggers.empty());

    probe->setActive(false);
    frames(3);
    probe->setPosition({5, 0, 0});
    frames(2);
    EXPECT_TRUE(log->triggers.empty()) << "hidden: no contacts";
    probe->setActive(true);
    EXPECT_NEAR(body->body()->GetPosition().x, 5, 1e-5) << "the body follows as it is shown";
    frames(3);
    EXPECT_EQ(log->triggers.size(), 1u) << "shown on the zone: it enters";
    frames(30);
    EXPECT_EQ(log->triggers.size(), 1u) << "staying: no second begin";

    // A disabled-then-enabled body component, moved in between, alike.
    body->setEnabled(false);
    probe->setPosition({0, 0, 0});
    frames(3);
    body->setEnabled(true);
    frames(3);
    probe->setPosition({5, 0.1f, 0});
    frames(3);
    EXPECT_EQ(log->triggers.size(), 2u) << "left and came back";
}

// Bodies of removed components go back to a pool and are handed to the next body made: a body
// from the pool must start as a new one would, with nothing of the one before.
TEST_F(BodySyncTest, APooledBulletBodyStartsClean) {
    GameObject* wall = ground("wall", 0);
    (void)wall;
    GameObject* tmpl = scene.createTemplate("bullet");
    auto* tb = tmpl->addComponent<Rigidbody2D>();
    tb->setGravityScale(0);
    tb->setContinuousCollision(true);
    tb->setMass(0.1f);
    tmpl->addComponent<CircleCollider2D>()->setRadius(0.14f);
    tmpl->addComponent<ContactLog>();

    // The first: fast, spinning, pushed, resting on the wall and touching it, then destroyed.
    GameObject* first = GameObject::instantiate(tmpl, {0, 0.13f, 0}, 0);
    Rigidbody2D* fb = rb(first);
    fb->setVelocity({7, -3});
    fb->setAngularVelocity(400);
    frames(3);
    ASSERT_EQ(first->getComponent<ContactLog>()->collisions.size(), 1u);
    fb->addForce({900, 900});
    fb->setBodyType(BodyType2D::Kinematic);
    const b2Body* used = fb->body();
    const int bodies = world->bodyCount();
    GameObject::destroy(first);
    frames(1);
    EXPECT_EQ(world->bodyCount(), bodies - 1);
    ASSERT_EQ(world->pooledBodies(), 1u);

    // The next one gets that body, and nothing else of the first.
    const int64_t reused = world->bodiesReused();
    GameObject* second = GameObject::instantiate(tmpl, {-4, 0.13f, 0}, 30);
    Rigidbody2D* sb = rb(second);
    EXPECT_EQ(world->bodiesReused(), reused + 1);
    EXPECT_EQ(sb->body(), used) << "the pooled body was handed on";
    b2Body* body = sb->body();
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_TRUE(body->IsBullet());
    EXPECT_NEAR(body->GetPosition().x, -4, 1e-6);
    EXPECT_NEAR(body->GetAngle() * kRadToDeg, 30, 1e-3);
    EXPECT_EQ(body->GetLinearVelocity().Length(), 0.0f);
    EXPECT_EQ(body->GetAngularVelocity(), 0.0f);
    EXPECT_NEAR(body->GetMass(), 0.1f, 1e-6);
    EXPECT_EQ(reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer), sb);
    int fixtures = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    EXPECT_EQ(fixtures, 1) << "only its own collider";
    frames(3);
    EXPECT_NEAR(sb->velocity().length(), 0, 1e-5) << "no force of the first one's";
    EXPECT_EQ(second->getComponent<ContactLog>()->collisions.size(), 1u) << "it meets the wall as a new body";
    EXPECT_EQ(world->bodyCount(), bodies);
}
