#include "app/WindowLoop.h"

#include <SDL.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <iostream>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowSurface.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"
#include "game/flow/LoadManager.h"

namespace zumbrel {
namespace {

const char* kNoDisplay =
    "zumbrel: no display found, so no window can open.\n"
    "Run it without a window instead: zumbrel --headless --script FILE (see zumbrel --help).\n";

// Milliseconds since the process was started (to 10 ms or so: the kernel counts its start in
// clock ticks), for the start-up log lines.
double msSinceExec() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // The process name may hold spaces: fields are counted from its closing parenthesis.
    const char* p = std::strrchr(buf, ')');
    if (!p) return -1;
    unsigned long long start = 0;
    int field = 2;
    for (const char* q = p + 1; *q && field < 22; ++q)
        if (*q == ' ' && ++field == 22) start = std::strtoull(q + 1, nullptr, 10);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - static_cast<double>(start) / ticks) * 1000.0;
}

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;            // Gpu: SDL's renderer of the window
    std::unique_ptr<WindowSurface> surface;      // Raster: our frame and the window's surface
    ~Window() {
        surface.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    SDL_Renderer* target() const { return surface ? surface->renderer() : renderer; }
    void present() {
        if (surface) surface->present();
        else SDL_RenderPresent(renderer);
    }
};

// The size frames are drawn at: the renderer's output, or the window's in pixels.
void drawingSize(SDL_Window* window, int& w, int& h) {
    w = h = 0;
    if (SDL_Renderer* r = SDL_GetRenderer(window)) {
        SDL_GetRendererOutputSize(r, &w, &h);
        return;
    }
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window, &w, &h);
#else
    SDL_GetWindowSize(window, &w, &h);
#endif
}

Vec2 toScreen(SDL_Window* window, GameApp& app, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    return WindowLoop::windowToScreen(Vec2(static_cast<float>(x), static_cast<float>(y)), ww, wh, app.width(),
                                      app.height());
}

// Fingers come in as fractions of the window.
Vec2 fingerToScreen(GameApp& app, float nx, float ny) {
    return WindowLoop::windowToScreen(Vec2(nx, ny), 1, 1, app.width(), app.height());
}

} // namespace

