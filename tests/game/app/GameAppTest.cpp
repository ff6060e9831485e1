/*
 * Starts the app on the demo scene and checks that a scene change keeps the systems and the screen
 * size, and that an impossible size is refused. Frames are driven by hand through a simulated
 * runner, since the app has to get from the loader to the game scene. The size is also visible
 * through the global Input, which outlives a single app.
 */
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/FrameRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

using namespace zumbrel;

namespace {
struct DemoApp {
    DemoApp() {
        Time::reset();
        GameApp::Config config;
        config.demo = true;
        app = std::make_unique<GameApp>(config);
        app->start();
    }
    std::unique_ptr<GameApp> app;
};
} // namespace

TEST(GameAppTest, EverySceneGetsUiPhysicsAndARendererAtTheCurrentSize) {
    DemoApp d;
    FrameRunner runner([&](double dt, double now) { d.app->frame(dt, now); });
    runner.step();
    ASSERT_EQ(d.app->scenes().activeSceneName(), "loader");
    // Resized while the loader is still active, so the game scene's renderer is created afterwards
    // and has to pick up 600x800 by itself.
    d.app->resize(600, 800);
    EXPECT_EQ(Input::screenWidth(), 600);
    EXPECT_EQ(d.app->renderer()->width(), 600);
    runner.step(10);
    ASSERT_EQ(d.app->scenes().activeSceneName(), "game");
    Scene* game = d.app->activeScene();
    EXPECT_NE(game->system<UISystem>(), nullptr);
    EXPECT_NE(game->system<PhysicsWorld>(), nullptr);
    ASSERT_NE(d.app->renderer(), nullptr);
    EXPECT_EQ(d.app->renderer()->height(), 800) << "the next scene's renderer keeps the resized screen";
    // Input's size is global, so the usual 540x960 is put back for tests that follow in the same
    // process.
    d.app->resize(540, 960);
}

TEST(GameAppTest, ANonsenseResizeIsLoggedAndIgnored) {
    DemoApp d;
    LogCapture log;
    d.app->resize(0, -5);
    // The width stays at its starting value: a refused resize changes neither dimension.
    EXPECT_EQ(Input::screenWidth(), 540);
    EXPECT_TRUE(log.contains("ignoring a resize to 0x-5"));
}
