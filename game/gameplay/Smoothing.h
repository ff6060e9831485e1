#pragma once
// The camera's motion helpers: critically damped smoothing towards a moving goal (the spring the
// camera and the aggression bar ride on; `velocity` is the caller's state, no speed limit), and
// which way the camera went.

#include <algorithm>

#include "engine/Math.h"

namespace zumbrel {

inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// Which way the camera went since `previous`: climbing, falling, or (unchanged) as it was.
inline void trackDirection(float y, float previous, bool& climbing, bool& falling) {
    if (y > previous) {
        climbing = true;
        falling = false;
    } else if (y < previous) {
        climbing = false;
        falling = true;
    }
}

inline Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

} // namespace zumbrel
