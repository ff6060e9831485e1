// The cost of the engine's own frame: 2,000 objects, each with a component that updates every
// frame and one routine that wakes every frame.
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"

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

} // namespace
