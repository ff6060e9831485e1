/*
 * Checks coroutines that a component runs across frames. Host offers small routines that write to
 * its log or count ticks; a test starts one, steps frames at 60 per second and compares the
 * record. startRoutine runs the body at once up to its first wait and later frames resume it,
 * while stopping the routine, or hiding or destroying its object, ends it for good.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FrameRunner.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace zumbrel;

namespace {

struct Host : Behaviour<Host> {
    std::vector<std::string> log;
    Routine waitGame(float s) {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        // The frame number in the text lets a test check exactly when the wait ended.
        log.push_back("game@" + std::to_string(static_cast<int>(Time::frameCount)));
    }
    Routine waitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real@" + std::to_string(static_cast<int>(Time::frameCount)));
    }
    Routine child() {
        co_await WaitForSeconds(0.5f);
        log.push_back("child done");
    }
    Routine parentRoutine() {
        log.push_back("parent begin");
        co_await child();
        log.push_back("parent done");
    }
    Routine forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine failing() {
        // This wait moves the failure out of startRoutine and into a later frame.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
    Routine hideSelfThenContinue() {
        // The object is hidden while this very routine is running. The body goes on to its
        // co_await and is never resumed, so the line after that is not reached.
        gameObject()->setActive(false);
        co_await NextFrame{};
        log.push_back("after hide");
    }
    int ticks = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Also restarts the frame count, which the expected log texts depend on.
        Time::reset();
        obj = scene.createObject("host");
        host = obj->addComponent<Host>();
    }
    Scene scene;
    GameObject* obj = nullptr;
    Host* host = nullptr;
};

} // namespace

TEST_F(RoutineTest, GameTimeWaitsStretchUnderTheTimeScaleRealTimeWaitsDoNot) {
    FrameRunner runner(scene);
    Time::timeScale = 0.5f;
    host->startRoutine(host->waitGame(1.0f));
    host->startRoutine(host->waitReal(1.0f));
    EXPECT_EQ(host->log, std::vector<std::string>{"begin"}) << "a routine runs at once up to its first wait";
    runner.step(130);
    // 1 s of real time is 60 frames; 1 s of game time at half speed is 120 frames.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "real@60", "game@120"}));
}

TEST_F(RoutineTest, AChildRoutineRunsInsideItsParent) {
    FrameRunner runner(scene);
    host->startRoutine(host->parentRoutine());
    // Half a second is 30 frames, so after 29 the child is still waiting and holds its parent
    // back. The three further frames below pass that mark with a little room.
    runner.step(29);
    EXPECT_EQ(host->log, std::vector<std::string>{"parent begin"});
    runner.step(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent begin", "child done", "parent done"}));
}

TEST_F(RoutineTest, HidingOrDestroyingTheObjectStopsItsRoutines) {
    FrameRunner runner(scene);
    RoutineHandle h = host->startRoutine(host->forever());
    runner.step(5);
    // One tick from the start itself plus one for each of the five frames.
    EXPECT_EQ(host->ticks, 6);
    obj->setActive(false);
    EXPECT_FALSE(h.running());
    obj->setActive(true);
    runner.step(5);
    EXPECT_EQ(host->ticks, 6) << "showing again does not restart a stopped routine";

    h = host->startRoutine(host->forever());
    GameObject::destroy(obj);
    // Without an explicit flush, the frames themselves must carry out the destruction. Afterwards
    // only the handle and the scene are asked, not host or obj.
    runner.step(3);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopHandlesAreHarmlessTwiceAndAfterTheEnd) {
    FrameRunner runner(scene);
    RoutineHandle h = host->startRoutine(host->forever());
    host->stopRoutine(h);
    host->stopRoutine(h);
    // A default handle belongs to no routine.
    host->stopRoutine(RoutineHandle{});
    runner.step(3);
    // The single tick was made on starting; none follows the stop.
    EXPECT_EQ(host->ticks, 1);
    RoutineHandle w = host->waitAndDo(0.1f, [&] { host->log.push_back("done"); });
    // 0.1 s is six frames, so ten are enough.
    runner.step(10);
    EXPECT_EQ(host->log, std::vector<std::string>{"done"});
    EXPECT_FALSE(w.running());
    host->stopRoutine(w);
}

TEST_F(RoutineTest, AFailingRoutineEndsWithALogLine) {
    LogCapture log;
    FrameRunner runner(scene);
    host->startRoutine(host->failing());
    runner.step(3);
    EXPECT_TRUE(log.contains("Routine failed on 'host': routine broke"));
    EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnObjectStopsCleanly) {
    FrameRunner runner(scene);
    host->startRoutine(host->hideSelfThenContinue());
    runner.step(3);
    EXPECT_TRUE(host->log.empty());
    EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, NoRoutineStartsOnAHiddenObject) {
    LogCapture log;
    obj->setActive(false);
    RoutineHandle h = host->startRoutine(host->forever());
    EXPECT_FALSE(h.running());
    // Calling forever() only creates the coroutine. Its body waits for startRoutine, which refuses
    // here, so not even the first tick happens.
    EXPECT_EQ(host->ticks, 0);
    EXPECT_TRUE(log.contains("Routine not started"));
}