bool WindowLoop::pumpEvents(SDL_Window* window, GameApp& app) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0, h = 0;
                drawingSize(window, w, h);
                app.resize(w, h);
                if (Renderer* r = app.renderer()) r->invalidate();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                if (Renderer* r = app.renderer()) r->invalidate();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                app.setPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                app.setPaused(false);
            }
            break;
        // Touch arrives as finger events; SDL also mirrors it as mouse events, which are
        // skipped so a tap is not counted twice.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::pressAt(toScreen(window, app, e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::releaseAt(toScreen(window, app, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::moveTo(toScreen(window, app, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            UISystem::queueWheel(static_cast<float>(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
            Input::pressAt(fingerToScreen(app, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::moveTo(fingerToScreen(app, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Input::releaseAt(fingerToScreen(app, e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::pressBack();
            else if (e.key.keysym.sym == SDLK_BACKSPACE) InputField::handleBackspace();
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) InputField::handleSubmit();
            break;
        case SDL_TEXTINPUT:
            InputField::handleTextInput(e.text.text);
            break;
        default:
            break;
        }
    }
    return true;
}

Vec2 WindowLoop::windowToScreen(Vec2 window, int winW, int winH, int screenW, int screenH) {
    // The renderer's output may differ from the window's size (high-density displays).
    const float sx = static_cast<float>(screenW) / static_cast<float>(std::max(1, winW));
    const float sy = static_cast<float>(screenH) / static_cast<float>(std::max(1, winH));
    return {window.x * sx, static_cast<float>(screenH) - window.y * sy};
}

std::optional<WindowDrawing> WindowLoop::drawingNamed(const std::string& name) {
    if (name == "auto") return WindowDrawing::Auto;
    if (name == "raster") return WindowDrawing::Raster;
    if (name == "gpu") return WindowDrawing::Gpu;
    return std::nullopt;
}

const char* WindowLoop::nameOf(WindowDrawing drawing) {
    switch (drawing) {
    case WindowDrawing::Raster: return "raster";
    case WindowDrawing::Gpu: return "gpu";
    default: return "auto";
    }
}

WindowDrawing WindowLoop::resolve(WindowDrawing asked, bool gpu) {
    if (asked != WindowDrawing::Auto) return asked;
    return gpu ? WindowDrawing::Gpu : WindowDrawing::Raster;
}

bool WindowLoop::gpuDevicePresent() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

bool WindowLoop::displayAvailable() { return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY"); }

int WindowLoop::run(GameApp::Config config, WindowDrawing drawing) {
    if (!displayAvailable() || SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (displayAvailable()) Log::debug(std::string("window: SDL video failed: ") + SDL_GetError());
        std::cerr << kNoDisplay;
        return 1;
    }
    const int status = runInWindow(std::move(config), drawing);
    // SDL_Quit, not just the subsystems: it also lets go of the desktop bus connection.
    SDL_Quit();
    return status;
}

int WindowLoop::runInWindow(GameApp::Config config, WindowDrawing asked) {
    const WindowDrawing drawing = resolve(asked, asked == WindowDrawing::Auto && gpuDevicePresent());
    Window w;
    w.window = SDL_CreateWindow("Zumbrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, SDL_WINDOW_RESIZABLE);
    if (w.window && drawing == WindowDrawing::Raster) {
        w.surface = WindowSurface::create(w.window);
        if (!w.surface) Log::debug("window: the window has no surface to draw into; trying SDL's renderer");
    }
    if (w.window && !w.surface) {
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // No GPU driver: the software renderer draws the same frame, only slower.
        if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w.window || !w.target()) {
        Log::debug(std::string("window: cannot open a window: ") + SDL_GetError());
        std::cerr << kNoDisplay;
        return 1;
    }
    SDL_SetRenderDrawBlendMode(w.target(), SDL_BLENDMODE_BLEND);
    SDL_StartTextInput();

    config.window = w.target();
    config.headless = false;
    if (w.surface) {
        config.width = w.surface->width();
        config.height = w.surface->height();
    } else {
        SDL_GetRendererOutputSize(w.renderer, &config.width, &config.height);
    }
    {
        GameApp app(config);
        app.start();
        Log::debug("window: " + std::to_string(config.width) + "x" + std::to_string(config.height) + ", drawn by " +
                   (w.surface ? "the engine's raster into the window's surface" : "SDL's renderer"));
        // What a drawn frame of the game costs (its update, drawing and showing), for the log
        // line at the end: how the two ways of drawing compare on a machine (bench/README.md).
        double drawSeconds = 0;
        long framesShown = 0;

        SystemRealClock clock;
        double last = clock.nowSeconds();
        bool audioStarted = false;
        bool gameShown = false;
        while (WindowLoop::pumpEvents(w.window, app) && !app.quitRequested()) {
            if (w.surface)
                w.surface->fitWindow([&app](SDL_Renderer* frame) { app.setWindowTarget(frame); });
            // The game asks for its frame rate when it starts (AppSet); 60 until it does.
            const int fps = AppSet::targetFrameRate > 0 ? AppSet::targetFrameRate : kFramesPerSecond;
            const double frameSeconds = 1.0 / fps;
            const double now = clock.nowSeconds();
            // A frame that would look like the one on screen is not drawn again (the idle menu
            // would otherwise keep a core busy redrawing the same picture).
            if (Renderer* before = app.renderer()) before->skipUnchangedFrames = true;
            app.frame(now - last, now);
            last = now;
            // Asked again: a frame that finished loading a scene replaced the scene's renderer.
            Renderer* renderer = app.renderer();
            // While a scene loads its progress climbs one step a frame, and a present may wait
            // for the display's refresh: after the loader's first picture those frames are not
            // presented, so the game scene comes up a few refreshes sooner.
            const bool loadingFrame = audioStarted && app.scenes().loading();
            if ((!renderer || renderer->frameDrawn()) && !loadingFrame) {
                w.present();
                if (renderer && gameShown) {
                    drawSeconds += clock.nowSeconds() - now;
                    ++framesShown;
                }
            } else if (loadingFrame && renderer) {
                renderer->invalidate();
            }
            // The first picture is on screen; opening the sound device can wait until then.
            if (!audioStarted) {
                Log::debug("window: first frame " + std::to_string(std::lround(msSinceExec())) + " ms after start");
                AudioSystem::start(false);
                audioStarted = true;
            }
            if (!gameShown && app.activeScene() && app.activeScene()->name() != "loader") {
                gameShown = true;
                Log::debug("window: first frame of '" + app.activeScene()->name() + "' " +
                           std::to_string(std::lround(msSinceExec())) + " ms after start");
            }
            // Vsync usually paces the loop; this keeps it at 60 on fast displays or without vsync.
            const double spent = clock.nowSeconds() - now;
            if (spent < frameSeconds && !app.scenes().loading())
                SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000));
        }
        if (framesShown > 0)
            Log::debug("window: " + std::to_string(framesShown) + " frames of the game drawn, " +
                       std::to_string(drawSeconds * 1000.0 / double(framesShown)).substr(0, 5) +
                       " ms each to update, draw and show (" + (w.surface ? "raster" : "gpu") + ")");
    }
    AudioSystem::shutdown();
    SDL_StopTextInput();
    return 0;
}

} // namespace zumbrel
