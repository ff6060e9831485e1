/*
 * These tests compare the world pose each object keeps with one recomputed from the local values
 * along its parent chain. Changes are made at different levels, by moving, turning, scaling and
 * changing parents, and the poses are checked after each. Further tests cover the stamp that tells
 * when a world pose may have changed, and clones placed straight under a transformed parent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Scene.h"

using namespace zumbrel;

namespace {

// The world pose worked out from scratch, the long way up the chain: what the kept pose must
// always equal.
struct Pose {
    Vec3 position;
    float rotation = 0;
    Vec3 scale;
};

// Takes a point in o's own space to world space by applying o's transform, then its parent's, and
// so on up to the root.
Vec3 throughChain(const GameObject* o, Vec3 local) {
    for (; o; o = o->parent()) {
        const Vec3 s = o->localScale();
        // Scale comes before rotation, and the order matters: under an uneven scale such as (2,
        // 0.5), swapping them gives another point.
        const Vec2 turned = Vec2(local.x * s.x, local.y * s.y).rotated(o->localRotation());
        const Vec3 p = o->localPosition();
        // Depth is simply added up the chain; neither scale nor rotation touches z.
        local = {p.x + turned.x, p.y + turned.y, p.z + local.z};
    }
    return local;
}

Pose reference(const GameObject* o) {
    Pose p;
    // A local position is expressed in the parent's space, so the walk starts at the parent.
    // Starting at o would apply its own rotation and scale to its own position.
    p.position = o->parent() ? throughChain(o->parent(), o->localPosition()) : o->localPosition();
    p.scale = Vec3::one();
    for (const GameObject* a = o; a; a = a->parent()) {
        // Angles are summed without wrapping, so rotation() is expected to return the plain sum as
        // well.
        p.rotation += a->localRotation();
        const Vec3 s = a->localScale();
        // Scales multiply axis by axis and ignore rotation, so under a turned, unevenly scaled
        // parent this is an approximation of the true shape.
        p.scale = {p.scale.x * s.x, p.scale.y * s.y, p.scale.z * s.z};
    }
    return p;
}

void expectPose(const GameObject* o, const char* when) {
    const Pose want = reference(o);
    SCOPED_TRACE(std::string(when) + ": " + o->name());
    EXPECT_NEAR(o->position().x, want.position.x, 1e-4);
    EXPECT_NEAR(o->position().y, want.position.y, 1e-4);
    EXPECT_NEAR(o->position().z, want.position.z, 1e-4);
    EXPECT_NEAR(o->rotation(), want.rotation, 1e-3);
    EXPECT_NEAR(o->lossyScale().x, want.scale.x, 1e-5);
    EXPECT_NEAR(o->lossyScale().y, want.scale.y, 1e-5);
    // The coordinates differ in size and sign, so a swapped axis or a lost sign cannot cancel out.
    const Vec3 local{0.7f, -1.3f, 0.5f};
    const Vec3 got = o->transformPoint(local);
    const Vec3 expect = throughChain(o, local);
    EXPECT_NEAR(got.x, expect.x, 1e-4);
    EXPECT_NEAR(got.y, expect.y, 1e-4);
    // And back.
    const Vec3 back = o->inverseTransformPoint(got);
    // The tolerance is wider on the way back because undoing a scale below 1 enlarges rounding
    // errors.
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);
}

} // namespace

// Every change anywhere up the chain reaches the kept world pose of everything below it, read
// before and after the change (so a stale kept pose would show).
TEST(WorldTransformTest, AChangeUpTheChainMovesEveryDescendantsKeptWorldPose) {
    Scene scene("t");
    GameObject* root = scene.createObject("root");
    GameObject* mid = scene.createObject("mid", root);
    GameObject* leaf = scene.createObject("leaf", mid);
    GameObject* other = scene.createObject("other");
    root->setLocalPosition({1, 2, 3});
    mid->setLocalPosition({0.5f, -1, 1});
    leaf->setLocalPosition({2, 0, -1});
    const GameObject* all[] = {root, mid, leaf, other};
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases build on each other in one scene, so later changes act on a chain that is already
    // turned and unevenly scaled. Their order is part of the test.
    const Case cases[] = {
        {"at the start", [] {}},
        {"the root moves", [&] { root->setPosition({-4, 7, 3}); }},
        {"the root turns", [&] { root->setRotation(30); }},
        {"the root is scaled unevenly", [&] { root->setLocalScale({2, 0.5f, 1}); }},
        {"the middle turns", [&] { mid->setLocalRotation(-75); }},
        {"the middle moves in the world", [&] { mid->setPosition({3, 3, 0}); }},
        {"the middle is scaled", [&] { mid->setLocalScale({1.5f, 1.5f, 1}); }},
        {"the leaf is placed in the world", [&] { leaf->setPosition({10, -2, 0}); }},
        {"the leaf is turned in the world", [&] { leaf->setRotation(12); }},
        {"the root moves again", [&] { root->translate({1, 1, 0}); }},
        {"the middle goes under another parent, keeping its world pose", [&] { mid->setParent(other); }},
        {"the new parent moves", [&] { other->setPosition({-3, 5, 0}); }},
        {"the old parent moves (nothing below it now)", [&] { root->setPosition({0, 0, 0}); }},
        {"the middle goes to the top, keeping its local pose", [&] { mid->setParent(nullptr, false); }},
        {"and back under the root", [&] { mid->setParent(root, false); }},
        {"the root turns again", [&] { root->setLocalRotation(200); }},
    };
    for (const Case& c : cases) {
        // Without this read a pose might simply be computed for the first time after the change,
        // and a missed invalidation would go unnoticed.
        for (const GameObject* o : all) (void)o->position(); // read before: kept poses are fresh
        c.change();
        for (const GameObject* o : all) expectPose(o, c.what);
    }
    // setParent keeping the world pose really kept it.
    const Vec3 before = leaf->position();
    // The table compares poses with the current local values, which would also agree if the object
    // had jumped. Comparing with a position copied beforehand shows that it stayed in place.
    leaf->setParent(other);
    EXPECT_NEAR(leaf->position().x, before.x, 1e-4);
    EXPECT_NEAR(leaf->position().y, before.y, 1e-4);
}

TEST(WorldTransformTest, TheWorldStampChangesExactlyWhenThePoseMayHaveChanged) {
    Scene scene("t");
    GameObject* parent = scene.createObject("p");
    GameObject* child = scene.createObject("c", parent);
    (void)child->position();
    const uint64_t s0 = child->worldStamp();
    (void)child->position();
    (void)parent->position();
    EXPECT_EQ(child->worldStamp(), s0) << "reading changes nothing";
    parent->setPosition({1, 0, 0});
    // The stamp is read before the child's position, so it has to change with the parent's move
    // and not wait for the pose to be recomputed.
    const uint64_t s1 = child->worldStamp();
    EXPECT_NE(s1, s0) << "a parent's move is the child's";
    // The child is already out of date here, and the second move must still reach it: its local
    // position is zero, so x has to be 2, not 1.
    parent->setPosition({2, 0, 0}); // again before anyone read the child
    EXPECT_NEAR(child->position().x, 2, 1e-6);
    EXPECT_NE(child->worldStamp(), s0);
    const uint64_t s2 = child->worldStamp();
    // The child sits at the parent's origin, so scaling leaves its position alone, but its world
    // scale changes and the stamp has to follow.
    parent->setLocalScale({2, 2, 1});
    EXPECT_NE(child->worldStamp(), s2);
}

TEST(WorldTransformTest, AClonePlacedUnderAParentHasItsWorldPoseAtOnce) {
    Scene scene("t");
    GameObject* tmpl = scene.createTemplate("tmpl");
    GameObject* part = scene.createObject("part", tmpl);
    part->setLocalPosition({1, 0, 0});
    GameObject* parent = scene.createObject("parent");
    parent->setPosition({5, 5, 0});
    parent->setRotation(90);
    parent->setLocalScale({2, 2, 1});
    // The position and angle are world values, so the copy's local ones must undo the parent's
    // offset, turn and scale. For a world scale of 1 under a parent scaled by 2, its local scale
    // becomes 0.5.
    GameObject* copy = GameObject::instantiate(tmpl, {3, 4, 0}, 10, parent);
    EXPECT_NEAR(copy->position().x, 3, 1e-4);
    EXPECT_NEAR(copy->position().y, 4, 1e-4);
    EXPECT_NEAR(copy->rotation(), 10, 1e-3);
    EXPECT_NEAR(copy->lossyScale().x, 1, 1e-5) << "a clone keeps its template's own scale";
    expectPose(copy, "cloned");
    // The part was never placed directly; its pose has to come through the copy and the new
    // parent.
    expectPose(copy->find("part"), "cloned");
    parent->setPosition({0, 0, 0});
    expectPose(copy->find("part"), "after the parent moved");
}
