#pragma once
// The frame's clocks, read and set by game code as plain values (Time::timeScale = 0.05f).
// deltaTime = min(real frame time, 1/3 s) × timeScale. Game time is the sum of deltaTime;
// real time comes from the engine's RealClock and ignores the time scale.

#include <cstdint>

namespace zumbrel {

struct Time {
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    // When above 0, the fixed step follows the time scale: a frame that starts with a time scale
    // other than the one the step was made for (fixedDeltaTimeScale) sets
    // fixedDeltaTime = timeScale × this. Slow motion sets both, so that its fine step goes back
    // to the normal one with the time scale, whoever puts the time scale back; a step set by hand
    // stays while the time scale does. (A stopped clock keeps the last step.)
    static inline float fixedDeltaTimeAtFullSpeed = 0;
    static inline float fixedDeltaTimeScale = 1.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;

    // Set by the scene each frame.
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;          // game time
    static inline double fixedTime = 0;     // game time of the last fixed step
    static inline double unscaledTime = 0;  // sum of unscaled frame times
    static inline double realtimeSinceStartup = 0;
    static inline int64_t frameCount = 0;
    static inline bool inFixedStep = false;

    // Back to the defaults; tests and scene runners call this for a clean start.
    static void reset() {
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        fixedDeltaTimeAtFullSpeed = 0;
        fixedDeltaTimeScale = 1.0f;
        deltaTime = unscaledDeltaTime = 0;
        time = fixedTime = unscaledTime = realtimeSinceStartup = 0;
        frameCount = 0;
        inFixedStep = false;
    }
};

} // namespace zumbrel
