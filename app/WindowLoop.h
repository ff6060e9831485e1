#pragma once
// The game in a window: SDL events in, frames at 60 per second out. Mouse and touch are the
// one pointer (screen origin bottom left, so SDL's y is flipped), Esc is the device's back
// key, closing the window quits, and a resize reaches Input and the renderer.

#include <optional>
#include <string>

#include "app/GameApp.h"
#include "engine/Math.h"

struct SDL_Window;

namespace zumbrel {

// How the window's frames are drawn. Raster: the engine's own raster into the window's surface
// (no GL driver is loaded). Gpu: SDL's accelerated renderer (GL or whatever the system offers),
// the software renderer if there is none. Auto: Gpu only where a GPU is there to use.
enum class WindowDrawing { Auto, Raster, Gpu };

class WindowLoop {
public:
    static constexpr int kFramesPerSecond = 60;

    // "auto", "raster", "gpu"; empty when the name is none of them.
    static std::optional<WindowDrawing> drawingNamed(const std::string& name);
    static const char* nameOf(WindowDrawing drawing);
    // What Auto becomes: Gpu when the machine has a GPU render device, else Raster. Without
    // one, SDL's accelerated renderer is GL on Mesa's software driver, which is slower to start,
    // far larger and no faster than our raster (bench/README.md); other choices are kept.
    static WindowDrawing resolve(WindowDrawing asked, bool gpuDevicePresent);
    // A GPU render device (a DRM render node, /dev/dri/renderD*) is present.
    static bool gpuDevicePresent();

    // True when a display looks reachable (DISPLAY or WAYLAND_DISPLAY is set).
    static bool displayAvailable();
    // Opens the window and runs until it is closed; returns the exit status. Without a display
    // it says so, points to --headless and returns 1.
    static int run(GameApp::Config config, WindowDrawing drawing = WindowDrawing::Auto);
    // A window point (pixels from the top left of a winW × winH window) on the screen the game
    // draws (screenW × screenH pixels, origin at the bottom left).
    static Vec2 windowToScreen(Vec2 window, int winW, int winH, int screenW, int screenH);
    // Hands SDL's pending events to the game (pointer, fingers, keys, resizes, focus); false
    // when the window should close. The browser build's loop uses it too.
    static bool pumpEvents(SDL_Window* window, GameApp& app);

private:
    static int runInWindow(GameApp::Config config, WindowDrawing drawing);
};

} // namespace zumbrel
