#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace zumbrel {
namespace {

const Color kGreen = Color::hex(0x00ff00);

// Remembers the window size Input reported while it was being drawn.
class InputSizeProbe : public Behaviour<InputSizeProbe, Drawable> {
public:
    Viewport seen;
    int draws = 0;
    void draw(DrawContext&) override {
        seen = Input::viewport();
        ++draws;
    }
};

class RenderLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::setScreenSize(540, 960);
        canvas = scene.createObject("canvas");
        canvas->addComponent<Canvas>();
    }
    void TearDown() override { Input::setScreenSize(540, 960); }

    GameObject* panel(const char* name, GameObject* parent) {
        GameObject* o = scene.createObject(name, parent);
        o->addComponent<RectTransform>();
        return o;
    }

    Scene scene{"layout"};
    GameObject* canvas = nullptr;
};

// A badge pinned to the top right corner: a picture of any size lays the canvas out for its own
// size (the badge in its corner), and the window's size in Input is never touched.
TEST_F(RenderLayoutTest, APictureOfAnotherSizeLaysOutForItselfAndLeavesInputAlone) {
    GameObject* badge = panel("badge", canvas);
    auto* rt = badge->getComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {300, 300};
    badge->addComponent<Image>()->color = kGreen;
    badge->getComponent<Image>()->shape = Shape::Rectangle;
    auto* probe = badge->addComponent<InputSizeProbe>();

    Renderer renderer(nullptr, 540, 960);
    const Viewport sizes[] = {{100, 200}, {60, 60}, {200, 100}};
    for (const Viewport& vp : sizes) {
        auto target = OffscreenTarget::create(vp.width, vp.height);
        ASSERT_TRUE(target);
        TextCache texts(target->renderer());
        const int before = probe->draws;
        renderer.drawScene(scene, target->renderer(), texts, vp.width, vp.height);
        EXPECT_EQ(probe->draws, before + 1);
        EXPECT_EQ(probe->seen, (Viewport{540, 960})) << vp.width << "x" << vp.height;
        EXPECT_EQ(Input::viewport(), (Viewport{540, 960}));
        // SDL pixels: y down, so the top right corner is (w-2, 1); the opposite corner is empty.
        EXPECT_EQ(target->pixel(vp.width - 2, 1), kGreen) << vp.width << "x" << vp.height;
        EXPECT_NE(target->pixel(1, vp.height - 2), kGreen) << vp.width << "x" << vp.height;
    }
}

// The layout step alone moves a slider's fill and stacks a list, before anything is painted,
// and places every drawable where the window's queries (hit-testing) find it.
TEST_F(RenderLayoutTest, TheLayoutStepPlacesFillsAndListsWhereQueriesFindThem) {
    GameObject* bar = panel("bar", canvas);
    bar->getComponent<RectTransform>()->place({0.5f, 0.8f}, {0, 0}, {600, 60});
    auto* slider = bar->addComponent<Slider>();
    GameObject* fill = panel("fill", bar);
    fill->getComponent<RectTransform>()->stretch();
    auto* fillImage = fill->addComponent<Image>();
    slider->fillRect = fill;
    slider->setValue(0.25f);

    GameObject* board = panel("board", canvas);
    board->getComponent<RectTransform>()->place({0.5f, 0.4f}, {0, 0}, {800, 500});
    auto* view = board->addComponent<ScrollView>();
    view->spacing = 10;
    GameObject* list = panel("list", board);
    view->content = list;
    for (int i = 0; i < 3; ++i) {
        GameObject* row = panel("row", list);
        row->getComponent<RectTransform>()->sizeDelta = {700, 100};
        row->addComponent<Image>();
    }

    EXPECT_FLOAT_EQ(fill->getComponent<RectTransform>()->anchorMax.x, 1.0f);
    const ScreenItems items = Renderer::layOut(scene, Input::viewport());
    EXPECT_FLOAT_EQ(fill->getComponent<RectTransform>()->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(list->getComponent<RectTransform>()->sizeDelta.y, 320.0f);

    // Drawing order is hierarchy order: the bar's own look, its fill, then the board's rows.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].drawable, slider);
    EXPECT_EQ(items[1].drawable, fillImage);
    for (size_t i = 2; i < items.size(); ++i) EXPECT_TRUE(items[i].clipped) << "row " << i - 2;

    for (const ScreenItem& it : items) {
        const RectTransform* rt = it.drawable->gameObject()->getComponent<RectTransform>();
        const Vec2 lo = it.toScreen.apply(it.rect.min()), hi = it.toScreen.apply(it.rect.max());
        const Rect queried = rt->screenRect();
        EXPECT_NEAR(std::min(lo.x, hi.x), queried.x, 1e-3f) << it.drawable->gameObject()->name();
        EXPECT_NEAR(std::min(lo.y, hi.y), queried.y, 1e-3f) << it.drawable->gameObject()->name();
        EXPECT_NEAR(std::fabs(hi.x - lo.x), queried.w, 1e-3f) << it.drawable->gameObject()->name();
        EXPECT_NEAR(std::fabs(hi.y - lo.y), queried.h, 1e-3f) << it.drawable->gameObject()->name();
    }
}

// Camera queries answer for the viewport they are given; without one, for the window.
TEST(CameraViewportTest, QueriesFollowTheViewportGiven) {
    Scene scene("camera");
    GameObject* o = scene.createObject("cam");
    o->setPosition({2, 1, -10});
    auto* cam = o->addComponent<Camera>();
    cam->orthographicSize = 5; // 10 world units tall
    struct Case {
        Viewport vp;
        float ppu;
    };
    const Case cases[] = {{{540, 960}, 96}, {{100, 200}, 20}, {{200, 100}, 10}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(cam->pixelsPerUnit(c.vp), c.ppu);
        const Vec2 centre{float(c.vp.width) * 0.5f, float(c.vp.height) * 0.5f};
        const Vec2 s = cam->worldToScreen({3, 2, 0}, c.vp);
        EXPECT_NEAR(s.x, centre.x + c.ppu, 1e-3f);
        EXPECT_NEAR(s.y, centre.y + c.ppu, 1e-3f);
        const Vec2 back = cam->screenToWorld(s, c.vp);
        EXPECT_NEAR(back.x, 3, 1e-4f);
        EXPECT_NEAR(back.y, 2, 1e-4f);
    }
    Input::setScreenSize(100, 200);
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 20);
    EXPECT_FLOAT_EQ(cam->viewWidth(), 5);
    Input::setScreenSize(540, 960);
}

} // namespace
} // namespace zumbrel
