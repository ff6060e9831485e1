/*
 * Checks how a frame turns elapsed real seconds into game time, fixed steps and input events. A
 * counting component records what its hooks see, while the tests drive frames through FrameRunner
 * at 60 per second or call Scene::frame with times of their own.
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
        // deltaTime holds the fixed step during fixedUpdate and the frame's scaled delta during
        // update.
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
    runner.step(60);
    // A 1/60 s frame is shorter than a 0.02 s step, so leftover time must carry from frame to
    // frame to reach 1 / 0.02 = 50.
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

TEST_F(FrameTimeTest, ALongFrameCountsAsAThirdOfASecond) {
    scene.frame(2.0, 2.0);
    EXPECT_NEAR(Time::deltaTime, 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0f / 3.0f, 1e-6);
    // 1/3 s holds 16 whole steps of 0.02 s, which make 0.32 s.
    EXPECT_EQ(counter->fixed, 16);
    Time::timeScale = 0.5f;
    scene.frame(5.0, 7.0);
    // The cap comes before the scale: 5 s becomes 1/3 s, then half of that. The realtime clock is
    // not capped.
    EXPECT_NEAR(Time::deltaTime, 1.0f / 6.0f, 1e-6);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 7.0);
}

TEST_F(FrameTimeTest, APointerTapLastsOneFrameDownThenOneFrameUp) {
    FrameRunner runner(scene);
    Input::pressAt({100, 200});
    // Arrives before any frame has run, yet is held back until the second frame, so a quick tap is
    // not lost.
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
