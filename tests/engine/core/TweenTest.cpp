/*
 * Plays tweens and sequences over whole frames and checks the values reached, the order of
 * callbacks and what is left running. The fixture resets the clock and makes its scene the current
 * one before any tween is created, since calls such as Tweens::sequence() are given no scene.
 * Sixty steps make one second, and the tests usually run a little past the nominal end so that
 * rounding in the summed frame times cannot decide the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameRunner.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"

using namespace zumbrel;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Scene::setCurrent(&scene);
        obj = scene.createObject("panel");
    }
    Scene scene;
    GameObject* obj = nullptr;
};

TEST_F(TweenTest, MovesLinearlyByDefaultAndCallsBackOnce) {
    FrameRunner runner(scene);
    int done = 0;
    Tweens::moveTo(obj, {6, 0, 0}, 1.0f)->onComplete([&] { ++done; });
    runner.step(30);
    // One frame moves the object 6 / 60 = 0.1, so the tolerance allows the tween to be one frame
    // ahead or behind.
    EXPECT_NEAR(obj->position().x, 3.0f, 0.11f);
    // Seventy frames in all overrun the one-second tween; the value must stop at exactly 6 and the
    // callback must not repeat.
    runner.step(40);
    EXPECT_FLOAT_EQ(obj->position().x, 6.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, SequenceWithOffsetsJoinsIntervalsAndCallbacksRunsInOrder) {
    FrameRunner runner(scene);
    std::vector<std::string> order;
    auto seq = Tweens::sequence();
    // Timeline: scale and joined rotation 0 to 0.5 s, interval to 0.75, callback at 0.75, last
    // scale to 1.0. The insert sits at 0.1 to 0.3 without moving the end, so "moved" precedes
    // "grown".
    seq->append(Tweens::scaleTo(obj, {2, 2, 1}, 0.5f)->onComplete([&] { order.push_back("grown"); }))
        ->join(Tweens::rotateTo(obj, 90, 0.5f))
        ->appendInterval(0.25f)
        ->appendCallback([&] { order.push_back("after interval"); })
        ->insert(0.1f, Tweens::localMoveTo(obj, {0, 1, 0}, 0.2f)->onComplete([&] { order.push_back("moved"); }))
        ->append(Tweens::scaleTo(obj, {1, 1, 1}, 0.25f));
    seq->onComplete([&] { order.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq->duration(), 1.0f);

    runner.step(30); // 0.5 s
    EXPECT_NEAR(obj->localScale().x, 2.0f, 1e-4);
    EXPECT_NEAR(obj->rotation(), 90.0f, 1e-3);
    EXPECT_EQ(order, (std::vector<std::string>{"moved", "grown"}));
    runner.step(62);
    EXPECT_EQ(order, (std::vector<std::string>{"moved", "grown", "after interval", "sequence"}));
    EXPECT_NEAR(obj->localScale().x, 1.0f, 1e-4);
}

TEST_F(TweenTest, NestedSequencesAndRealTime) {
    FrameRunner runner(scene);
    Time::timeScale = 0.0f; // paused game: only real-time tweens move
    auto inner = Tweens::sequence();
    inner->append(Tweens::localMoveTo(obj, {1, 0, 0}, 0.5f));
    auto outer = Tweens::sequence();
    outer->appendInterval(0.5f)->append(inner);
    // Set on the outer sequence alone; the inner one, running from 0.5 to 1.0 s, has to follow it.
    outer->setRealTime();
    GameObject* other = scene.createObject("other");
    Tweens::moveTo(other, {5, 5, 0}, 0.1f);
    runner.step(61);
    EXPECT_NEAR(obj->localPosition().x, 1.0f, 1e-4);
    EXPECT_EQ(other->position().x, 0.0f) << "a game-time tween waits while time stands still";
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently) {
    FrameRunner runner(scene);
    bool called = false;
    Tweens::scaleTo(obj, {3, 3, 1}, 1.0f)->onComplete([&] { called = true; });
    runner.step(10);
    GameObject::destroy(obj);
    // Enough frames to finish the tween had its target lived, so the silent callback is not just a
    // matter of time.
    runner.step(80);
    EXPECT_FALSE(called);
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillStopsOrCompletes) {
    FrameRunner runner(scene);
    int done = 0;
    auto a = Tweens::moveTo(obj, {10, 0, 0}, 1.0f)->onComplete([&] { ++done; });
    runner.step(6);
    a->kill();
    const float x = obj->position().x;
    runner.step(60);
    EXPECT_EQ(obj->position().x, x);
    EXPECT_EQ(done, 0);
    auto b = Tweens::moveTo(obj, {10, 0, 0}, 1.0f)->onComplete([&] { ++done; });
    runner.step(1);
    // Passing true jumps to the end value and runs the callback, whereas the plain kill above left
    // the object in place and done at 0.
    b->kill(true);
    EXPECT_FLOAT_EQ(obj->position().x, 10.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
    // Relies on the enum running without gaps from 0 to OutElastic; an ease declared after that
    // one would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5) << e;
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5) << e;
    }
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    FrameRunner runner(scene);
    Tweens::localMoveTo(obj, {2, 0, 0}, 0.5f)->setLoops(2, LoopType::Yoyo);
    // Half a second is the turning point, near 2; the second loop then runs back and ends at 0
    // after one second.
    runner.step(30);
    EXPECT_NEAR(obj->localPosition().x, 2.0f, 0.1f);
    runner.step(31);
    EXPECT_NEAR(obj->localPosition().x, 0.0f, 1e-4);
}
