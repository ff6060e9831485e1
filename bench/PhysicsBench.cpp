// What the engine's physics costs on top of Box2D: 200 dynamic bodies (circles and boxes) fall
// into a box of static walls and pile up, stepped at fixedDeltaTime 0.001 (the slow-motion
// launch step, 16–17 fixed steps per 60 Hz frame). The same world is built once as a scene
// (objects, Rigidbody2D, colliders, Scene::frame) and once in bare Box2D, the bodies created in
// the same order with the same shapes; the bare world takes as many steps as the scene did.
//
// One iteration simulates the first two seconds of the fall (120 frames) in both, alternating
// which goes first. Counters: engine and bare milliseconds per frame, their ratio, and how far
// apart the two worlds ended up (0 when the engine's bookkeeping nudges nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace zumbrel;

namespace {

constexpr int kBodies = 200;
constexpr int kFrames = 120;
constexpr float kStep = 0.001f;

struct Piece {
    bool circle;
    b2Vec2 at;
};

struct Wall {
    b2Vec2 at;
    b2Vec2 size;
};

const std::vector<Wall> kWalls = {{{0, -0.5f}, {20, 1}}, {{-9.5f, 10}, {1, 20}}, {{9.5f, 10}, {1, 20}}};

std::vector<Piece> pieces() {
    std::vector<Piece> out;
    for (int i = 0; i < kBodies; ++i) {
        const int col = i % 20, row = i / 20;
        const float jitter = 0.05f * static_cast<float>((i * 7) % 5); // keeps the columns from stacking exactly
        out.push_back({(i % 2) == 0, {-8.0f + 0.84f * static_cast<float>(col) + jitter, 1.0f + 0.9f * static_cast<float>(row)}});
    }
    return out;
}

// The box outline as BoxCollider2D hands it to Box2D.
b2PolygonShape boxShape(b2Vec2 size) {
    const float hx = 0.5f * size.x, hy = 0.5f * size.y;
    const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2PolygonShape s;
    s.Set(corners, 4);
    return s;
}

struct EngineWorld {
    Scene scene{"physics-bench"};
    PhysicsWorld* world = nullptr;
    std::vector<GameObject*> bodies;
    double now = 0;

    EngineWorld() {
        world = scene.addSystem(std::make_shared<PhysicsWorld>());
        for (size_t i = 0; i < kWalls.size(); ++i) {
            GameObject* w = scene.createObject("wall" + std::to_string(i));
            w->setPosition({kWalls[i].at.x, kWalls[i].at.y, 0});
            w->addComponent<BoxCollider2D>()->setSize({kWalls[i].size.x, kWalls[i].size.y});
        }
        for (const Piece& p : pieces()) {
            GameObject* o = scene.createObject(p.circle ? "ball" : "crate");
            o->setPosition({p.at.x, p.at.y, 0});
            o->addComponent<Rigidbody2D>()->setUseAutoMass(true);
            if (p.circle)
                o->addComponent<CircleCollider2D>()->setRadius(0.3f);
            else
                o->addComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
            bodies.push_back(o);
        }
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) scene.frame(1.0 / 60, now += 1.0 / 60);
    }
};

struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;

    BareWorld() {
        for (const Wall& w : kWalls) {
            b2BodyDef def;
            def.position = w.at;
            b2Body* body = world.CreateBody(&def);
            const b2PolygonShape s = boxShape(w.size);
            b2FixtureDef fd;
            fd.shape = &s;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
        }
        for (const Piece& p : pieces()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = p.at;
            def.angularDamping = 0.05f; // Rigidbody2D's default angular drag
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.3f;
            const b2PolygonShape box = boxShape({0.5f, 0.5f});
            b2FixtureDef fd;
            fd.shape = p.circle ? static_cast<const b2Shape*>(&circle) : &box;
            fd.density = 1;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
            bodies.push_back(body);
        }
    }
    void run(int64_t steps) {
        for (int64_t i = 0; i < steps; ++i) world.Step(kStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// How many fixed steps kFrames frames of 1/60 s run at kStep: an empty scene's count, by the
// same accumulator as every scene.
int64_t stepsPerRun() {
    Time::reset();
    Time::fixedDeltaTime = kStep;
    Scene probe("step-count");
    auto* world = probe.addSystem(std::make_shared<PhysicsWorld>());
    double now = 0;
    for (int i = 0; i < kFrames; ++i) probe.frame(1.0 / 60, now += 1.0 / 60);
    return world->stepCount();
}

void BM_PhysicsFrame200Bodies(benchmark::State& state) {
    double engineTotal = 0, bareTotal = 0, divergence = 0;
    int64_t frames = 0, steps = 0;
    bool engineFirst = true;
    const int64_t expected = stepsPerRun();
    for (auto _ : state) {
        Time::reset();
        Time::fixedDeltaTime = kStep;
        auto engine = std::make_unique<EngineWorld>();
        auto bare = std::make_unique<BareWorld>();
        double engineSeconds = 0, bareSeconds = 0;
        auto timeEngine = [&] {
            const auto t0 = std::chrono::steady_clock::now();
            engine->run(kFrames);
            engineSeconds = seconds(std::chrono::steady_clock::now() - t0);
        };
        auto timeBare = [&] {
            const auto t0 = std::chrono::steady_clock::now();
            bare->run(expected);
            bareSeconds = seconds(std::chrono::steady_clock::now() - t0);
        };
        if (engineFirst) {
            timeEngine();
            timeBare();
        } else {
            timeBare();
            timeEngine();
        }
        engineFirst = !engineFirst;
        if (engine->world->stepCount() != expected) state.SkipWithError("the scene ran a different number of steps");
        for (size_t i = 0; i < engine->bodies.size(); ++i) {
            const Vec3 p = engine->bodies[i]->position();
            const b2Vec2 q = bare->bodies[i]->GetPosition();
            divergence = std::max<double>(divergence, std::hypot(p.x - q.x, p.y - q.y));
        }
        state.SetIterationTime(engineSeconds);
        engineTotal += engineSeconds;
        bareTotal += bareSeconds;
        frames += kFrames;
        steps += engine->world->stepCount();
    }
    state.counters["engine_ms_per_frame"] = 1e3 * engineTotal / static_cast<double>(frames);
    state.counters["box2d_ms_per_frame"] = 1e3 * bareTotal / static_cast<double>(frames);
    state.counters["ratio"] = engineTotal / bareTotal;
    state.counters["steps_per_frame"] = static_cast<double>(steps) / static_cast<double>(frames);
    state.counters["divergence_m"] = divergence;
    Time::reset();
}

} // namespace

BENCHMARK(BM_PhysicsFrame200Bodies)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
