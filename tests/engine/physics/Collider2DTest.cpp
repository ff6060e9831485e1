/*
 * Checks how colliders turn transforms and point lists into Box2D fixtures, and how overlap and
 * ray queries read them. Several tests move an object and query it without stepping, so the
 * answers must reflect the transform as it is now and not as the last step left it. Fixture
 * counts, and mass computed from area, are used to judge shapes that have to be cut into pieces.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <box2d/box2d.h>

#include "engine/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace zumbrel;
using namespace zumbrel::test;

namespace {

class Collider2DTest : public PhysicsTest {};

// Lists the corners counter-clockwise, starting at (radius, 0).
std::vector<Vec2> regularPolygon(int n, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

} // namespace

TEST_F(Collider2DTest, ShapesFollowTheLossyScaleAndTheOffset) {
    GameObject* parent = scene.createObject("parent");
    parent->setLocalScale({2, 1, 1});
    GameObject* o = scene.createObject("box", parent);
    o->setLocalScale({1, 3, 1});
    o->setPosition({10, 0, 0});
    auto* box = o->addComponent<BoxCollider2D>();
    box->setOffset({0.5f, 0});
    const Bounds2D b = box->bounds();
    // The parent's (2, 1) times the object's own (1, 3) gives a 2 by 3 box.
    EXPECT_NEAR(b.size().x, 2, 1e-4);
    EXPECT_NEAR(b.size().y, 3, 1e-4);
    // The offset of 0.5 is multiplied by the x scale of 2, so the centre lies 1 to the right of x
    // = 10.
    EXPECT_NEAR(b.center().x, 11, 1e-4) << "the offset is scaled too";

    // Rotated a quarter turn, the box lies the other way.
    o->setRotation(90);
    // The scales are multiplied axis by axis and the 2 by 3 box is then turned as a whole.
    // Applying the parent's stretch after the turn would give 6 by 1 instead.
    const Bounds2D turned = box->bounds();
    EXPECT_NEAR(turned.size().x, 3, 1e-3);
    EXPECT_NEAR(turned.size().y, 2, 1e-3);

    auto* circle = o->addComponent<CircleCollider2D>();
    EXPECT_NEAR(circle->bounds().size().x, 3, 1e-3) << "radius 0.5 × the larger scale, 3";
}

TEST_F(Collider2DTest, TouchingIsGeometricAndCoversStaticPairs) {
    // The multiplier bar's cursor and segments have no bodies; they still touch.
    GameObject* cursor = scene.createObject("cursor");
    auto* c = cursor->addComponent<BoxCollider2D>();
    c->setSize({0.2f, 1});
    std::vector<BoxCollider2D*> segments;
    for (int i = 0; i < 3; ++i) {
        GameObject* s = scene.createObject("x" + std::to_string(i + 2));
        s->setPosition({static_cast<float>(i), 0, 0});
        segments.push_back(s->addComponent<BoxCollider2D>());
    }
    // The cursor spans x from -0.1 to 0.1. Segment 0 covers -0.5 to 0.5, and segment 1 starts only
    // at 0.5.
    EXPECT_TRUE(c->isTouching(segments[0]));
    EXPECT_FALSE(c->isTouching(segments[1]));
    EXPECT_TRUE(c->isTouchingAnything());

    cursor->setPosition({2, 0, 0}); // moved by game code, no step in between
    EXPECT_FALSE(c->isTouching(segments[0]));
    EXPECT_TRUE(c->isTouching(segments[2]));
    // Now centred on x = 2, the cursor reaches to 2.1, so 2.05 is inside it and 2.2 is not.
    EXPECT_TRUE(c->overlapPoint({2.05f, 0.4f}));
    EXPECT_FALSE(c->overlapPoint({2.2f, 0}));

    segments[2]->setEnabled(false);
    EXPECT_FALSE(c->isTouching(segments[2])) << "a disabled collider touches nothing";
    cursor->setPosition({5, 0, 0});
    EXPECT_FALSE(c->isTouchingAnything());
    segments[2]->setEnabled(true);
    EXPECT_EQ(segments[2]->fixtures().size(), 1u);
}

TEST_F(Collider2DTest, LongAndConcavePolygonsAreSplitIntoBox2DPieces) {
    LogCapture log;
    GameObject* o = scene.createObject("gear");
    // With automatic mass the body's mass equals the covered area in these checks, so overlapping
    // or missing pieces would show up as a wrong mass.
    o->addComponent<Rigidbody2D>()->setUseAutoMass(true);
    auto* poly = o->addComponent<PolygonCollider2D>();
    poly->setPoints(regularPolygon(20, 1));
    // Each cut adds two vertices, so k pieces hold 20 + 2(k - 1) in total; at 8 per piece that
    // needs k of at least 3.
    EXPECT_GE(poly->fixtures().size(), 3u) << "20 vertices need three pieces of at most 8";
    // Area of a regular n-gon with radius 1: n / 2 × sin(2π / n), here about 3.09.
    const float area20 = 0.5f * 20 * std::sin(2 * kPi / 20);
    EXPECT_NEAR(o->getComponent<Rigidbody2D>()->mass(), area20, 1e-3) << "the pieces cover the outline once";

    // An L: the notch is outside.
    poly->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // The lower bar of 2 × 1 plus the upper arm of 1 × 1.
    EXPECT_NEAR(o->getComponent<Rigidbody2D>()->mass(), 3, 1e-3);
    EXPECT_TRUE(poly->overlapPoint({0.5f, 1.5f}));
    EXPECT_FALSE(poly->overlapPoint({1.5f, 1.5f}));

    // Clockwise input works the same.
    poly->setPoints({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(poly->fixtures().size(), 1u);
    // The capture has been open since the test began, so this covers the 20-gon and the L as well.
    EXPECT_FALSE(log.contains("degenerate"));

    // Points on a line make no shape, and say so rather than bring Box2D down.
    poly->setPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(poly->fixtures().empty());
    EXPECT_TRUE(log.contains("degenerate"));
    // So does an object scaled to nothing.
    o->setLocalScale({0, 0, 1});
    auto* box = o->addComponent<BoxCollider2D>();
    EXPECT_TRUE(box->fixtures().empty());
}

TEST_F(Collider2DTest, AnEdgeChainIsSolidFromBothSides) {
    GameObject* line = scene.createObject("floor");
    auto* edge = line->addComponent<EdgeCollider2D>();
    edge->setPoints({{-5, 0}, {0, 0}, {5, 0}});
    // Three points make two segments, with one fixture for each.
    EXPECT_EQ(edge->fixtures().size(), 2u);
    GameObject* above = ball("above", {-2, 2});
    GameObject* below = ball("below", {3, -3});
    rb(below)->setGravityScale(-1); // falls upwards
    frames(120);
    // Each ball has radius 0.5, so its centre rests half a unit from the line, on the side it came
    // from.
    EXPECT_NEAR(above->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(below->position().y, -0.5f, 0.02f);
}

TEST_F(Collider2DTest, WorldQueriesFindCollidersWhereTheyAreNow) {
    GameObject* near = scene.createObject("near");
    near->setPosition({3, 0, 0});
    auto* nearBox = near->addComponent<BoxCollider2D>();
    GameObject* far = scene.createObject("far");
    far->setPosition({6, 0, 0});
    far->addComponent<BoxCollider2D>();
    GameObject* zone = scene.createObject("zone");
    zone->setPosition({0, 3, 0});
    auto* zoneCircle = zone->addComponent<CircleCollider2D>();
    zoneCircle->setIsTrigger(true);

    const RaycastHit2D hit = world->raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, nearBox);
    // The box at x = 3 is one unit wide, so its left face is at 2.5. A ray limited to length 2
    // stops short of it.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_FALSE(world->raycast({0, 0}, {1, 0}, 2));

    EXPECT_EQ(world->overlapPoint({0, 3}), std::vector<Collider2D*>{zoneCircle});
    EXPECT_TRUE(world->overlapPoint({0, 3}, false).empty()) << "triggers left out when asked";
    // The circle spans x from 3.3 to 5.7 and so reaches both the near box, ending at 3.5, and the
    // far one, starting at 5.5.
    EXPECT_EQ(world->overlapCircle({4.5f, 0}, 1.2f).size(), 2u);

    near->setPosition({0, -3, 0}); // no step since
    EXPECT_EQ(world->overlapPoint({0, -3}), std::vector<Collider2D*>{nearBox});
    // With the near box gone from the ray's path, the far one becomes the first hit.
    EXPECT_EQ(world->raycast({0, 0}, {1, 0}).collider->gameObject(), far);
}
