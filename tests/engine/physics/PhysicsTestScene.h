#pragma once
// A scene with a PhysicsWorld and small builders for the physics tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FrameRunner.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace zumbrel::test {

// Records every contact callback its object receives. (The pointers in a Collision2D are good
// until the end of the frame, like the objects they point at; `others` keeps the names.)
struct ContactLog : Behaviour<ContactLog> {
    std::vector<Collision2D> collisions;
    std::vector<std::string> others;
    std::vector<Collider2D*> triggers;
    int callsWhileGone = 0; // callbacks that reached this object after it was destroyed
    void onCollisionEnter2D(const Collision2D& c) override {
        note();
        collisions.push_back(c);
        others.push_back(c.gameObject->name());
    }
    void onTriggerEnter2D(Collider2D* other) override {
        note();
        triggers.push_back(other);
    }
    void note() {
        if (gameObject()->destroyPending() || gameObject()->destroyed()) ++callsWhileGone;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Time::reset();
        world = scene.addSystem(std::make_shared<PhysicsWorld>());
    }
    ~PhysicsTest() override { Time::reset(); }

    GameObject* ball(const std::string& name, Vec2 at, float radius = 0.5f) {
        GameObject* o = scene.createObject(name);
        o->setPosition({at.x, at.y, 0});
        o->addComponent<Rigidbody2D>();
        o->addComponent<CircleCollider2D>()->setRadius(radius);
        return o;
    }
    // A static box with its top at y = top.
    GameObject* ground(const std::string& name, float top, float width = 20) {
        GameObject* o = scene.createObject(name);
        o->setPosition({0, top - 0.5f, 0});
        o->addComponent<BoxCollider2D>()->setSize({width, 1});
        return o;
    }
    static Rigidbody2D* rb(GameObject* o) { return o->getComponent<Rigidbody2D>(); }
    void frames(int n) { runner.step(n); }

    Scene scene;
    PhysicsWorld* world = nullptr;
    FrameRunner runner{scene};
};

} // namespace zumbrel::test
