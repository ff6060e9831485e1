/*
 * Tests a scrolling list from layout to pointer input. The fixture builds a board of 800×1000
 * units with ten rows of 180, more than the board can show; rebuildLayout stacks them, and the
 * normalised position then slides the list, with 1 at the top and 0 at the bottom. Later tests
 * feed presses, moves and wheel steps through the UI system frame by frame. Row positions are read
 * back in screen pixels, so most expected values are half the canvas units.
 */
#include <gtest/gtest.h>

#include "engine/FrameRunner.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace zumbrel {
namespace {

// A board like the world rank's: the scroll view's object holds a viewport, the viewport the
// list ("container"). 540×960 screen, so two canvas units per pixel.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input and UI state are static and would carry over from an earlier test.
        Input::reset();
        UISystem::reset();
        Input::setScreenSize(540, 960);
        scene.addSystem(std::make_shared<UISystem>());
        GameObject* canvas = scene.createObject("canvas");
        canvas->addComponent<Canvas>();
        GameObject* board = scene.createObject("board", canvas);
        // 400×500 px centred on (270, 480), so the visible part runs from y 230 to 730.
        board->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {800, 1000});
        view = board->addComponent<ScrollView>();
        view->spacing = 20;
        view->paddingTop = 10;
        GameObject* viewport = scene.createObject("viewport", board);
        viewport->addComponent<RectTransform>()->stretch();
        container = scene.createObject("container", viewport);
        auto* crt = container->addComponent<RectTransform>();
        // Hangs from the viewport's top edge at full width, so the list starts at the top and runs
        // downwards.
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        view->content = container;
        for (int i = 0; i < 10; ++i) {
            GameObject* row = scene.createObject("row" + std::to_string(i), container);
            auto* rt = row->addComponent<RectTransform>();
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->sizeDelta = {0, 180};
            row->addComponent<Image>();
            rows.push_back(row);
        }
    }
    void TearDown() override { Input::reset(); }
    // Screen y grows upwards, so the top of a row is its yMax.
    float rowTop(int i) { return rows[size_t(i)]->getComponent<RectTransform>()->screenRect().yMax(); }

    Scene scene{"scroll"};
    // Built from scene, so it has to be declared after it.
    FrameRunner runner{scene};
    ScrollView* view = nullptr;
    GameObject* container = nullptr;
    std::vector<GameObject*> rows;
};

TEST_F(ScrollViewTest, RebuildStacksShownRowsFromTheTop) {
    rows[2]->setActive(false); // hidden rows take no room
    view->rebuildLayout();
    // 9 rows of 180 with 8 gaps of 20 and 10 on top.
    EXPECT_FLOAT_EQ(view->contentHeight(), 10 + 9 * 180 + 8 * 20);
    EXPECT_FLOAT_EQ(view->viewportHeight(), 1000);
    // The board's top edge is at screen y 480 + 250 = 730 px; rows go down 100 px each.
    EXPECT_NEAR(rowTop(0), 730 - 5, 0.01f);
    EXPECT_NEAR(rowTop(1), 730 - 5 - 100, 0.01f);
    // Row 3 sits two steps down, not three, because the hidden row 2 leaves no gap.
    EXPECT_NEAR(rowTop(3), 730 - 5 - 200, 0.01f);
}

TEST_F(ScrollViewTest, NormalisedPositionOneIsTheTopZeroTheBottom) {
    view->rebuildLayout();
    // All ten rows: 10 + 10 * 180 + 9 * 20 = 1990 units, of which 1000 fit.
    const float content = view->contentHeight(), overflow = content - 1000; // 990 units
    struct Case {
        float position;
        float shift; // canvas units the list moved up
    };
    // Values outside 0 to 1 are clamped: -3 acts as 0 and 7 as 1. Position 0.35 leaves 0.65 of the
    // 990 units above the viewport, a shift of 643.5 units.
    const Case cases[] = {{1, 0}, {0, overflow}, {0.35f, 0.65f * overflow}, {-3, overflow}, {7, 0}};
    for (const Case& c : cases) {
        view->setVerticalNormalizedPosition(c.position);
        // 725 is the top of row 0 when unscrolled: 730 less 5 px of padding. The shift is halved
        // to get pixels.
        EXPECT_NEAR(rowTop(0), 725 + c.shift * 0.5f, 0.01f) << c.position;
        EXPECT_GE(view->verticalNormalizedPosition(), 0);
        EXPECT_LE(view->verticalNormalizedPosition(), 1);
    }
    view->setVerticalNormalizedPosition(0);
    const float bottomRow = rows[9]->getComponent<RectTransform>()->screenRect().y;
    EXPECT_NEAR(bottomRow, 480 - 250, 0.01f); // the last row rests on the viewport's bottom
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportCannotBeClicked) {
    view->rebuildLayout();
    int clicks = 0;
    rows[9]->addComponent<Button>()->addListener([&] { ++clicks; });
    // Row 9 starts 900 px below row 0, so its centre is at y -220, well under the viewport's
    // bottom at 230.
    const Vec2 at = rows[9]->getComponent<RectTransform>()->screenRect().center(); // below the board
    EXPECT_EQ(UISystem::buttonAt(scene, at), nullptr);
    view->setVerticalNormalizedPosition(0);
    // Taken again after scrolling, since the row has moved 495 px up and its centre is now at y
    // 275.
    const Vec2 shown = rows[9]->getComponent<RectTransform>()->screenRect().center();
    EXPECT_NE(UISystem::buttonAt(scene, shown), nullptr);
}

TEST_F(ScrollViewTest, DraggingUpScrollsDownAndDoesNotClickTheRow) {
    view->rebuildLayout();
    int clicks = 0;
    rows[1]->addComponent<Button>()->addListener([&] { ++clicks; });
    const Vec2 start = rows[1]->getComponent<RectTransform>()->screenRect().center();
    Input::pressAt(start);
    // Press, move and release each get a frame of their own, so the system sees a drag and not a
    // tap.
    runner.step();
    Input::moveTo(start + Vec2(0, 60));
    runner.step();
    // The row has travelled 60 px along with the pointer and is still under it, so it is the drag
    // that must suppress the click.
    Input::releaseAt(start + Vec2(0, 60));
    runner.step();
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(view->verticalNormalizedPosition(), 1.0f);
    // Turns the position back into units scrolled from the top; 120 of 990 leaves it near 0.879.
    const float dragged = (1 - view->verticalNormalizedPosition()) * (view->contentHeight() - 1000);
    EXPECT_NEAR(dragged, 120, 0.5f); // 60 px is 120 canvas units

    UISystem::queueWheel(1); // one step up goes back towards the top
    runner.step();
    // One wheel step has to cover the 120 units, and the position stops at 1.
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
}

} // namespace
} // namespace zumbrel
