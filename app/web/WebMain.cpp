// zumbrel in a browser page: the game on the page's canvas, one frame per animation frame of
// the browser (no threads), saved data on the file system the page keeps in IndexedDB, and the
// headless driver reachable from the page's JavaScript (window.zumbrel.run, .state).
//
// The page (index.html with zumbrel-page.js) mounts the persistent folder before main runs,
// shows the loading bar, turns the browser's back into the game's back key and calls the
// exported functions below.

#include <SDL.h>
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "app/WindowLoop.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "engine/Random.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "game/flow/LoadManager.h"
#include "platform/BuildSettings.h"
#include "platform/PlatformServices.h"

using namespace zumbrel;

namespace {

// Where the page mounts the persistent folder.
constexpr const char* kSaveDir = "/save";

struct Page {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<GameApp> game;
    SystemRealClock clock;
    double started = 0;
    double last = 0;
    bool audioWanted = false;   // the player touched the page: browsers allow sound from then on
    bool audioStarted = false;
    bool firstFrameTold = false;
    // A driver run in the page replaces the live game while it lasts.
    std::unique_ptr<GameApp> runGame;
    std::unique_ptr<ScriptDriver> driver;
    int runs = 0;
    std::string reply;  // the last answer handed to the page (kept alive for its pointer)
};

Page& page() {
    static Page p;
    return p;
}

// The server the page came from (its host and port), unless the page says otherwise.
BuildSettings pageSettings() {
    BuildSettings settings;
    char* host = reinterpret_cast<char*>(EM_ASM_INT({
        var h = (Module.zumbrelServer && Module.zumbrelServer.host) || location.hostname || '127.0.0.1';
        return allocateUTF8(h);
    }));
    const int port = EM_ASM_INT({
        if (Module.zumbrelServer && Module.zumbrelServer.port) return Module.zumbrelServer.port;
        if (location.port) return parseInt(location.port, 10);
        return location.protocol === 'https:' ? 443 : 80;
    });
    if (host) {
        settings.scoreServerHost = host;
        free(host);
    }
    if (port > 0 && port < 65536) settings.scoreServerPort = port;
    // No remote source: the studio's values are compiled in as the defaults, as on the desktop.
    return settings;
}

GameApp::Config liveConfig() {
    Page& p = page();
    GameApp::Config config;
    config.dataDir = kSaveDir;
    config.headless = false;
    config.window = p.renderer;
    config.settings = pageSettings();
    config.seed = static_cast<uint64_t>(SDL_GetTicks()) + 1;
    SDL_GetRendererOutputSize(p.renderer, &config.width, &config.height);
    return config;
}

// What a new process would start from: the frame clocks at zero, nothing left in the queue of
// work for the main loop (the game that posted it is gone; its work checks for that).
void freshProcessState() {
    MainThreadQueue::drain();
    Time::reset();
    Input::reset();
}

void startLiveGame() {
    Page& p = page();
    p.game = std::make_unique<GameApp>(liveConfig());
    p.game->start();
    p.started = p.last = p.clock.nowSeconds();
    Log::debug("web: " + std::to_string(p.game->width()) + "x" + std::to_string(p.game->height()));
}

void frame() {
    Page& p = page();
    if (!p.game) return;  // a driver run has the page
    GameApp& app = *p.game;
    WindowLoop::pumpEvents(p.window, app);
    if (p.audioWanted && !p.audioStarted) {
        AudioSystem::start(false);
        p.audioStarted = true;
    }
    const double now = p.clock.nowSeconds();
    // As in the desktop's window: a frame that would look like the one shown is not drawn
    // again (an idle menu would otherwise keep a phone's GPU busy).
    if (Renderer* r = app.renderer()) r->skipUnchangedFrames = true;
    app.frame(now - p.last, now);
    p.last = now;
    if (Renderer* r = app.renderer(); !r || r->frameDrawn()) SDL_RenderPresent(p.renderer);
    if (!p.firstFrameTold && app.activeScene() && app.activeScene()->name() != "loader") {
        p.firstFrameTold = true;
        EM_ASM({ if (Module.zumbrelStarted) Module.zumbrelStarted(); });
    }
}

} // namespace

