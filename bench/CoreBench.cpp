// The cost of the engine's own frame: 2,000 objects, each with a component that updates every
// frame and one routine that wakes every frame; and the same beside a crowd that should cost
// nothing per frame: hidden objects whose components have every per-frame hook, disabled
// components, and shown components with no per-frame hook at all (UI, sprites).
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <string>
#include <vector>

using namespace zumbrel;

namespace {

struct Spinner : Behaviour<Spinner> {
    float angle = 0;
    int ticks = 0;
    void start() override { startRoutine(tick()); }
    void update() override {
        angle += 90.0f * Time::deltaTime;
        gameObject()->setLocalRotation(angle);
    }
    Routine tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

void BM_CoreFrame2000Objects(benchmark::State& state) {
    Time::reset();
    Scene scene("bench");
    for (int i = 0; i < 2000; ++i) {
        std::string name = std::to_string(i); // (building "o" + number trips a GCC 12 false warning)
        scene.createObject(name)->addComponent<Spinner>();
    }
    double now = 0;
    scene.frame(1.0 / 60, now += 1.0 / 60); // starts every routine
    for (auto _ : state) {
        scene.frame(1.0 / 60, now += 1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_CoreFrame2000Objects)->Unit(benchmark::kMicrosecond);

struct AllHooks : Behaviour<AllHooks> {
    int calls = 0;
    void update() override { ++calls; }
    void fixedUpdate() override { ++calls; }
    void lateUpdate() override { ++calls; }
};
struct NoHooks : Behaviour<NoHooks> {
    int value = 0;
};

// 2,000 spinners as above, plus 10,000 hidden objects and 5,000 disabled components with every
// hook, and 10,000 shown components with none; 17 fixed steps of 1 ms a frame, as in slow
// motion. `idle_calls` counts the hooks the crowd received (0 when it costs nothing).
void BM_CoreFrameWithIdleCrowd(benchmark::State& state) {
    Time::reset();
    Time::fixedDeltaTime = 0.001f;
    Scene scene("bench");
    std::vector<AllHooks*> idle;
    for (int i = 0; i < 2000; ++i) {
        std::string name = std::to_string(i);
        scene.createObject(name)->addComponent<Spinner>();
    }
    GameObject* hidden = scene.createObject("hidden");
    for (int i = 0; i < 10000; ++i) {
        std::string name = std::to_string(i);
        idle.push_back(scene.createObject(name, hidden)->addComponent<AllHooks>());
    }
    hidden->setActive(false);
    for (int i = 0; i < 5000; ++i) {
        std::string name = std::to_string(i);
        AllHooks* c = scene.createObject(name)->addComponent<AllHooks>();
        c->setEnabled(false);
        idle.push_back(c);
    }
    for (int i = 0; i < 10000; ++i) {
        std::string name = std::to_string(i);
        scene.createObject(name)->addComponent<NoHooks>();
    }
    double now = 0;
    scene.frame(1.0 / 60, now += 1.0 / 60);
    for (auto _ : state) scene.frame(1.0 / 60, now += 1.0 / 60);
    int calls = 0;
    for (AllHooks* c : idle) calls += c->calls;
    state.counters["idle_calls"] = calls;
    Time::reset();
}
BENCHMARK(BM_CoreFrameWithIdleCrowd)->Unit(benchmark::kMicrosecond);

} // namespace
