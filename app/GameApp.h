#pragma once
// The game as one object: the platform services of this run, the scenes (loader = 0, the game
// scene = 1, or the engine demo's pair) and the systems every scene gets (UI input, physics,
// rendering). The window loop and the
// headless driver both drive it one frame at a time; nothing here knows which of them does.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"
#include "platform/BuildSettings.h"

struct SDL_Renderer;

namespace zumbrel {

class Renderer;
struct PlatformServices;

class GameApp {
public:
    struct Config {
        std::string dataDir;        // empty: in-memory store and events (tests)
        BuildSettings settings;
        bool headless = true;
        // The engine demo (its own loader and demo scene) instead of the game.
        bool demo = false;
        uint64_t seed = 1;
        // The window's renderer; null in headless mode (screenshots still work).
        SDL_Renderer* window = nullptr;
        int width = 540;
        int height = 960;
    };

    explicit GameApp(Config config);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Queues the loader scene; it appears at the first frame.
    void start();
    void frame(double realFrameSeconds, double realNow);
    // The desktop's version of a phone app going to the background and back: leaving the
    // window pauses, coming back resumes (which may offer an app-open ad).
    void setPaused(bool paused);
    void resize(int width, int height);
    // The window's frame was remade (a resize): the scene draws into `window` from now on.
    void setWindowTarget(SDL_Renderer* window);

    SceneManager& scenes() { return scenes_; }
    Scene* activeScene() const { return scenes_.activeScene(); }
    // The active scene's renderer (null before the first frame).
    Renderer* renderer() const;
    PlatformServices& platform() { return *platform_; }
    bool quitRequested() const;
    int width() const { return config_.width; }
    int height() const { return config_.height; }

private:
    void setUpScene(Scene& scene);

    Config config_;
    std::unique_ptr<PlatformServices> platform_;
    SceneManager scenes_;
    bool paused_ = false;
};

} // namespace zumbrel
