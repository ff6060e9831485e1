#pragma once
// The real game scene, headless, past start-up, on simulated clocks and in a data directory of
// its own: what the gameplay, physics and render benches of the game measure.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/FrameRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameSceneBuilder.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"
#include "platform/BuildSettings.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PlatformServices.h"

namespace zumbrel::bench {

class HeadlessGame {
public:
    HeadlessGame() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("zumbrel-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        Log::setStderrEnabled(false);
        Time::reset();
        Input::reset();
        Random::global().seed(7);
        services_ = std::make_unique<PlatformServices>(BuildSettings{}, dir_.string(), true, 7);
        services_->ads->setFill(false);
        GameServices::install(*services_);
        scene_ = std::make_unique<Scene>("game");
        Scene::setCurrent(scene_.get());
        scene_->addSystem(std::make_shared<UISystem>());
        physics_ = scene_->addSystem(std::make_shared<PhysicsWorld>());
        buildGameScene(*scene_);
        runner_ = std::make_unique<FrameRunner>([this](double dt, double now) {
            services_->tick(dt);
            scene_->frame(dt, now);
        });
        runner_->runSeconds(5); // the loading wait, then the tutorial of a first launch
    }
    ~HeadlessGame() {
        runner_.reset();
        scene_.reset();
        HandlerRegistry::clear();
        GameServices::clear();
        services_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    GlobalVariables& hub() { return *GlobalVariables::instance; }
    Scene& scene() { return *scene_; }
    PhysicsWorld& physics() { return *physics_; }
    FrameRunner& runner() { return *runner_; }

    // Puts level `level` in play at once, skipping the tutorial and the menu.
    void startLevel(int level) {
        GlobalVariables& h = hub();
        if (GameObject* t = scene_->find("tutorialPanel")) t->setActive(false);
        h.camlock = false;
        h.player->setActive(true);
        if (GameObject* info = h.gameButtonManager->infoCanvas.get()) info->setActive(true);
        h.prepare(LevelMode::Normal, level);
        runner_->step(2);
    }

    // Clicks the shown button of that name, as the driver's `press` does; false when there is
    // none on screen.
    bool press(const std::string& name) {
        for (GameObject* o : scene_->findAllByName(name)) {
            Button* b = o->getComponent<Button>();
            if (!b || !o->activeInHierarchy() || !b->interactable || !b->enabled()) continue;
            b->click();
            runner_->step(1);
            return true;
        }
        return false;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<PlatformServices> services_;
    std::unique_ptr<Scene> scene_;
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<FrameRunner> runner_;
};

} // namespace zumbrel::bench