extern "C" {

// Links in the JavaScript helpers SDL's audio needs (zumbrel-library.js); does nothing.
void zumbrel_web_link_helpers();

// The player touched or clicked the page (browsers open sound only after that).
EMSCRIPTEN_KEEPALIVE void zumbrel_web_user_gesture() { page().audioWanted = true; }

// The browser's back: the game's back key, which closes the open panel.
EMSCRIPTEN_KEEPALIVE void zumbrel_web_back() { Input::pressBack(); }

// The page lost or got back the player's eye (tab hidden, phone locked).
EMSCRIPTEN_KEEPALIVE void zumbrel_web_visible(int visible) {
    if (page().game) page().game->setPaused(!visible);
}

// The canvas's size in CSS pixels changed (SDL applies the pixel ratio).
EMSCRIPTEN_KEEPALIVE void zumbrel_web_resize(int width, int height) {
    Page& p = page();
    if (!p.window || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(p.window, width, height);
    int w = width, h = height;
    SDL_GetRendererOutputSize(p.renderer, &w, &h);
    if (p.game) {
        p.game->resize(w, h);
        if (Renderer* r = p.game->renderer()) r->invalidate();
    }
}

// The live game's `state`, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* zumbrel_web_state() {
    Page& p = page();
    GameApp* app = p.game ? p.game.get() : p.runGame.get();
    if (!app) return "null";
    const double seconds = p.game ? p.clock.nowSeconds() - p.started : 0;
    p.reply = ScriptDriver::stateOf(*app, seconds).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return p.reply.c_str();
}

// A driver run: the live game makes way for a headless one on simulated clocks with its own
// data folder (DATA_DIR under /tmp, kept between runs of the same name, so a second launch on the
// same data works), exactly as `zumbrel --headless --data-dir DIR --seed SEED --max-seconds MAX
// [--settings FILE]` would run it. Returns 0, or 1 when a run is already going.
EMSCRIPTEN_KEEPALIVE int zumbrel_web_run_begin(const char* dataDir, int seed, double maxSeconds,
                                               const char* settingsFile) {
    Page& p = page();
    if (p.driver) return 1;
    p.game.reset();
    AudioSystem::shutdown();
    p.audioStarted = false;
    freshProcessState();
    GameApp::Config config;
    config.dataDir = std::string("/tmp/") + (dataDir && *dataDir ? dataDir : "run-" + std::to_string(++p.runs));
    config.headless = true;
    config.seed = static_cast<uint64_t>(seed);
    Random::global().seed(static_cast<uint64_t>(seed));
    try {
        config.settings = BuildSettings::load(settingsFile ? settingsFile : "");
    } catch (const std::exception& e) {
        Log::debug(std::string("web: the run's settings are unusable: ") + e.what());
    }
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    AudioSystem::start(true);
    p.runGame = std::make_unique<GameApp>(config);
    p.runGame->start();
    p.driver = std::make_unique<ScriptDriver>(*p.runGame, maxSeconds > 0 ? maxSeconds : 120.0);
    return 0;
}

// One script line; the reply's JSON text, or "" for a blank or comment line, or "end" once the
// run has ended (quit, a bad command, the time limit).
EMSCRIPTEN_KEEPALIVE const char* zumbrel_web_run_line(const char* line) {
    Page& p = page();
    if (!p.driver) return "end";
    if (p.driver->outcome() != ScriptDriver::Outcome::Running) return "end";
    auto reply = p.driver->execute(line ? line : "");
    p.reply = reply ? reply->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) : "";
    return p.reply.c_str();
}

EMSCRIPTEN_KEEPALIVE int zumbrel_web_run_in_flight() { return page().driver ? page().driver->inFlight() : 0; }

EMSCRIPTEN_KEEPALIVE int zumbrel_web_run_step_network() {
    Page& p = page();
    if (!p.driver) return 0;
    try {
        return p.driver->stepNetwork();
    } catch (const std::exception& e) {
        // The time bound: the `net wait` line that follows reports it.
        return 0;
    }
}

// Ends the run (its exit status, as the desktop's would be) and brings the live game back
// from its save.
EMSCRIPTEN_KEEPALIVE int zumbrel_web_run_end() {
    Page& p = page();
    if (!p.driver) return -1;
    const int status = p.driver->exitStatus();
    p.driver.reset();
    p.runGame.reset();
    AudioSystem::shutdown();
    freshProcessState();
    startLiveGame();
    return status;
}

} // extern "C"

int main() {
    zumbrel_web_link_helpers();
    Log::setStderrEnabled(true);
    std::error_code ec;
    std::filesystem::create_directories(kSaveDir, ec);
    Log::setFile(std::string(kSaveDir) + "/zumbrel.log");
    Log::debug(std::string("zumbrel ") + ZUMBREL_VERSION + " (browser)");

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        EM_ASM({ if (Module.zumbrelFail) Module.zumbrelFail('graphics', UTF8ToString($0)); }, SDL_GetError());
        return 1;
    }
    Page& p = page();
    const int cssW = EM_ASM_INT({ return Module.canvas.clientWidth || 540; });
    const int cssH = EM_ASM_INT({ return Module.canvas.clientHeight || 960; });
    p.window = SDL_CreateWindow("Zumbrel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, cssW, cssH,
                                SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (p.window) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (p.window && !p.renderer) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_SOFTWARE);
    if (!p.renderer) {
        EM_ASM({ if (Module.zumbrelFail) Module.zumbrelFail('graphics', UTF8ToString($0)); }, SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(p.renderer, SDL_BLENDMODE_BLEND);
    startLiveGame();
    // 0: the browser's own pace (its animation frames, 60 a second on most screens).
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
