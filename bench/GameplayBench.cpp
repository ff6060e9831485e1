// The cost of play on the real game scene, headless (UI input and physics, no drawing), at the
// game's normal physics step (0.02 s; slow motion runs 1 ms steps only while a finger is down):
//
// - BM_GameplayFrameLevel10: one 60 Hz frame of level 10 in a fight. The camera and the ball
//   stand in the level's busiest enemy area, every enemy there is awake and firing at the ball,
//   the ball hovers where they can hit it and soaks every bullet, and the enemies turn but do
//   not walk, so the frame costs the same at any iteration count. Counters prove the fight:
//   bullets alive per frame (> 0), bullets that hit the ball, how far the ball drifted, the
//   level still in play.
// - BM_GameplayFrameAtLevel/N: the same fight on levels 1, 10, 30 and 60, so growth shows.
// - BM_GameplayFrameBullets/N: the level-10 fight with the enemies quiet and N bullets kept in
//   flight around the ball (topped up every frame): the frame against the number of bullets.
// - BM_FightVsBareBox2D/N: the yardstick. The fight of level N, and beside it, in the same
//   process, bare Box2D (the Debian library, called directly) stepping a copy of the same world
//   (the same bodies, shapes, mass, velocities; copied afresh every 30 frames so it stays the
//   game's world) for as many steps of the same length as the game's frame ran. The iteration
//   time is the game's frame; `bare_us` the bare steps' time per frame; `ratio` their quotient.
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
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "HeadlessGame.h"
#include "engine/render/Camera.h"
#include "game/flow/AutoPlayer.h"
#include "game/gameplay/BulletMover.h"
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

// Bodies handed on from the pool, where the engine has one.
template <typename World>
void reportReuse(benchmark::State& state, World& world) {
    if constexpr (requires { world.bodiesReused(); })
        state.counters["bodies_reused"] = static_cast<double>(world.bodiesReused());
}

struct Fight {
    std::vector<EnemyAI*> enemies; // the ones in the area the camera shows
    Vec2 ballAt;
};

// The game's normal physics step.
constexpr float kNormalStep = 0.02f;

// Level `level` in play with the camera and the ball in its busiest enemy area; see the top.
Fight enterFight(HeadlessGame& game, int level = 10) {
    game.startLevel(level);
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
    Time::fixedDeltaTime = kNormalStep;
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

void BM_GameplayFrameAtLevel(benchmark::State& state) {
    HeadlessGame game;
    const Fight fight = enterFight(game, static_cast<int>(state.range(0)));
    timeFight(state, game, fight);
    state.counters["bodies"] = game.physics().bodyCount();
}
BENCHMARK(BM_GameplayFrameAtLevel)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameBullets(benchmark::State& state) {
    HeadlessGame game;
    const Fight fight = enterFight(game, 10);
    for (EnemyAI* e : fight.enemies) e->active = false; // the bench keeps the bullets itself
    game.runner().runSeconds(3);                         // the enemies' last volleys are gone
    const int want = static_cast<int>(state.range(0));
    GameObject* tmpl = game.scene().findTemplate("bullet");
    GameObject* holder = game.hub().levelGenerator->spawnAreaBullets.get();
    if (!tmpl || !holder) {
        state.SkipWithError("no bullet template");
        return;
    }
    // Bullets drift slowly across the band above the ball, where they meet nothing but each
    // other, the enemies and the walls; the lost ones are replaced each frame.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    auto topUp = [&] {
        int alive = 0;
        for (const auto& c : holder->children())
            alive += c->compareTag("bullet") && !c->destroyPending() && c->activeInHierarchy();
        for (; alive < want; ++alive) {
            const Vec3 at{-3.5f + 7.0f * next(), fight.ballAt.y + 1.5f + 3.0f * next(), 0};
            GameObject* b = GameObject::instantiate(tmpl, at, 0, holder);
            if (auto* mover = b->getComponent<BulletMover>()) {
                const float a = 6.2831853f * next();
                mover->direction = {std::cos(a), std::sin(a), 0};
                mover->speed = 0.5f;
            }
        }
    };
    topUp();
    game.runner().step(2);
    PlayerControl* ball = game.hub().playerControl();
    const int shieldBefore = ball->shieldVal;
    double bulletFrames = 0;
    for (auto _ : state) {
        topUp();
        game.runner().step();
        bulletFrames += bulletsAlive(game);
    }
    reportFight(state, game, fight, bulletFrames, shieldBefore - ball->shieldVal);
    reportReuse<PhysicsWorld>(state, game.physics());
}
BENCHMARK(BM_GameplayFrameBullets)->Arg(0)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

// A copy of a Box2D world in a fresh bare world: every enabled body with its type, pose,
// velocities, damping, flags and mass, and every fixture with its shape and material.
std::unique_ptr<b2World> copyWorld(b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.gravityScale = b->GetGravityScale();
        d.bullet = b->IsBullet();
        d.fixedRotation = b->IsFixedRotation();
        d.allowSleep = b->IsSleepingAllowed();
        d.awake = b->IsAwake();
        b2Body* c = to->CreateBody(&d);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            c->CreateFixture(&fd);
        }
        if (d.type == b2_dynamicBody) {
            b2MassData m;
            b->GetMassData(&m);
            c->SetMassData(&m);
        }
    }
    return to;
}

void BM_FightVsBareBox2D(benchmark::State& state) {
    HeadlessGame game;
    const Fight fight = enterFight(game, static_cast<int>(state.range(0)));
    PlayerControl* ball = game.hub().playerControl();
    const int shieldBefore = ball->shieldVal;
    PhysicsWorld& physics = game.physics();
    std::unique_ptr<b2World> bare = copyWorld(physics.b2());
    double frameSec = 0, bareSec = 0, bulletFrames = 0;
    int64_t steps = 0, frames = 0;
    int bareBodies = bare->GetBodyCount();
    for (auto _ : state) {
        const int64_t before = physics.stepCount();
        const auto t0 = Clock::now();
        game.runner().step();
        const auto t1 = Clock::now();
        const int64_t n = physics.stepCount() - before;
        const float dt = Time::fixedDeltaTime;
        const auto t2 = Clock::now();
        for (int64_t i = 0; i < n; ++i) bare->Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        const auto t3 = Clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(frame);
        frameSec += frame;
        bareSec += std::chrono::duration<double>(t3 - t2).count();
        steps += n;
        bulletFrames += bulletsAlive(game);
        if (++frames % 30 == 0) {
            bare = copyWorld(physics.b2()); // the game's world as it is now
            bareBodies = std::max(bareBodies, bare->GetBodyCount());
        }
    }
    reportFight(state, game, fight, bulletFrames, shieldBefore - ball->shieldVal);
    const double perFrame = static_cast<double>(std::max<int64_t>(1, frames));
    state.counters["frame_us"] = 1e6 * frameSec / perFrame;
    state.counters["bare_us"] = 1e6 * bareSec / perFrame;
    state.counters["ratio"] = bareSec > 0 ? frameSec / bareSec : 0;
    state.counters["steps_per_frame"] = static_cast<double>(steps) / perFrame;
    state.counters["step_ms"] = 1000.0 * Time::fixedDeltaTime;
    state.counters["bare_bodies"] = bareBodies;
}
BENCHMARK(BM_FightVsBareBox2D)->Arg(10)->Arg(30)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
