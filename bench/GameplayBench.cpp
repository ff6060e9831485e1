// The cost of play on the real game scene, headless (UI input and physics, no drawing):
//
// - BM_GameplayFrameLevel10: one 60 Hz frame of level 10 in a fight. The camera and the ball
//   stand in the level's first enemy area, every enemy there is awake and firing at the ball,
//   the ball hovers where they can hit it and soaks every bullet, and the enemies turn but do
//   not walk, so the frame costs the same at any iteration count. 17 physics steps of 1 ms (the
//   step slow motion leaves behind). Counters prove the fight: bullets alive per frame (> 0),
//   bullets that hit the ball, how far the ball drifted, the level still in play.
// - BM_PhysicsGameWorldLevel10: the same fight, measuring the engine's whole fixed-step loop
//   (every fixedUpdate, the bookkeeping, the step, the contact callbacks) against the time Box2D
//   reports for its own steps of the same world.
// - BM_AutoplayThroughLevels: the built-in player from a finished tutorial through real levels:
//   the menu's play button, then after each win the level-end panel's continue button, as a
//   player would. Reported as simulated seconds per wall-clock second, with the levels won.
// - BM_StartUpBuildGameScene: building the game scene and running its first frame (start-up).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "HeadlessGame.h"
#include "engine/render/Camera.h"
#include "game/flow/AutoPlayer.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/TutorialManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"

using namespace zumbrel;
using zumbrel::bench::HeadlessGame;

