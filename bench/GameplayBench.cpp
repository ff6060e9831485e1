// The cost of play: one 60 Hz frame of level 10 with every enemy awake and firing (17 physics
// steps of 1 ms, the step slow motion leaves behind), and how many simulated seconds the auto
// player gets through per second of wall-clock time in a headless run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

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
#include "game/gameplay/AutoPlayer.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "platform/BuildSettings.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PlatformServices.h"

using namespace zumbrel;

namespace {

// A headless game past start-up, on simulated clocks, in a data directory of its own.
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
        scene_->addSystem(std::make_shared<PhysicsWorld>());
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
    GlobalVariables& hub() { return *GlobalVariables::instance; }
    Scene& scene() { return *scene_; }
    FrameRunner& runner() { return *runner_; }

    void startLevel(int level) {
        GlobalVariables& h = hub();
        if (GameObject* t = scene_->find("tutorialPanel")) t->setActive(false);
        h.camlock = false;
        h.player->setActive(true);
        if (GameObject* info = h.gameButtonManager->infoCanvas.get()) info->setActive(true);
        h.prepareArea(level);
        runner_->step(2);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<PlatformServices> services_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<FrameRunner> runner_;
};

void BM_GameplayFrameLevel10(benchmark::State& state) {
    HeadlessGame game;
    game.startLevel(10);
    PlayerControl* ball = game.hub().playerControl();
    ball->shieldVal = 1 << 30; // the ball soaks every bullet, so the fight goes on
    Time::fixedDeltaTime = 0.001f;
    auto enemies = game.scene().findComponents<EnemyAI>(false);
    for (EnemyAI* e : enemies) e->active = true;
    game.runner().runSeconds(2); // the first volleys are in the air
    for (auto _ : state) game.runner().step();
    state.counters["enemies"] = static_cast<double>(enemies.size());
    state.counters["bullets"] = static_cast<double>(game.hub().levelGenerator->spawnAreaBullets->childCount());
}
BENCHMARK(BM_GameplayFrameLevel10)->Unit(benchmark::kMicrosecond);

void BM_AutoplaySimulatedSecond(benchmark::State& state) {
    HeadlessGame game;
    game.startLevel(1);
    AutoPlayer::setEnabled(game.scene(), true);
    int won = 0;
    for (auto _ : state) {
        game.runner().step(60);
        if (game.hub().currentState == GlobalVariables::STATE_LEVEL_FINISHED) {
            ++won;
            game.hub().nextLevel();
        }
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["levels_won"] = won;
}
BENCHMARK(BM_AutoplaySimulatedSecond)->Unit(benchmark::kMillisecond)->Iterations(120);

} // namespace
