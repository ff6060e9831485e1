/*
 * Drives scene changes through whole frames: a load is requested, a frame boundary carries it out,
 * and the events left behind are compared. Two scenes are registered for each test, a loader whose
 * component starts an async load from its own start, and the game scene it leads to. Components
 * report into globals because they are destroyed along with their scene. The remaining tests cover
 * reloading, unknown scenes, the setup hook and a builder that throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <algorithm>
#include <vector>

#include "engine/Component.h"
#include "engine/FrameRunner.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/scene/SceneManager.h"

using namespace zumbrel;

namespace {

// Shared by the markers of all scenes, so the order of destroy and awake across a scene change can
// be read from one list.
std::vector<std::string> g_events;
std::vector<float> g_progress;  // outlives the loader scene that records it

struct Marker : Behaviour<Marker> {
    explicit Marker(std::string l) : label(std::move(l)) {}
    std::string label;
    void awake() override { g_events.push_back(label + " awake"); }
    void onDestroy() override { g_events.push_back(label + " destroyed"); }
};

// Loads a scene from inside a frame, the way the loading screen and a restart button do.
struct Loader : Behaviour<Loader> {
    std::shared_ptr<SceneLoadOperation> op;
    bool holdActivation = false;
    void start() override {
        // Goes through current() because a component has no reference to the fixture's manager.
        op = SceneManager::current()->loadSceneAsync("game");
        // Set right after the request, in the same call, so the flag is in place before the load
        // can get far enough to activate.
        op->allowSceneActivation = !holdActivation;
    }
    void update() override {
        if (op) g_progress.push_back(op->progress());
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        g_events.clear();
        g_progress.clear();
        // The builder runs when the scene is built, not here, so a test must set hold before it
        // steps into the loader scene.
        manager.registerScene(0, "loader", [this](Scene& s) {
            s.createObject("loading")->addComponent<Marker>("loader");
            loader = s.createObject("bar")->addComponent<Loader>();
            // Relies on start running after the builder is done; start reads this flag.
            loader->holdActivation = hold;
        });
        manager.registerScene(1, "game", [](Scene& s) {
            s.createObject("hub")->addComponent<Marker>("game");
        });
    }
    SceneManager manager;
    // Steps the manager rather than one scene, since the active scene changes during a test.
    FrameRunner runner{[this](double dt, double now) { manager.frame(dt, now); }};
    // Points into the loader scene and must not be used once that scene has been replaced.
    Loader* loader = nullptr;
    bool hold = false;
};

} // namespace

TEST_F(SceneManagerTest, AnAsyncLoadClimbsTo0Point9OverAFewFramesThenReplacesTheScene) {
    ASSERT_TRUE(manager.loadScene(0));
    EXPECT_EQ(manager.activeScene(), nullptr) << "a load happens at the next frame boundary";
    runner.step();
    ASSERT_EQ(manager.activeSceneName(), "loader");
    // A copy of the shared pointer keeps the operation alive after the loader component that held
    // it is destroyed.
    auto op = loader->op;
    runner.runUntil([&] { return op->isDone(); }, 1.0);
    // runUntil may also stop at its limit, so the condition is checked again before the results
    // are read.
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(manager.activeSceneName(), "game");
    EXPECT_EQ(manager.activeSceneIndex(), 1);
    EXPECT_EQ(op->progress(), 1.0f);
    // The old scene's components are gone; the watcher saw a rising progress up to 0.9.
    EXPECT_EQ(g_events, (std::vector<std::string>{"loader awake", "loader destroyed", "game awake"}));
    // With fewer samples the sorted check below would prove little.
    ASSERT_GE(g_progress.size(), 3u);
    EXPECT_EQ(g_progress.front(), 0.0f);
    // The last sample is 0.9 and not 1, because the component that takes the samples is gone by
    // the time the load completes.
    EXPECT_FLOAT_EQ(g_progress.back(), SceneLoadOperation::kReadyProgress);
    EXPECT_TRUE(std::is_sorted(g_progress.begin(), g_progress.end()));
}

TEST_F(SceneManagerTest, HeldActivationWaitsAt0Point9UntilAllowed) {
    hold = true;
    manager.loadScene("loader");
    runner.step();
    auto op = loader->op;
    // Far more frames than a load needs, so only the held flag can be what keeps it waiting.
    runner.step(30);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(manager.activeSceneName(), "loader");
    op->allowSceneActivation = true;
    runner.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(manager.activeSceneName(), "game");
}

TEST_F(SceneManagerTest, LoadingAgainBuildsAFreshScene) {
    manager.loadScene(1);
    runner.step();
    Scene* first = manager.activeScene();
    GameObject* hub = first->find("hub");
    ASSERT_NE(hub, nullptr);
    // Turns false when its object is destroyed, so it can be tested after the reload, where the
    // raw hub pointer could not be used.
    Ref<GameObject> oldHub(hub);
    manager.loadScene(1);
    runner.step();
    EXPECT_FALSE(oldHub) << "the previous scene's objects are destroyed";
    EXPECT_NE(manager.activeScene()->find("hub"), nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"game awake", "game destroyed", "game awake"}));
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndChangeNothing) {
    LogCapture log;
    EXPECT_FALSE(manager.loadScene(7));
    EXPECT_FALSE(manager.loadScene("credits"));
    auto op = manager.loadSceneAsync("credits");
    // A failed request still hands back an operation, so the caller can ask failed() instead of
    // checking for null.
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->failed());
    runner.step(10);
    // Failed and done are separate: a caller that waits on isDone() alone would wait forever here.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(manager.activeScene(), nullptr);
    EXPECT_TRUE(log.contains("no scene with index 7"));
    EXPECT_TRUE(log.contains("no scene named 'credits'"));
}

TEST_F(SceneManagerTest, TheSetupRunsOnEveryBuiltSceneBeforeItsBuilder) {
    std::vector<std::string> order;
    // The scene already carries its name when the setup is called.
    manager.setSceneSetup([&](Scene& s) { order.push_back("setup " + s.name()); });
    manager.registerScene(2, "extra", [&](Scene& s) { order.push_back("build " + s.name()); });
    manager.loadScene("extra");
    runner.step();
    EXPECT_EQ(order, (std::vector<std::string>{"setup extra", "build extra"}));
}

TEST_F(SceneManagerTest, ABuilderThatThrowsLeavesAHalfBuiltSceneRunning) {
    LogCapture log;
    manager.registerScene(2, "broken", [](Scene& s) {
        s.createObject("first");
        // Thrown after one object exists, so the test can tell a half-built scene from an empty
        // one.
        throw std::runtime_error("panel missing");
    });
    manager.loadScene(2);
    // The first step builds the scene, and the second shows that frames go on after the failure.
    runner.step(2);
    ASSERT_NE(manager.activeScene(), nullptr);
    EXPECT_NE(manager.activeScene()->find("first"), nullptr);
    EXPECT_TRUE(log.contains("building 'broken' failed: panel missing"));
}
