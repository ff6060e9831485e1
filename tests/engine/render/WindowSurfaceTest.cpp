/*
 * Draws a small scene through a window surface and reads the window's own pixels back to see what
 * arrived there. The fixture sets up a hidden 60×40 window and a scene with a camera and one
 * coloured square. Each test renders, presents and then samples a point in the middle and one near
 * a corner.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <SDL.h>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowSurface.h"

namespace zumbrel {
namespace {

// SDL's offscreen video driver gives windows a surface in memory, so the way the window is
// drawn is tested without a display.
class WindowSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL chooses its video driver when the subsystem starts, so the variable has to be set
        // first.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 60, 40, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        GameObject* cam = scene.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 0, -10});
        cam->addComponent<Camera>()->orthographicSize = 5;
        cam->getComponent<Camera>()->backgroundColor = Color::hex(0x102030);
        GameObject* sq = scene.createObject("square");
        square = sq->addComponent<SpriteRenderer>();
        square->size = {2, 2};
        square->color = Color::hex(0xff8000);
    }
    void TearDown() override {
        // The window goes before the video subsystem that owns it. It is null when SetUp skipped
        // the test.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEODRIVER");
    }
    // The colour the window's own surface shows at a pixel (row 0 at the top).
    Color shown(int x, int y) {
        // Fetched on each call, because SDL invalidates the old window surface when the window is
        // resized.
        SDL_Surface* s = SDL_GetWindowSurface(window);
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        uint32_t v = 0;
        // Rows are pitch bytes apart, which may be more than width times pixel size. Copying just
        // the pixel's bytes into a zeroed value suits formats narrower than four bytes on a
        // little-endian machine.
        std::memcpy(&v, row + size_t(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
        uint8_t r, g, b;
        SDL_GetRGB(v, s->format, &r, &g, &b);
        return {r, g, b, 255};
    }

    SDL_Window* window = nullptr;
    Scene scene{"window"};
    SpriteRenderer* square = nullptr;
};

TEST_F(WindowSurfaceTest, TheWindowShowsTheFrameOurRasterDrew) {
    auto surface = WindowSurface::create(window);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->width(), 60);
    EXPECT_EQ(surface->height(), 40);
    EXPECT_TRUE(OffscreenTarget::surfaceOf(surface->renderer())) << "drawn by the engine's raster";
    EXPECT_EQ(SDL_GetRenderer(window), nullptr) << "no SDL renderer made for the window";

    Renderer renderer(surface->renderer(), surface->width(), surface->height());
    renderer.render(scene);
    ASSERT_TRUE(surface->present());
    EXPECT_EQ(shown(30, 20), Color::hex(0xff8000)) << "the square in the middle";
    EXPECT_EQ(shown(2, 2), Color::hex(0x102030)) << "the camera's background around it";
}

TEST_F(WindowSurfaceTest, AResizedWindowGetsAFrameOfItsNewSize) {
    auto surface = WindowSurface::create(window);
    ASSERT_TRUE(surface);
    Renderer renderer(surface->renderer(), surface->width(), surface->height());
    int told = 0;
    // Hands the new target to the renderer and counts the calls; a final count of 1 also proves
    // that the same-size call made none.
    auto retarget = [&](SDL_Renderer* next) {
        ++told;
        renderer.setTarget(next);
    };
    EXPECT_FALSE(surface->fitWindow(retarget)) << "same size: nothing to do";
    SDL_SetWindowSize(window, 80, 50);
    SDL_PumpEvents();
    ASSERT_TRUE(surface->fitWindow(retarget));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(surface->width(), 80);
    EXPECT_EQ(surface->height(), 50);
    // The callback swaps only the target, so the renderer is told its new size separately.
    renderer.resize(80, 50);
    // A new colour keeps pixels left from an earlier frame from passing. The point (78, 48) lies
    // outside the old 60×40 area.
    square->color = Color::hex(0x00ff40);
    renderer.render(scene);
    ASSERT_TRUE(surface->present());
    EXPECT_EQ(shown(40, 25), Color::hex(0x00ff40));
    EXPECT_EQ(shown(78, 48), Color::hex(0x102030)) << "the new corner is drawn too";
}

} // namespace
} // namespace zumbrel
