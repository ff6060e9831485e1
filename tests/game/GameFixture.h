#pragma once
// A game scene on the real platform layer, with a data directory of its own, run on simulated
// clocks. Each test gets a fresh hub; relaunch() tears the scene down and starts a new one on
// the same saved data, as a second launch of the game would.

#include <memory>

#include <gtest/gtest.h>

#include "engine/FrameRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameSceneBuilder.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "platform/BuildSettings.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PlatformServices.h"
#include "support/TempDir.h"

namespace zumbrel::test {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { launch(); }
    void TearDown() override { shutdown(); }

    // The score server is pointed at a loopback port nothing listens on (port 1), so a game
    // test never meets a real server that happens to run on the game's default port.
    static BuildSettings offlineSettings() {
        BuildSettings s;
        s.scoreServerPort = 1;
        return s;
    }
    virtual BuildSettings settings() { return offlineSettings(); }
    // Runs before the scene is built, with the services in place (to set remote values, say).
    virtual void beforeScene() {}

    void launch() {
        Time::reset();
        Input::reset();
        Random::global().seed(7);
        services = std::make_unique<PlatformServices>(settings(), data.path().string(), true, 7);
        GameServices::install(*services);
        beforeScene();
        scene = std::make_unique<Scene>("game");
        Scene::setCurrent(scene.get());
        // As the app sets a scene up: UI input first, then physics.
        scene->addSystem(std::make_shared<UISystem>());
        scene->addSystem(std::make_shared<PhysicsWorld>());
        buildGameScene(*scene);
        runner = std::make_unique<FrameRunner>([this](double dt, double now) {
            services->tick(dt);
            scene->frame(dt, now);
        });
    }
    void shutdown() {
        runner.reset();
        scene.reset();
        HandlerRegistry::clear();
        GameServices::clear();
        services.reset();
    }
    void relaunch() {
        shutdown();
        launch();
    }
    // A returning player: the first launch (the tutorial's) runs, the game starts again and
    // settles for `seconds`, and the app-open ad of that start-up is closed.
    void laterLaunch(double seconds = 6) {
        runner->runSeconds(5);
        relaunch();
        runner->runSeconds(seconds);
        services->ads->closeShown();
    }

    GlobalVariables& hub() { return *GlobalVariables::instance; }
    bool shown(const char* path) {
        GameObject* o = scene->find(path);
        return o && o->activeInHierarchy();
    }

    TempDir data;
    LogCapture log;
    std::unique_ptr<PlatformServices> services;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameRunner> runner;
};

} // namespace zumbrel::test
