/*
 * These tests drive a scene frame by frame and check how real time becomes game time, how many
 * fixed steps each stretch of it yields, and how long an input event stays visible. A counting
 * component records what its hooks see, and the tests compare that with the clock. Time and Input
 * hold global state, so both are reset before each test.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/FrameRunner.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace zumbrel;

namespace {

struct StepCounter : Behaviour<StepCounter> {
    int fixed = 0;
    int frames = 0;
    float lastDelta = 0;
    float fixedDeltaSeen = 0;
    void fixedUpdate() override {
        ++fixed;
        // During a fixed step deltaTime reads as the step length, while in update it is the
        // frame's own length, so the two are recorded apart.
        fixedDeltaSeen = Time::deltaTime;
    }
    void update() override {
        ++frames;
        lastDelta = Time::deltaTime;
    }
};

class FrameTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Input::reset();
        counter = scene.createObject("c")->addComponent<StepCounter>();
    }
    Scene scene;
    StepCounter* counter = nullptr;
};

} // namespace

TEST_F(FrameTimeTest, FixedStepsAccumulateGameTime) {
    // 0.02 s steps at 60 frames per second: 50 steps per simulated second.
    FrameRunner runner(scene);
    // Sixty frames make one second, and 1 / 0.02 gives 50 steps. A frame is shorter than a step,
    // so some frames run none and the remainder must carry over.
    runner.step(60);
    EXPECT_EQ(counter->fixed, 50);
    EXPECT_EQ(counter->frames, 60);
    EXPECT_FLOAT_EQ(counter->fixedDeltaSeen, 0.02f);
    EXPECT_NEAR(Time::time, 1.0, 1e-4);

    // Slow motion: the time scale stretches game time, and the fixed step shrinks with it.
    counter->fixed = 0;
    Time::timeScale = 0.05f;
    Time::fixedDeltaTime = 0.001f;
    runner.step(60);
    EXPECT_EQ(counter->fixed, 50) << "one simulated second at 0.05 is 0.05 s of game time";
    EXPECT_NEAR(counter->lastDelta, 0.05f / 60.0f, 1e-6);
}

// The frame is cut to 1/3 s before stepping: 0.333 / 0.02 is 16.7, so 16 whole steps run instead
// of 100.
TEST_F(FrameTimeTest, ALongFrameCountsAsAThirdOfASecond) {
    scene.frame(2.0, 2.0);
    EXPECT_NEAR(Time::deltaTime, 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0f / 3.0f, 1e-6);
    EXPECT_EQ(counter->fixed, 16);
    Time::timeScale = 0.5f;
    scene.frame(5.0, 7.0);
    // The cut comes before the time scale: 5 s becomes 1/3 s, then half of that. Scaling first
    // would give 2.5 s and end at 1/3. The real-time clock is not cut.
    EXPECT_NEAR(Time::deltaTime, 1.0f / 6.0f, 1e-6);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 7.0);
}

TEST_F(FrameTimeTest, APointerTapLastsOneFrameDownThenOneFrameUp) {
    FrameRunner runner(scene);
    // Both events arrive before any frame runs, so the release has to wait a frame; otherwise the
    // tap would be over before a component could see it.
    Input::pressAt({100, 200});
    Input::releaseAt({100, 200});
    runner.step();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 200));
    runner.step();
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerUp());
    runner.step();
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());

    Input::pressBack();
    runner.step();
    EXPECT_TRUE(Input::backPressed());
    runner.step();
    EXPECT_FALSE(Input::backPressed());
}

TEST_F(FrameTimeTest, AStepMadeForASlowedClockGoesBackWithTheTimeScale) {
    FrameRunner runner(scene);
    // As slow motion sets it: the fine step, made for the time scale 0.05 from a normal 0.02.
    Time::timeScale = 0.05f;
    Time::fixedDeltaTime = 0.001f;
    // These two fields record where the fine step came from, 0.02 * 0.05 = 0.001, so that it can
    // be worked out again for another scale.
    Time::fixedDeltaTimeAtFullSpeed = 0.02f;
    Time::fixedDeltaTimeScale = 0.05f;
    runner.step(30);
    EXPECT_FLOAT_EQ(counter->fixedDeltaSeen, 0.001f);
    struct Case {
        const char* what;
        float scale;
        float byHand; // a step set by hand after the change (0: none)
        float expected;
    };
    // The cases run in order on one clock, each starting from the state the last one left. Half
    // speed gives 0.01 from the full-speed 0.02, not 0.0025 from the step set by hand.
    const Case cases[] = {
        {"the time scale back at 1", 1.0f, 0, 0.02f},
        {"a step set by hand stays while the time scale does", 1.0f, 0.005f, 0.005f},
        {"half speed", 0.5f, 0, 0.01f},
        {"a stopped clock keeps the last step", 0.0f, 0, 0.01f},
        {"and full speed again", 1.0f, 0, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::timeScale = c.scale;
        // This frame lets the new scale take effect first, so the step set by hand is written
        // while the scale is steady.
        runner.step();
        if (c.byHand > 0) Time::fixedDeltaTime = c.byHand;
        runner.step(90);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime, c.expected);
        // A stopped clock adds no game time for fixed steps, so the counter would just show a
        // value from an earlier case.
        if (c.scale > 0) {
            EXPECT_FLOAT_EQ(counter->fixedDeltaSeen, c.expected);
        }
    }
}
