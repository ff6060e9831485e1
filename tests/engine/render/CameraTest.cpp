/*
 * Checks an orthographic camera's arithmetic between pixels, viewport fractions and world units,
 * and the rule by which Camera::main picks one camera of a scene. The conversions take the window
 * size from Input, which is shared state, so the fixture sets it before and after each test. The
 * choice of main camera is tested twice: directly on a small scene, and through a table of scene
 * changes whose answers are also compared with a plain search written here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace zumbrel {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Input::setScreenSize(540, 960); }
    // The size outlives a test: the round trip ends on 960×540, which later tests would otherwise
    // inherit.
    void TearDown() override { Input::setScreenSize(540, 960); }

    Camera* makeCamera(Vec3 at, float size, const char* tag = "MainCamera") {
        GameObject* o = scene.createObject("cam");
        o->setTag(tag);
        // The position is set before the camera is added, so the component already finds its
        // object in place; the zero depth test at the end relies on this.
        o->setPosition(at);
        auto* c = o->addComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
    Scene scene{"camera"};
};

// Expected values follow from pixels per unit = height / (2 × size), measured from the screen
// centre. In the fourth case that is 1920 / 10 = 192, so x = (1080 - 540) / 192 = 2.8125 and y =
// (0 - 960) / 192 = -5.
TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    struct Case {
        int w, h;
        Vec3 camAt;
        float size;
        Vec2 screen;
        Vec2 world;
    };
    // Size 8 on a 540×960 screen: 60 px per unit, the view 9 units wide.
    const Case cases[] = {
        {540, 960, {0, 0, -10}, 8, {270, 480}, {0, 0}},
        {540, 960, {0, 0, -10}, 8, {0, 0}, {-4.5f, -8}},
        {540, 960, {2, 30, -10}, 8, {540, 960}, {6.5f, 38}},
        {1080, 1920, {0, 0, -10}, 5, {1080, 0}, {2.8125f, -5}},
        {960, 540, {1, 1, -10}, 3, {480, 540}, {1, 4}},
    };
    for (const Case& c : cases) {
        Input::setScreenSize(c.w, c.h);
        Camera* cam = makeCamera(c.camAt, c.size);
        const Vec2 world = cam->screenToWorld(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(world.y, c.world.y, 1e-4f) << c.w << "x" << c.h;
        const Vec2 back = cam->worldToScreen(Vec3(world, 0));
        // Looser than the world check because this is in pixels, and one world unit spans 60 to
        // 192 of them here.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
        GameObject::destroy(cam->gameObject());
        scene.flushDestroys();
    }
}

// Viewport (0,0) is the bottom left and (1,1) the top right. Size 8 is half the height, so y runs
// from 10 - 8 = 2 to 18, and 0.75 of the way up is 2 + 0.75 × 16 = 14; half the width is 8 × 540 /
// 960 = 4.5.
TEST_F(CameraTest, ViewportCornersAreTheViewEdges) {
    Camera* cam = makeCamera({0, 10, -10}, 8);
    EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f);
    const Vec2 bl = cam->viewportToWorld({0, 0}), tr = cam->viewportToWorld({1, 1});
    EXPECT_NEAR(bl.x, -4.5f, 1e-4f);
    EXPECT_NEAR(bl.y, 2, 1e-4f);
    EXPECT_NEAR(tr.x, 4.5f, 1e-4f);
    EXPECT_NEAR(tr.y, 18, 1e-4f);
    const Vec2 mid = cam->viewportToWorld({0.5f, 0.75f});
    EXPECT_NEAR(mid.y, 14, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsHiddenOnes) {
    Camera* plain = makeCamera({0, 0, -10}, 5, "Untagged");
    EXPECT_EQ(Camera::main(&scene), plain);
    // Made second, so creation order alone would still pick the plain one; the default tag must
    // win.
    Camera* tagged = makeCamera({0, 0, -10}, 5);
    EXPECT_EQ(Camera::main(&scene), tagged);
    tagged->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(&scene), plain);
}

// The main camera as a walk of the scene found it, before the scene kept a list of cameras.
Camera* walkedMain(const Scene& scene) {
    // getComponent yields one camera per tagged object, so if that one is off, a further camera on
    // the same object gains nothing from the tag.
    for (GameObject* o : scene.findWithTag("MainCamera"))
        if (Camera* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    for (Camera* c : scene.findComponents<Camera>(false))
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

// The changes take the scene and cameras as arguments because each case builds its own after the
// table is made.
TEST_F(CameraTest, MainFromTheKeptListAnswersAsTheWalk) {
    struct Case {
        const char* what;
        std::function<void(Scene&, std::vector<Camera*>&)> change;
        int expected; // index into the cameras made so far, -1 for none
    };
    // Made first: 0 plain at the top, 1 tagged under a parent, 2 tagged at the top.
    const std::vector<Case> cases = {
        {"the first tagged one in hierarchy order", [](Scene&, std::vector<Camera*>&) {}, 1},
        {"its parent hidden", [](Scene& s, std::vector<Camera*>&) { s.find("holder")->setActive(false); }, 2},
        {"its camera disabled", [](Scene&, std::vector<Camera*>& c) { c[1]->setEnabled(false); }, 2},
        {"a second camera on it does not count for the tag",
         [](Scene&, std::vector<Camera*>& c) {
             c[1]->setEnabled(false);
             // Not added to the cameras list, so no index can name it; the answer has to be the
             // plain one, first in the hierarchy.
             c[1]->gameObject()->addComponent<Camera>();
             c[2]->gameObject()->setActive(false);
         },
         0},
        {"no tagged one shown: the first shown camera",
         [](Scene& s, std::vector<Camera*>& c) {
             s.find("holder")->setActive(false);
             c[2]->gameObject()->setTag("Untagged");
         },
         0},
        {"destroyed at the end of the frame",
         [](Scene& s, std::vector<Camera*>& c) {
             GameObject::destroy(c[1]->gameObject());
             s.flushDestroys();
         },
         2},
        {"moved under a later object",
         [](Scene& s, std::vector<Camera*>& c) { c[1]->gameObject()->setParent(s.createObject("late")); }, 2},
        {"none shown",
         [](Scene&, std::vector<Camera*>& c) {
             for (Camera* cam : c) cam->setEnabled(false);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s{"cameras"};
        std::vector<Camera*> cams;
        cams.push_back(s.createObject("plain")->addComponent<Camera>());
        GameObject* tagged = s.createObject("tagged", s.createObject("holder"));
        tagged->setTag("MainCamera");
        cams.push_back(tagged->addComponent<Camera>());
        GameObject* top = s.createObject("top");
        top->setTag("MainCamera");
        cams.push_back(top->addComponent<Camera>());
        // Asking before the change matters: the second query then tests that an existing list
        // keeps up, not that a new one is built correctly.
        EXPECT_EQ(Camera::main(&s), cams[1]); // the list is kept from here on
        c.change(s, cams);
        EXPECT_EQ(Camera::main(&s), c.expected < 0 ? nullptr : cams[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(Camera::main(&s), walkedMain(s));
    }
}

// Only the depth shifts, from 0 to -10; x and y stay, and no frame has to run first.
TEST_F(CameraTest, CameraLeftAtZeroDepthMovesBehindThePlayfield) {
    Camera* cam = makeCamera({1, 2, 0}, 5);
    EXPECT_EQ(cam->gameObject()->position(), Vec3(1, 2, -10));
}

} // namespace
} // namespace zumbrel
