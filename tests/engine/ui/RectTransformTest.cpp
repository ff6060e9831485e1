/*
 * Checks how anchors, pivots, offsets and object scale turn into screen pixels. A canvas scales
 * its reference size to the screen, and each rectangle is placed within its parent in canvas
 * units, with y growing upwards. The tests change the global screen size and read the rectangles
 * straight away, without running a frame. The expected numbers can be worked out by hand from the
 * 1080×1920 reference.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace zumbrel {
namespace {

// Allows a hundredth of a pixel for rounding; the text tells which rectangle and screen failed.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObj = scene.createObject("canvas");
        canvas = canvasObj->addComponent<Canvas>();
    }
    // The screen size is global, so it is put back for the tests that follow.
    void TearDown() override { Input::setScreenSize(540, 960); }
    RectTransform* add(const char* name, GameObject* parent) {
        return scene.createObject(name, parent)->addComponent<RectTransform>();
    }
    Scene scene{"rect"};
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(RectTransformTest, ScaleFactorMatchesWidthOrHeight) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // At match 0 only the width ratio counts, at 1 only the height ratio: 1080 / 1920 = 0.5625. In
    // between the blend is geometric: ratios of 2 and 0.5 at match 0.5 give 1, where a plain
    // average would give 1.25.
    const Case cases[] = {
        {540, 960, 0.5f, 0.5f},  {1080, 1920, 0.5f, 1.0f}, {1080, 1080, 0.0f, 1.0f},
        {1080, 1080, 1.0f, 0.5625f}, {2160, 960, 0.5f, 1.0f}, // twice as wide, half as tall
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::scaleFactorFor({1080, 1920}, c.match, c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h;
}

TEST_F(RectTransformTest, AnchorsFollowTheScreenAtTwoSizes) {
    // A top bar stretched across the width, 200 tall; a 300×100 badge 40 in from the bottom
    // right corner; a button centred on the screen.
    RectTransform* bar = add("bar", canvasObj);
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    // With the anchors spread across the width, 0 means exactly as wide as the parent; the height
    // is absolute because both anchors share one y.
    bar->sizeDelta = {0, 200};
    RectTransform* badge = add("badge", canvasObj);
    // Anchor and pivot are both the bottom right corner, so the offset moves that corner. At half
    // scale it lands at x 540 - 20 = 520, and the 150 px width puts the left edge at 370.
    badge->anchorMin = badge->anchorMax = {1, 0};
    badge->pivot = {1, 0};
    badge->anchoredPosition = {-40, 40};
    badge->sizeDelta = {300, 100};
    RectTransform* mid = add("mid", canvasObj);
    mid->place({0.5f, 0.5f}, {0, 0}, {400, 160});
    RectTransform* label = add("label", mid->gameObject()); // inset 20 inside the button
    // The insets are canvas units too, so 20 takes 10 px off each side at half scale: 200×80
    // becomes 180×60.
    label->stretch(20, 20, 20, 20);

    struct Case {
        int w, h;
        Rect bar, badge, mid, label;
    };
    const Case cases[] = {
        // Reference proportions at half size: every canvas unit is half a pixel.
        {540, 960, {0, 860, 540, 100}, {370, 20, 150, 50}, {170, 440, 200, 80}, {180, 450, 180, 60}},
        // Twice as wide and half as tall as the reference: scale 1, the canvas 2160 units wide.
        {2160, 960, {0, 760, 2160, 200}, {1820, 40, 300, 100}, {880, 400, 400, 160}, {900, 420, 360, 120}},
    };
    for (const Case& c : cases) {
        Input::setScreenSize(c.w, c.h);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        expectRect(bar->screenRect(), c.bar, "bar " + at);
        expectRect(badge->screenRect(), c.badge, "badge " + at);
        expectRect(mid->screenRect(), c.mid, "mid " + at);
        expectRect(label->screenRect(), c.label, "label " + at);
    }
}

TEST_F(RectTransformTest, ObjectScaleAndPositionApplyAboutThePivot) {
    Input::setScreenSize(540, 960);
    RectTransform* r = add("panel", canvasObj);
    r->place({0.5f, 0.5f}, {0, 0}, {400, 400});
    r->gameObject()->setLocalScale({0.5f, 0.5f, 1});
    // 400 units at object scale 0.5 and canvas scale 0.5 are 100 px, centred on (270, 480), hence
    // the corner at (220, 430).
    expectRect(r->screenRect(), {220, 430, 100, 100}, "half scale");
    r->gameObject()->setLocalPosition({100, 0, 0}); // a local move tween, in canvas units
    // 100 units are 50 px, so x goes from 220 to 270.
    expectRect(r->screenRect(), {270, 430, 100, 100}, "moved");
    EXPECT_TRUE(r->containsScreenPoint({300, 480}));
    // x 230 was inside before the move, so this fails if the hit test uses a stale rectangle.
    EXPECT_FALSE(r->containsScreenPoint({230, 480}));
}

TEST_F(RectTransformTest, OutsideACanvasThereIsNoScreenRect) {
    GameObject* loose = scene.createObject("loose");
    auto* r = loose->addComponent<RectTransform>();
    EXPECT_EQ(r->canvas(), nullptr);
    EXPECT_EQ(r->screenRect(), Rect{});
}

} // namespace
} // namespace zumbrel
