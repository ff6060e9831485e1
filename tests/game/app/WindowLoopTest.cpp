/*
 * Checks the parts of WindowLoop that can be tested without opening a window: mapping a window
 * point to the screen, refusing to run without a display, and settling how to draw. The mapping
 * and drawing tests walk tables of cases. The display test changes the process environment, so it
 * saves, unsets and restores the variables in that order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/WindowLoop.h"

using namespace zumbrel;

// The expected numbers follow x * screenW / winW and (winH - y) * screenH / winH. For (100, 100)
// in 540x960 shown at 1080x1920 that is 100 * 2 = 200 and 860 * 2 = 1720. A window size of 0
// counts as 1, so y = 10 gives (1 - 10) * 960 = -8640.
TEST(WindowLoopTest, WindowPointsFlipToTheBottomLeftOriginAndScaleToTheScreen) {
    struct Case {
        Vec2 window;
        int winW, winH, screenW, screenH;
        Vec2 screen;
    };
    const std::vector<Case> cases = {
        {{0, 0}, 540, 960, 540, 960, {0, 960}},          // top left
        {{540, 960}, 540, 960, 540, 960, {540, 0}},      // bottom right
        {{270, 720}, 540, 960, 540, 960, {270, 240}},    // the demo button
        {{100, 100}, 540, 960, 1080, 1920, {200, 1720}}, // a high-density output
        {{0.5f, 0.25f}, 1, 1, 540, 960, {270, 720}},     // a finger, as fractions
        {{10, 10}, 0, 0, 540, 960, {5400, -8640}},       // a zero-sized window does not divide by 0
    };
    for (const Case& c : cases) {
        const Vec2 s = WindowLoop::windowToScreen(c.window, c.winW, c.winH, c.screenW, c.screenH);
        EXPECT_FLOAT_EQ(s.x, c.screen.x) << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(s.y, c.screen.y) << c.window.x << "," << c.window.y;
    }
}

TEST(WindowLoopTest, WithoutADisplayTheWindowModeSaysSoAndExits1) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // The texts are copied because getenv's pointers may not outlive unsetenv. Afterwards the
    // pointers serve only as null checks, so a variable that was unset stays unset instead of
    // coming back empty.
    const std::string savedDisplay = display ? display : "", savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(WindowLoop::displayAvailable());
    testing::internal::CaptureStderr();
    EXPECT_EQ(WindowLoop::run(GameApp::Config{}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--headless"), std::string::npos);
    if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

TEST(WindowLoopTest, AutoDrawsWithTheGpuOnlyWhereThereIsOne) {
    struct Case {
        const char* name;
        bool gpu;
        WindowDrawing resolved;
    };
    const std::vector<Case> cases = {
        {"auto", false, WindowDrawing::Raster}, // a virtual X server, a machine without a GPU
        {"auto", true, WindowDrawing::Gpu},
        {"raster", true, WindowDrawing::Raster}, // asked for: kept
        {"gpu", false, WindowDrawing::Gpu},
        {"raster", false, WindowDrawing::Raster},
    };
    for (const Case& c : cases) {
        const auto asked = WindowLoop::drawingNamed(c.name);
        ASSERT_TRUE(asked) << c.name;
        EXPECT_EQ(WindowLoop::nameOf(*asked), std::string(c.name));
        EXPECT_EQ(WindowLoop::resolve(*asked, c.gpu), c.resolved) << c.name << " gpu " << c.gpu;
    }
    EXPECT_FALSE(WindowLoop::drawingNamed("opengl"));
}
