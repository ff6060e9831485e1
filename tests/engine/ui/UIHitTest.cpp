/*
 * Tests which button a screen point reaches and what a tap then does. Tests place buttons in
 * canvas units, convert points to pixels and either ask buttonAt directly or send a press and
 * release through Input and step the runner. The system decides on the target, counts the click
 * and marks the pointer as used, while the button runs its listeners. The cases cover overlap,
 * blocking images, a release elsewhere, failing listeners, scaled objects and focus of a text
 * field.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/FrameRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace zumbrel {
namespace {

// A 540×960 screen is the reference canvas at half scale: canvas units are two per pixel.
class UIHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        UISystem::reset();
        Input::setScreenSize(540, 960);
        // Kept so that tests can read the number of clicks the system has delivered.
        ui = scene.addSystem(std::make_shared<UISystem>());
        canvas = scene.createObject("canvas");
        canvas->addComponent<Canvas>();
    }
    void TearDown() override { Input::reset(); }

    // Anchored to the canvas's bottom left corner, so centre is a plain canvas coordinate. Passing
    // no counter gives a button without listeners; a counter is captured by pointer and must
    // outlive the last click.
    Button* button(const char* name, Vec2 centre, Vec2 size, int* counter, GameObject* parent = nullptr) {
        GameObject* o = scene.createObject(name, parent ? parent : canvas);
        o->addComponent<RectTransform>()->place({0, 0}, centre, size);
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        if (counter) b->addListener([counter] { ++*counter; });
        return b;
    }
    // Canvas units to screen pixels on this screen.
    static Vec2 px(Vec2 canvasUnits) { return canvasUnits * 0.5f; }
    // Press and release are both reported before any frame runs, so this also covers a tap that is
    // shorter than a frame.
    void tap(Vec2 screen) {
        Input::pressAt(screen);
        Input::releaseAt(screen);
        runner.step(2);
    }

    Scene scene{"ui"};
    FrameRunner runner{scene};
    UISystem* ui = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UIHitTest, TopMostShownButtonTakesTheClick) {
    int under = 0, over = 0;
    Button* a = button("under", {500, 500}, {400, 400}, &under);
    Button* b = button("over", {550, 550}, {400, 400}, &over);
    struct Case {
        Vec2 at;
        Button* expected;
    };
    // Per axis, under covers 300 to 700 and over covers 350 to 750. So 550 lies in both and goes
    // to the later one, 320 only in under, 740 only in over, and (900, 300) in neither.
    const Case cases[] = {{px({550, 550}), b}, {px({320, 320}), a}, {px({740, 740}), b}, {px({900, 300}), nullptr}};
    for (const Case& c : cases) EXPECT_EQ(UISystem::buttonAt(scene, c.at), c.expected) << c.at.x << "," << c.at.y;

    tap(px({550, 550}));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    b->gameObject()->setActive(false); // a hidden button is not there to be hit
    EXPECT_EQ(UISystem::buttonAt(scene, px({550, 550})), a);
    tap(px({550, 550}));
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(UIHitTest, NonInteractableButtonsLetTheClickThroughAndBackdropsBlockIt) {
    int under = 0;
    Button* a = button("under", {500, 500}, {400, 400}, &under);
    Button* top = button("disabled", {500, 500}, {400, 400}, nullptr);
    top->interactable = false;
    // The disabled button lies on top, yet the lookup passes through to the one below.
    EXPECT_EQ(UISystem::buttonAt(scene, px({500, 500})), a);
    GameObject* backdrop = scene.createObject("backdrop", canvas);
    backdrop->addComponent<RectTransform>()->stretch();
    // No button is attached: an image that is a raycast target is enough to stop the click.
    backdrop->addComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(UISystem::buttonAt(scene, px({500, 500})), nullptr);
    tap(px({500, 500}));
    EXPECT_EQ(under, 0);
    // The pointer counts as over the UI although no button could take it, so the game can leave
    // the tap alone.
    EXPECT_TRUE(UISystem::pointerOverUI());
}

TEST_F(UIHitTest, ClickNeedsPressAndReleaseOnTheSameButtonAndConsumesThePointer) {
    int left = 0, right = 0;
    button("left", {200, 500}, {300, 300}, &left);
    button("right", {800, 500}, {300, 300}, &right);
    Input::pressAt(px({200, 500}));
    // A frame between press and release lets the system note the button that was pressed first.
    runner.step();
    EXPECT_TRUE(UISystem::consumedThisFrame());
    Input::releaseAt(px({800, 500}));
    runner.step();
    // Neither button gets the click, not the one pressed and not the one released on.
    EXPECT_EQ(left + right, 0);
    EXPECT_EQ(ui->clickCount(), 0);

    Input::pressAt(px({100, 1500})); // empty canvas: the game gets the pointer
    runner.step();
    EXPECT_FALSE(UISystem::consumedThisFrame());
    EXPECT_FALSE(UISystem::pointerOverUI());
    Input::releaseAt(px({100, 1500}));
    runner.step();
}

TEST_F(UIHitTest, RemoveAllListenersLeavesNone) {
    int count = 0;
    Button* b = button("b", {500, 500}, {300, 300}, &count);
    b->addListener([&] { count += 10; });
    EXPECT_EQ(b->listenerCount(), 2u);
    b->removeAllListeners();
    EXPECT_EQ(b->listenerCount(), 0u);
    tap(px({500, 500}));
    // Calls the button directly, past the system, so it adds nothing to the click count checked
    // below.
    b->click();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ui->clickCount(), 1); // the click landed; nobody listened
}

TEST_F(UIHitTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    int after = 0;
    Button* b = button("shaky", {500, 500}, {300, 300}, nullptr);
    b->addListener([] { throw std::runtime_error("boom"); });
    b->addListener([&] { ++after; });
    // Has to exist before the click to catch the message.
    LogCapture log;
    b->click();
    // The failing listener was added first, so this one runs only if the exception is caught per
    // listener.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(UIHitTest, ScaledToNothingIsNotHit) {
    int count = 0;
    Button* b = button("popping", {500, 500}, {300, 300}, &count);
    b->gameObject()->setLocalScale({0, 0, 0}); // a panel about to pop in
    EXPECT_EQ(UISystem::buttonAt(scene, px({500, 500})), nullptr);
    b->gameObject()->setLocalScale({2, 2, 1}); // grown: the edges reach further
    // 300 units doubled reach from 200 to 800, so x 780 is inside; unscaled, the edge would be at
    // 650.
    EXPECT_EQ(UISystem::buttonAt(scene, px({500 + 280, 500})), b);
}

TEST_F(UIHitTest, ClickFocusesAnInputFieldAndAClickElsewhereEndsTheEdit) {
    GameObject* o = scene.createObject("nick", canvas);
    o->addComponent<RectTransform>()->place({0, 0}, {500, 1200}, {600, 120});
    auto* field = o->addComponent<InputField>();
    field->characterLimit = 5;
    std::string ended;
    field->addEndEditListener([&](const std::string& s) { ended = s; });
    tap(px({500, 1200}));
    ASSERT_EQ(InputField::focused(), field);
    InputField::handleTextInput("Zümbrel!");
    // The limit counts characters, not bytes: Zümbr is five characters but six bytes in UTF-8, and
    // a byte limit would have cut off the r.
    EXPECT_EQ(field->text, "Zümbr");
    field->backspace();
    EXPECT_EQ(field->text, "Zümb");
    // Lands on bare canvas, well below the field, which spans y 1140 to 1260.
    tap(px({500, 300}));
    EXPECT_EQ(InputField::focused(), nullptr);
    // The listener gets the text as it stands when the edit ends, after the backspace.
    EXPECT_EQ(ended, "Zümb");
}

} // namespace
} // namespace zumbrel
