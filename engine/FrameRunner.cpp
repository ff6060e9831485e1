/*
 * Turns a number of seconds, or a condition to wait for, into whole fixed-length frames that all
 * pass through step. Construction installs the manual device clock for the process. The Scene
 * constructor captures a reference, so that scene must outlive the stepping.
 */
#include "engine/FrameRunner.h"

#include <cmath>

#include "engine/Scene.h"

namespace zumbrel {

FrameRunner::FrameRunner(FrameFn frame)
    : frame_(std::move(frame)), real_(std::make_shared<ManualRealClock>()),
      device_(std::make_shared<ManualDeviceClock>()) {
    setDeviceClock(device_);
}

FrameRunner::FrameRunner(Scene& scene)
    : FrameRunner([&scene](double dt, double now) { scene.frame(dt, now); }) {}

FrameRunner::~FrameRunner() {
    // Leave the process on the system clock, not on a clock that no longer moves.
    setDeviceClock(nullptr);
}

void FrameRunner::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        real_->advance(kFrameSeconds);
        device_->advance(kFrameSeconds);
        simulated_ += kFrameSeconds;
        frame_(kFrameSeconds, real_->nowSeconds());
    }
}

void FrameRunner::runSeconds(double seconds) {
    // Rounds to the nearest frame so that floating-point error cannot lose one: 0.5 seconds is 30
    // frames.
    step(static_cast<int>(std::llround(seconds / kFrameSeconds)));
}

bool FrameRunner::runUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = simulated_ + maxSeconds;
    while (simulated_ < end) {
        if (condition()) return true;
        step();
    }
    // Tested once more so that a condition met by the last frame counts.
    return condition();
}

} // namespace zumbrel
