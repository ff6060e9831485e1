/*
 * Ties one run together: it creates the platform services, registers a pair of scenes and passes
 * frames, size, pause and window changes on to them. config_ is the shared state: size and window
 * changes are stored there as well as sent to the live renderer, so a scene set up later starts
 * with the current values. start() must come before frames can show a scene.
 */
#include "app/GameApp.h"

#include "app/DemoScene.h"
#include "app/LoaderScene.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/scene/ScriptHooks.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AppOpenManager.h"
#include "game/content/GameSceneBuilder.h"
#include "game/content/LoaderSceneBuilder.h"
#include "game/core/GameServices.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

GameApp::GameApp(Config config) : config_(std::move(config)) {
    // Reads config_, not the parameter, whose contents have been moved away by now.
    platform_ = std::make_unique<PlatformServices>(config_.settings, config_.dataDir, config_.headless,
                                                   config_.seed);
    GameServices::install(*platform_);
    Input::setScreenSize(config_.width, config_.height);
    // Set before any scene can load. It captures `this`, which is sound because GameApp can't be
    // copied.
    scenes_.setSceneSetup([this](Scene& scene) { setUpScene(scene); });
    if (config_.demo) {
        scenes_.registerScene(0, LoaderScene::kName, LoaderScene::build);
        scenes_.registerScene(1, DemoScene::kName, DemoScene::build);
    } else {
        scenes_.registerScene(0, "loader", buildLoaderScene);
        scenes_.registerScene(1, "game", buildGameScene);
    }
}

GameApp::~GameApp() {
    // The scenes go before the services their components may still call while being destroyed.
    scenes_.unloadAll();
    HandlerRegistry::clear();
    ScriptHooks::clear();
    // Must come before the reset below, since GameServices was given a reference to the object
    // that the reset destroys.
    GameServices::clear();
    platform_.reset();
}

void GameApp::setUpScene(Scene& scene) {
    // UI input first: a press on a button is the UI's before any game code reads the pointer.
    scene.addSystem(std::make_shared<UISystem>());
    scene.addSystem(std::make_shared<PhysicsWorld>());
    scene.addSystem(std::make_shared<Renderer>(config_.window, config_.width, config_.height));
}

void GameApp::start() { scenes_.loadScene(0); }

void GameApp::frame(double realFrameSeconds, double realNow) {
    platform_->tick(realFrameSeconds);
    scenes_.frame(realFrameSeconds, realNow);
}

void GameApp::resize(int width, int height) {
    // A size such as 0x0 is dropped and the last usable one stays in force.
    if (width <= 0 || height <= 0) {
        Log::debug("GameApp: ignoring a resize to " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    config_.width = width;
    config_.height = height;
    Input::setScreenSize(width, height);
    if (Renderer* r = renderer()) r->resize(width, height);
}

void GameApp::setWindowTarget(SDL_Renderer* window) {
    config_.window = window;
    // Only the active scene exists (a scene is built when it becomes active).
    if (Renderer* r = renderer()) r->setTarget(window);
}

void GameApp::setPaused(bool paused) {
    // Repeated reports of the same state stop here, so the ad manager hears only real changes.
    if (paused == paused_) return;
    paused_ = paused;
    if (AppOpenManager* appOpen = AppOpenManager::instance) appOpen->onApplicationPause(paused);
}

Renderer* GameApp::renderer() const {
    Scene* s = activeScene();
    // Null until a scene is active; resize() and setWindowTarget() then rely on config_ alone.
    return s ? s->system<Renderer>() : nullptr;
}

bool GameApp::quitRequested() const { return platform_->device->quitRequested(); }

} // namespace zumbrel