namespace {

using Clock = std::chrono::steady_clock;

// Box2D's own step profile is what the ratio divides by; engines that can switch its timer off
// must have it on here (written so that the bench builds against engines without the switch).
template <typename World>
void timeBox2dSteps(bool on) {
    if constexpr (requires { World::setStepTiming(on); }) World::setStepTiming(on);
}

struct Fight {
    std::vector<EnemyAI*> enemies; // the ones in the area the camera shows
    Vec2 ballAt;
};

// Level 10 in play with the camera and the ball in its first enemy area; see the top.
Fight enterFight(HeadlessGame& game) {
    game.startLevel(10);
    GlobalVariables& hub = game.hub();
    Fight fight;
    // The 7-unit band of the level with the most enemies; the camera shows 16 units.
    auto all = game.scene().findComponents<EnemyAI>(false);
    float lowest = 0;
    size_t most = 0;
    for (EnemyAI* from : all) {
        const float y0 = from->gameObject()->position().y;
        size_t n = 0;
        for (EnemyAI* e : all) n += e->gameObject()->position().y >= y0 && e->gameObject()->position().y < y0 + 7.0f;
        if (n > most || (n == most && y0 < lowest)) {
            most = n;
            lowest = y0;
        }
    }
    for (EnemyAI* e : all) {
        const float y = e->gameObject()->position().y;
        if (y >= lowest && y < lowest + 7.0f) fight.enemies.push_back(e);
    }
    for (EnemyAI* e : fight.enemies) {
        e->moveSpeed = 0; // they turn and fire, but do not walk onto the ball
        e->active = true;
    }
    hub.camlock = true;
    if (Camera* cam = Camera::main(&game.scene())) cam->gameObject()->setPosition({0, lowest - 1.0f, -10});
    PlayerControl* ball = hub.playerControl();
    ball->shieldVal = 1 << 30;
    fight.ballAt = {0, lowest - 6.0f};
    const float z = hub.player->position().z;
    hub.player->setPosition({fight.ballAt.x, fight.ballAt.y, z});
    if (auto* rb = hub.player->getComponent<Rigidbody2D>()) {
        rb->setGravityScale(0);
        rb->setVelocity({0, 0});
        rb->setFreezePositionX(true);
        rb->setFreezePositionY(true);
    }
    Time::fixedDeltaTime = 0.001f;
    game.runner().runSeconds(2); // the first volleys are in the air
    return fight;
}

int bulletsAlive(HeadlessGame& game) {
    GameObject* holder = game.hub().levelGenerator->spawnAreaBullets.get();
    return holder ? static_cast<int>(holder->childCount()) : 0;
}

void reportFight(benchmark::State& state, HeadlessGame& game, const Fight& fight, double bulletFrames, int hits) {
    const Vec2 at = game.hub().player->position().xy();
    state.counters["enemies"] = static_cast<double>(fight.enemies.size());
    state.counters["bullets_alive"] = bulletFrames / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["bullet_hits"] = hits;
    state.counters["ball_drift_m"] = Vec2::distance(at, fight.ballAt);
    state.counters["in_play"] = game.hub().currentState == GlobalVariables::STATE_GAMING ? 1 : 0;
}

// The timed loop of a fight: one frame an iteration, then the fight's counters.
void timeFight(benchmark::State& state, HeadlessGame& game, const Fight& fight) {
    PlayerControl* ball = game.hub().playerControl();
    const int shieldBefore = ball->shieldVal;
    double bulletFrames = 0;
    for (auto _ : state) {
        game.runner().step();
        bulletFrames += bulletsAlive(game);
    }
    reportFight(state, game, fight, bulletFrames, shieldBefore - ball->shieldVal);
}

void BM_GameplayFrameLevel10(benchmark::State& state) {
    HeadlessGame game;
    const Fight fight = enterFight(game);
    timeFight(state, game, fight);
}
BENCHMARK(BM_GameplayFrameLevel10)->Unit(benchmark::kMicrosecond);

// Times the fixed-step loop from the outside: added after every other system, its beginFrame
// runs just before the loop and its fixedStep closes each step, right after the physics step.
class FixedLoopTimer : public SceneSystem {
public:
    explicit FixedLoopTimer(PhysicsWorld& world) : world_(world) {}
    void beginFrame(Scene&) override {
        loopStart_ = Clock::now();
        stepped_ = false;
    }
    void fixedStep(Scene&, float) override {
        lastStepEnd_ = Clock::now();
        stepped_ = true;
        box2dMs += world_.b2().GetProfile().step;
        ++steps;
    }
    void afterUpdate(Scene&) override {
        if (stepped_) loopMs += std::chrono::duration<double, std::milli>(lastStepEnd_ - loopStart_).count();
    }
    double loopMs = 0;
    double box2dMs = 0;
    int64_t steps = 0;

private:
    PhysicsWorld& world_;
    Clock::time_point loopStart_, lastStepEnd_;
    bool stepped_ = false;
};

void BM_PhysicsGameWorldLevel10(benchmark::State& state) {
    HeadlessGame game;
    const Fight fight = enterFight(game);
    FixedLoopTimer* timer = game.scene().addSystem(std::make_shared<FixedLoopTimer>(game.physics()));
    timeBox2dSteps<PhysicsWorld>(true);
    timeFight(state, game, fight);
    timeBox2dSteps<PhysicsWorld>(false);
    const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["fixed_loop_us"] = 1000.0 * timer->loopMs / frames;
    state.counters["box2d_step_us"] = 1000.0 * timer->box2dMs / frames;
    state.counters["ratio"] = timer->box2dMs > 0 ? timer->loopMs / timer->box2dMs : 0;
    state.counters["steps_per_frame"] = static_cast<double>(timer->steps) / frames;
    int dynamic = 0, kinematic = 0, statics = 0;
    for (b2Body* b = game.physics().b2().GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        if (b->GetType() == b2_dynamicBody) ++dynamic;
        else if (b->GetType() == b2_kinematicBody) ++kinematic;
        else ++statics;
    }
    state.counters["dynamic"] = dynamic;
    state.counters["kinematic"] = kinematic;
    state.counters["static"] = statics;
}
BENCHMARK(BM_PhysicsGameWorldLevel10)->Unit(benchmark::kMicrosecond);

void BM_AutoplayThroughLevels(benchmark::State& state) {
    HeadlessGame game;
    AutoPlayer::setEnabled(game.scene(), true);
    // A first launch: the auto player passes the tutorial, which ends in the menu.
    game.runner().runUntil([&] { return game.hub().tutorialManager->tutorialFinished; }, 60);
    AutoPlayer::setEnabled(game.scene(), false);
    game.runner().runSeconds(3);
    if (!game.press("normalStartButton")) {
        state.SkipWithError("no play button after the tutorial");
        return;
    }
    AutoPlayer::setEnabled(game.scene(), true);
    int won = 0, continued = 0;
    double finishedAt = -1;
    for (auto _ : state) {
        game.runner().step(60);
        const double now = game.runner().simulatedSeconds();
        if (game.hub().currentState != GlobalVariables::STATE_LEVEL_FINISHED) {
            finishedAt = -1;
            continue;
        }
        if (finishedAt < 0) {
            finishedAt = now;
            ++won;
        } else if (now - finishedAt >= 2.5 && game.press("continueButton")) {
            ++continued;
            finishedAt = -1;
        }
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["levels_won"] = won;
    state.counters["continued"] = continued;
    state.counters["level"] = game.hub().level;
    if (AutoPlayer* player = game.scene().findComponent<AutoPlayer>()) state.counters["retries"] = player->retries;
}
BENCHMARK(BM_AutoplayThroughLevels)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

namespace {

// Start-up: building the real game scene (objects, templates, panels, the first level's layout
// work done in awake) and its first frame, as the window does after the loader.
void BM_StartUpBuildGameScene(benchmark::State& state) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("zumbrel-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Log::setStderrEnabled(false);
    int objects = 0;
    for (auto _ : state) {
        Time::reset();
        Input::reset();
        Random::global().seed(7);
        auto services = std::make_unique<PlatformServices>(BuildSettings{}, dir.string(), true, 7);
        GameServices::install(*services);
        auto scene = std::make_unique<Scene>("game");
        Scene::setCurrent(scene.get());
        scene->addSystem(std::make_shared<UISystem>());
        scene->addSystem(std::make_shared<PhysicsWorld>());
        buildGameScene(*scene);
        scene->frame(1.0 / 60, 1.0 / 60);
        state.PauseTiming(); // tearing down is not start-up
        objects = static_cast<int>(scene->objectCount());
        scene.reset();
        HandlerRegistry::clear();
        GameServices::clear();
        services.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartUpBuildGameScene)->Unit(benchmark::kMillisecond);

} // namespace
