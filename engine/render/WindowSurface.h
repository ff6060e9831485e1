#pragma once
// A window drawn by the engine's own raster: each frame is drawn into a memory surface of the
// window's size (exactly as screenshots are drawn, so the window shows what a screenshot shows)
// and copied onto the window's own surface (SDL_GetWindowSurface + SDL_UpdateWindowSurface).
// No SDL renderer is made for the window, so no GL driver is loaded: on a machine without a GPU
// (a virtual X server, a remote desktop) that driver is Mesa's software one, which costs about
// 90 ms of start-up and 85 MB of memory and then draws our shapes no faster than we do.

#include <functional>
#include <memory>

struct SDL_Renderer;
struct SDL_Window;

namespace zumbrel {

class OffscreenTarget;

class WindowSurface {
public:
    // Null (with a log line) when SDL gives the window no surface; the caller then falls back
    // to an SDL renderer.
    static std::unique_ptr<WindowSurface> create(SDL_Window* window);
    ~WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // What frames are drawn into (an SDL software renderer over our surface, so the painter
    // fills it with the engine's raster).
    SDL_Renderer* renderer() const;
    int width() const;
    int height() const;

    // Called when the window may have changed size: when it did, the frame is remade at the
    // new size and `retarget` is told the new renderer before the old one goes (whatever holds
    // textures of the old one lets go of them there). False when nothing changed.
    bool fitWindow(const std::function<void(SDL_Renderer*)>& retarget);
    // Copies the frame onto the window and shows it; false (with a log line) when SDL fails.
    bool present();

private:
    explicit WindowSurface(SDL_Window* window);
    SDL_Window* window_;
    std::unique_ptr<OffscreenTarget> frame_;
};

} // namespace zumbrel
