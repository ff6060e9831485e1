#pragma once
// Draws a scene: the world drawables seen by the main camera, far to near (a higher z first,
// so a lower z lands on top; equal z by sorting order, then by creation), then every
// screen-space root (the UI's canvases) on top in hierarchy order (later siblings over earlier
// ones). The same draw path serves the window and the off-screen target that screenshots use.
//
// A frame is two steps: layOut() places the screen-space objects for the picture's viewport
// (and moves what follows from their size, like slider fills and list rows), then paint() only
// reads: the world through the camera for that viewport, then the laid-out items. Neither step
// touches Input; the window's size stays what Input reports. The renderer knows the UI only
// through ScreenSpaceRoot (engine/render builds below engine/ui and includes none of it).
//
// render() draws and leaves presenting to the window loop (SDL_RenderPresent after the
// frame). A Renderer made with a null target draws nothing per frame but still takes
// screenshots, which is what headless runs want.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/Viewport.h"
#include "engine/render/Color.h"
#include "engine/render/ScreenSpace.h"

struct SDL_Renderer;

namespace zumbrel {

class FrameFingerprint;
class TextCache;

class Renderer : public SceneSystem {
public:
    // The size is the picture's (the window's, for a window); the window's owner tells Input.
    Renderer(SDL_Renderer* target, int width, int height);
    ~Renderer() override;

    void resize(int w, int h);
    // Draws from now on into `target` (a window's frame remade at a new size); the texts are
    // rasterised again for it and the next frame is drawn.
    void setTarget(SDL_Renderer* target);
    int width() const { return width_; }
    int height() const { return height_; }
    Viewport viewport() const { return {width_, height_}; }
    SDL_Renderer* target() const { return target_; }

    // Drawn where no camera sees anything (also the clear colour when there is no camera).
    Color clearColor = Color::hex(0x1b1f3b);

    void render(Scene& scene) override;
    // A window sets this: render() then first works out what the frame would draw, and when
    // that is what the last drawn frame showed, draws nothing (frameDrawn() is false and the
    // window keeps the picture it has). Off by default, so every render draws.
    bool skipUnchangedFrames = false;
    bool frameDrawn() const { return drawn_; }
    // The picture on screen is lost (the window was uncovered or resized): draw the next frame.
    void invalidate() { havePrint_ = false; }
    // Renders the current frame off-screen at this renderer's size and saves it as a PNG.
    bool screenshot(Scene& scene, const std::string& pngPath);

    // Draws `scene` into any SDL renderer of the given size with the given text cache (lays
    // out for that size, then paints).
    void drawScene(Scene& scene, SDL_Renderer* into, TextCache& texts, int w, int h);

    // The layout step: every screen-space root of the scene placed for `viewport`, in drawing order.
    static ScreenItems layOut(const Scene& scene, const Viewport& viewport);

    // Texts drawn last frame, rasterised last frame (for the benchmark and tests).
    int textsRasterisedLastFrame() const;

private:
    // The painting step. Draws into `into`, or with a null `into` only adds what would be drawn
    // to `print`; reads the layout it is given and changes no object.
    void paint(const Scene& scene, const ScreenItems& screen, const Viewport& viewport, SDL_Renderer* into,
               FrameFingerprint* print, TextCache& texts) const;

    SDL_Renderer* target_ = nullptr;
    bool drawn_ = false;
    bool havePrint_ = false;
    uint64_t lastPrint_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<TextCache> texts_;
};

} // namespace zumbrel
