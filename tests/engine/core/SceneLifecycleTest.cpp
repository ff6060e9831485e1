/*
 * Checks when component hooks fire, when destruction takes effect, how objects are looked up and
 * how transforms combine down a parent chain. Recorder components push "name:hook" strings through
 * a file-wide pointer into a vector owned by the running fixture. Tests drain that vector with
 * take(), so a comparison covers just the calls since the previous drain. Frame-driven tests
 * advance the scene with a FrameRunner; the others change objects directly and expect the hooks to
 * have run by the time the call returns.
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

// Tests add Recorders without arguments, so this pointer is how a Recorder finds the vector. It is
// null outside a running test.
std::vector<std::string>* g_calls = nullptr;

// Records every lifecycle call as "name:hook".
class Recorder : public Behaviour<Recorder> {
public:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { ++updates; note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    int updates = 0;

private:
    void note(const char* hook) {
        // The null check matters after TearDown: the fixture's scene is destroyed later, and a
        // hook that runs then must not record anything.
        if (g_calls) g_calls->push_back(name() + ":" + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        g_calls = &calls;
    }
    void TearDown() override { g_calls = nullptr; }
    // Returns the calls gathered so far and empties the record, so setup noise can be dropped by
    // ignoring the result.
    std::vector<std::string> take() {
        auto out = calls;
        calls.clear();
        return out;
    }
    // Declared before the scene, so it is destroyed after it.
    std::vector<std::string> calls;
    Scene scene;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(LifecycleTest, ShowAndHideCallParentThenChildrenAtOnce) {
    GameObject* parent = scene.createObject("p");
    GameObject* child = scene.createObject("c", parent);
    parent->addComponent<Recorder>();
    child->addComponent<Recorder>();
    EXPECT_EQ(take(), (Calls{"p:awake", "p:onEnable", "c:awake", "c:onEnable"}));

    parent->setActive(false);
    EXPECT_EQ(take(), (Calls{"p:onDisable", "c:onDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    // A hidden child stays hidden when its parent is shown again.
    child->setActive(false);
    // The child is already inactive through its parent, so clearing its own flag changes no
    // effective state and fires no hook.
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    EXPECT_EQ(take(), (Calls{"p:onEnable"}));
    child->setActive(true);
    EXPECT_EQ(take(), (Calls{"c:onEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectFirstBecomesActive) {
    GameObject* obj = scene.createObject("o");
    obj->setActive(false);
    obj->addComponent<Recorder>();
    EXPECT_TRUE(take().empty());
    FrameRunner runner(scene);
    runner.step();
    EXPECT_TRUE(take().empty()) << "an inactive object neither starts nor updates";
    obj->setActive(true);
    EXPECT_EQ(take(), (Calls{"o:awake", "o:onEnable"}));
    runner.step(2);
    // Two frames give one start and two updates; awake is not repeated, because it ran on
    // activation.
    EXPECT_EQ(take(), (Calls{"o:start", "o:update", "o:update"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject* obj = scene.createObject("o");
    auto* rec = obj->addComponent<Recorder>();
    take();
    FrameRunner runner(scene);
    runner.step(3);
    EXPECT_EQ(take(), (Calls{"o:start", "o:update", "o:update", "o:update"}));
    obj->setActive(false);
    runner.step();
    obj->setActive(true);
    runner.step();
    // The frame spent inactive adds no update, and enabling again does not bring a second start.
    // The counter therefore ends at 3 + 1 = 4.
    EXPECT_EQ(take(), (Calls{"o:onDisable", "o:onEnable", "o:update"}));
    EXPECT_EQ(rec->updates, 4);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadAbsent) {
    GameObject* parent = scene.createObject("p");
    GameObject* child = scene.createObject("c", parent);
    auto* rec = child->addComponent<Recorder>();
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> recRef(rec);
    take();

    GameObject::destroy(parent);
    EXPECT_TRUE(parentRef.alive()) << "still there until the frame ends";
    EXPECT_EQ(scene.find("c"), child);
    // No FrameRunner is used here, so the flush that ends a frame is called by hand.
    scene.flushDestroys();
    // Only the child carries a Recorder, which is why the parent's removal shows up just as the
    // child's hooks: disable first, then destroy.
    EXPECT_EQ(take(), (Calls{"c:onDisable", "c:onDestroy"}));
    EXPECT_FALSE(parentRef.alive());
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.get(), nullptr);
    // An expired Ref tests false and get() gives null, while going through the arrow throws
    // instead of dereferencing null.
    EXPECT_THROW(parentRef->name(), MissingReference);
    EXPECT_EQ(scene.find("p"), nullptr);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredAndTheFrameGoesOn) {
    struct Killer : Behaviour<Killer> {
        Ref<GameObject> victim;
        void update() override { GameObject::destroy(victim.get()); }
    };
    GameObject* a = scene.createObject("a");
    GameObject* b = scene.createObject("b");
    a->addComponent<Killer>()->victim = b;
    b->addComponent<Recorder>();
    take();
    FrameRunner runner(scene);
    runner.step();
    // b still updates in the frame it was destroyed, then goes.
    EXPECT_EQ(take(), (Calls{"b:start", "b:update", "b:onDisable", "b:onDestroy"}));
    // In this second frame the victim Ref has expired, so Killer passes destroy() the null that
    // get() returns.
    runner.step();
    EXPECT_EQ(scene.find("b"), nullptr);
}

TEST_F(LifecycleTest, FailingHooksAreLoggedAndOthersStillRun) {
    struct Thrower : Behaviour<Thrower> {
        void update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    scene.createObject("bad")->addComponent<Thrower>();
    auto* rec = scene.createObject("good")->addComponent<Recorder>();
    FrameRunner runner(scene);
    runner.step(2);
    EXPECT_EQ(rec->updates, 2);
    // One message per frame: the throwing component is not switched off after its first failure.
    EXPECT_EQ(log.count("Thrower.update failed on 'bad': boom"), 2);
}

TEST_F(LifecycleTest, FindsByNameAndPath) {
    GameObject* menu = scene.createObject("menu");
    GameObject* panel = scene.createObject("panel", menu);
    GameObject* start = scene.createObject("start", panel);
    panel->setActive(false);
    EXPECT_EQ(scene.find("start"), start) << "hidden objects are found too";
    EXPECT_EQ(scene.find("menu/panel/start"), start);
    // A path may begin below the root, but its parts must be direct parent and child: "menu/start"
    // skips panel and finds nothing.
    EXPECT_EQ(scene.find("panel/start"), start);
    EXPECT_EQ(menu->find("panel/start"), start);
    EXPECT_EQ(scene.find("menu/start"), nullptr);
    EXPECT_EQ(scene.find(""), nullptr);
    EXPECT_EQ(start->path(), "menu/panel/start");
}

TEST_F(LifecycleTest, WorldTransformFollowsTheParentChain) {
    GameObject* p = scene.createObject("p");
    p->setLocalPosition({10, 0, 1});
    p->setLocalRotation(90);
    p->setLocalScale({2, 2, 1});
    GameObject* c = scene.createObject("c", p);
    c->setLocalPosition({1, 0, 2});
    // Scale, then rotate, then translate: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2) and
    // lands at (10, 2). Depth is 1 + 2 × 1 = 3.
    const Vec3 w = c->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, 3, 1e-4);
    EXPECT_NEAR(c->rotation(), 90, 1e-4);

    c->setPosition({4, 5, 0});
    EXPECT_NEAR(c->position().x, 4, 1e-4);
    EXPECT_NEAR(c->position().y, 5, 1e-4);

    // Re-parenting keeps the world pose by default.
    c->setParent(nullptr);
    EXPECT_NEAR(c->position().x, 4, 1e-4);
    // The parent's scale of 2 moves into the child's local scale, since no parent is left to
    // supply it.
    EXPECT_NEAR(c->localScale().x, 2, 1e-4);
    EXPECT_NEAR(c->rotation(), 90, 1e-4);
}
