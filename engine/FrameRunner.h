#pragma once
// Steps frames of simulated time at 60 frames per second: the headless mode and every test run
// the game this way. The runner owns manual real and device clocks and moves both by one frame
// before each frame, so real-time waits and saved date-times advance with the simulation.

#include <functional>
#include <memory>

#include "engine/Clock.h"

namespace zumbrel {

class Scene;

class FrameRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Runs frames of whatever `frame` drives (an app with scene loading, say).
    using FrameFn = std::function<void(double realFrameSeconds, double realNow)>;
    explicit FrameRunner(FrameFn frame);
    // Runs frames of one scene.
    explicit FrameRunner(Scene& scene);
    ~FrameRunner();

    void step(int frames = 1);
    void runSeconds(double seconds);
    // Steps until the condition holds or maxSeconds of simulated time pass; true if it held.
    bool runUntil(const std::function<bool()>& condition, double maxSeconds);

    ManualRealClock& realClock() { return *real_; }
    ManualDeviceClock& deviceClock() { return *device_; }
    double simulatedSeconds() const { return simulated_; }

private:
    FrameFn frame_;
    std::shared_ptr<ManualRealClock> real_;
    std::shared_ptr<ManualDeviceClock> device_;
    double simulated_ = 0;
};

} // namespace zumbrel
