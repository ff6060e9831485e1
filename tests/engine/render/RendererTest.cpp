#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/PngReader.h"

namespace zumbrel {
namespace {

const Color kRed = Color::hex(0xff0000), kBlue = Color::hex(0x0000ff), kGreen = Color::hex(0x00ff00);

// A 100×100 target seen by a camera of size 5: ten pixels per world unit, (0,0) at the centre.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = OffscreenTarget::create(100, 100);
        ASSERT_TRUE(target);
        renderer = std::make_unique<Renderer>(target->renderer(), 100, 100);
        GameObject* cam = scene.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({0, 0, -10});
        cam->addComponent<Camera>()->orthographicSize = 5;
        cam->getComponent<Camera>()->backgroundColor = Color::black();
    }
    // Input's screen size outlives the fixture, so it is put back for the tests that follow.
    void TearDown() override { Input::setScreenSize(540, 960); }

    // Size is in world units: the default 4 covers 40 pixels, so a square near the origin covers
    // the centre pixel that draw() reads.
    SpriteRenderer* square(const char* name, Vec3 at, Color c, float size = 4) {
        GameObject* o = scene.createObject(name);
        o->setPosition(at);
        auto* s = o->addComponent<SpriteRenderer>();
        s->size = {size, size};
        s->color = c;
        return s;
    }
    // Renders a fresh frame on every call, then reads one pixel. Pixel y runs down, so a small y
    // is near the top of the picture.
    Color draw(int x = 50, int y = 50) {
        renderer->render(scene);
        return target->pixel(x, y);
    }

    Scene scene{"render"};
    std::unique_ptr<OffscreenTarget> target;
    // Declared after target so that it is destroyed first, since it was built on the target's SDL
    // renderer.
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, LowerZIsDrawnOnTopAndEqualZFollowsCreation) {
    struct Case {
        float zFirst, zSecond;
        Color expected;
    };
    // The camera stands at z = -10 and looks towards higher z, so a lower z is nearer.
    const Case cases[] = {
        {0, -2, kBlue},   // the nearer (second) wins
        {-2, 0, kRed},    // the nearer (first) wins although created first
        {1, 1, kBlue},    // a tie: the later one on top
    };
    for (const Case& c : cases) {
        SpriteRenderer* a = square("red", {0, 0, c.zFirst}, kRed);
        // Half a unit to the side still covers the centre, from -1.5 to 2.5, so both squares
        // compete for the pixel that is read.
        SpriteRenderer* b = square("blue", {0.5f, 0, c.zSecond}, kBlue);
        EXPECT_EQ(draw(), c.expected) << c.zFirst << " vs " << c.zSecond;
        GameObject::destroy(a->gameObject());
        GameObject::destroy(b->gameObject());
        // Destroying only queues the objects; without the flush this case's squares could still be
        // drawn in the next.
        scene.flushDestroys();
    }
}

TEST_F(RendererTest, HiddenAndTooNearObjectsAreNotDrawn) {
    square("red", {0, 0, 0}, kRed);
    SpriteRenderer* blue = square("blue", {0, 0, -1}, kBlue);
    EXPECT_EQ(draw(), kBlue);
    blue->gameObject()->setActive(false);
    EXPECT_EQ(draw(), kRed);
    blue->gameObject()->setActive(true);
    // Blue is now nearer than ever, so only the clip plane can let red show.
    blue->gameObject()->setPosition({0, 0, -9.9f}); // inside the near clip plane
    EXPECT_EQ(draw(), kRed);
}

// A hidden object (itself, under a hidden parent, or its drawable switched off) is neither
// drawn nor part of the window's print: whatever it does while hidden leaves the picture as it
// is, and showing it again draws it.
TEST_F(RendererTest, HiddenObjectsAreOutOfTheDrawingAndThePrintUntilShownAgain) {
    square("red", {0, 0, 0}, kRed);
    GameObject* holder = scene.createObject("holder");
    SpriteRenderer* blue = square("blue", {0, 0, -1}, kBlue);
    blue->gameObject()->setParent(holder);
    GameObject* canvas = scene.createObject("canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {100, 100}; // a canvas unit is a pixel
    GameObject* badge = scene.createObject("badge", canvas);
    badge->addComponent<RectTransform>()->place({0, 0}, {10, 10}, {20, 20}); // the bottom-left corner
    Image* image = badge->addComponent<Image>();
    image->shape = Shape::Rectangle;
    image->color = kGreen;
    renderer->skipUnchangedFrames = true;

    struct Case {
        const char* what;
        std::function<void()> hide, changeWhileHidden, show;
    };
    const Case cases[] = {
        {"the object", [&] { blue->gameObject()->setActive(false); }, [&] { blue->color = Color::hex(0x0000fe); },
         [&] { blue->gameObject()->setActive(true); }},
        {"its parent", [&] { holder->setActive(false); }, [&] { blue->gameObject()->setPosition({0.5f, 0, -1}); },
         [&] { holder->setActive(true); }},
        {"its drawable", [&] { blue->setEnabled(false); }, [&] { blue->size = {3, 3}; },
         [&] { blue->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->invalidate();
        EXPECT_GT(draw().b, 200) << "shown: the blue square is on top";
        c.hide();
        EXPECT_EQ(draw(), kRed) << "hidden: not drawn";
        EXPECT_TRUE(renderer->frameDrawn());
        c.changeWhileHidden();
        renderer->render(scene);
        EXPECT_FALSE(renderer->frameDrawn()) << "a change to a hidden object is not in the print";
        c.show();
        renderer->render(scene);
        EXPECT_TRUE(renderer->frameDrawn()) << "shown again: the print changed";
        EXPECT_GT(target->pixel(50, 50).b, 200) << "and drawn";
    }

    // The same on the UI: a hidden badge is not drawn, its changes do not redraw, and it comes back.
    renderer->invalidate();
    EXPECT_EQ(draw(10, 90), kGreen);
    badge->setActive(false);
    EXPECT_EQ(draw(10, 90), Color::black());
    image->color = kRed;
    renderer->render(scene);
    EXPECT_FALSE(renderer->frameDrawn());
    badge->setActive(true);
    EXPECT_EQ(draw(10, 90), kRed);
    EXPECT_TRUE(renderer->frameDrawn());
}

TEST_F(RendererTest, TransformPlacesRotatesAndScales) {
    SpriteRenderer* s = square("bar", {2, 0, 0}, kGreen, 1);
    // The bar covers pixels 50 to 90 across and 47 to 53 down. Row 35 lies 15 pixels above its
    // middle: outside at first, inside once turned (30 to 70), and outside again when scaled to 1
    // unit (45 to 55).
    s->size = {4, 0.6f};
    EXPECT_EQ(draw(70, 50), kGreen);  // x = 2 units right of the centre
    EXPECT_EQ(draw(70, 35), Color::black());
    s->gameObject()->setRotation(90);  // now 4 tall
    EXPECT_EQ(draw(70, 35), kGreen);
    s->gameObject()->setLocalScale({0.25f, 1, 1}); // the length is local x: 1 tall again
    EXPECT_EQ(draw(70, 35), Color::black());
}

TEST_F(RendererTest, GradientRunsFromColorAtTheBottomToColor2AtTheTop) {
    SpriteRenderer* s = square("bg", {0, 0, 5}, kRed, 10);
    // Setting the second colour also has to switch the gradient on, as the next line checks.
    s->setColor("_Color2", kBlue);
    EXPECT_TRUE(s->gradient);
    // The square fills the whole view, so row 98 is close to its lower edge and row 1 to its upper
    // one. The limits leave room because neither row lies exactly at an end of the gradient.
    const Color bottom = draw(50, 98), top = draw(50, 1);
    EXPECT_GT(bottom.r, 230);
    EXPECT_LT(bottom.b, 25);
    EXPECT_GT(top.b, 230);
    EXPECT_LT(top.r, 25);
}

TEST_F(RendererTest, UiIsDrawnOverTheWorld) {
    // Close to the camera and as large as the view, so the panel cannot win by depth or by lying
    // beside it.
    square("near", {0, 0, -5}, kRed, 10);
    GameObject* canvas = scene.createObject("canvas");
    canvas->addComponent<Canvas>();
    GameObject* panel = scene.createObject("panel", canvas);
    panel->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* img = panel->addComponent<Image>();
    img->shape = Shape::Rectangle;
    img->color = kGreen;
    EXPECT_EQ(draw(), kGreen);
    // Away from the panel the world still shows, so the UI covers only its own rectangle.
    EXPECT_EQ(draw(5, 5), kRed);
}

// A window keeps its picture while nothing it shows changes: a moved, recoloured, hidden or
// retexted drawable, a resize or a lost picture draws the next frame again.
TEST_F(RendererTest, AWindowSkipsFramesThatWouldLookTheSame) {
    SpriteRenderer* s = square("sq", {0, 0, 0}, kRed);
    // Far above the view (it is 10 units tall): whatever it does there cannot show.
    SpriteRenderer* far = square("far", {0, 100, 0}, kBlue);
    GameObject* canvas = scene.createObject("canvas");
    canvas->addComponent<Canvas>();
    GameObject* label = scene.createObject("label", canvas);
    label->addComponent<RectTransform>()->place({0.5f, 1.0f}, {0, -40}, {400, 60}); // clear of the square
    Text* text = label->addComponent<Text>();
    text->text = "one";
    renderer->skipUnchangedFrames = true;
    renderer->render(scene);
    EXPECT_TRUE(renderer->frameDrawn());

    struct Case {
        const char* what;
        std::function<void()> change; // null: nothing changes
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", nullptr, false},
        {"moved", [&] { s->gameObject()->setPosition({1, 0, 0}); }, true},
        {"nothing again", nullptr, false},
        {"turned far off the picture", [&] { far->gameObject()->setRotation(33); }, false},
        {"moved far off the picture", [&] { far->gameObject()->setPosition({3, 90, 0}); }, false},
        {"moved into the picture", [&] { far->gameObject()->setPosition({3, 3, 0}); }, true},
        {"and out again", [&] { far->gameObject()->setPosition({3, 90, 0}); }, true},
        {"recoloured", [&] { s->color = kBlue; }, true},
        {"text", [&] { text->text = "two"; }, true},
        {"hidden", [&] { s->gameObject()->setActive(false); }, true},
        {"resized", [&] { renderer->resize(100, 90); }, true},
        {"picture lost", [&] { renderer->invalidate(); }, true},
        {"still nothing", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.change) c.change();
        renderer->render(scene);
        EXPECT_EQ(renderer->frameDrawn(), c.drawn);
    }
    // Without the setting every frame is drawn.
    renderer->skipUnchangedFrames = false;
    renderer->render(scene);
    EXPECT_TRUE(renderer->frameDrawn());
    EXPECT_EQ(target->pixel(60, 50), Color::black()) << "the hidden square is gone from the picture";
}

TEST_F(RendererTest, UnchangedTextsAreRasterisedOnce) {
    if (!TextCache::fontsAvailable()) GTEST_SKIP() << "DejaVu fonts are not installed";
    GameObject* canvas = scene.createObject("canvas");
    canvas->addComponent<Canvas>();
    std::vector<Text*> texts;
    for (int i = 0; i < 30; ++i) {
        GameObject* o = scene.createObject("t" + std::to_string(i), canvas);
        o->addComponent<RectTransform>()->place({0.5f, 0.5f}, {0, float(i * 10 - 150)}, {900, 60});
        auto* t = o->addComponent<Text>();
        // Each text is different, so none can share another's raster and the first frame must make
        // exactly 30.
        t->text = "score " + std::to_string(i);
        texts.push_back(t);
    }
    renderer->render(scene);
    EXPECT_EQ(renderer->textsRasterisedLastFrame(), 30);
    texts[3]->color = kRed; // a colour change is a tint, not a new raster
    renderer->render(scene);
    // The other 29 texts count here as well: none of them may be rasterised again either.
    EXPECT_EQ(renderer->textsRasterisedLastFrame(), 0);
    texts[4]->text = "changed";
    renderer->render(scene);
    EXPECT_EQ(renderer->textsRasterisedLastFrame(), 1);
}

TEST_F(RendererTest, ScreenshotIsAValidPngOfTheFrame) {
    // A size that is neither square nor the target's, so swapped sides or a leftover width would
    // show.
    renderer->resize(54, 96);
    SpriteRenderer* bg = square("bg", {0, 0, 5}, kRed, 20);
    // The gradient and the round dot give the file many different colours and rows that differ
    // from each other.
    bg->setColor("_Color2", kBlue);
    square("dot", {1, 1, 0}, kGreen, 2)->shape = Shape::Circle;
    const std::string path = ::testing::TempDir() + "/zumbrel_shot.png";
    ASSERT_TRUE(renderer->screenshot(scene, path));

    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const testpng::Image img = testpng::decode(bytes);
    // Must hold before the pixels are indexed, because a failed decode can leave rgba empty.
    ASSERT_EQ(img.error, "");
    EXPECT_EQ(img.width, 54);
    EXPECT_EQ(img.height, 96);

    // The file holds exactly what the same frame draws off-screen.
    auto direct = OffscreenTarget::create(54, 96);
    // Textures belong to the SDL renderer that made them, so the second target needs a text cache
    // of its own.
    TextCache texts(direct->renderer());
    renderer->drawScene(scene, direct->renderer(), texts, 54, 96);
    std::set<uint32_t> distinct;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 54; ++x) {
            // Four bytes a pixel, row by row: pixel (1, 2) starts at (2 × 54 + 1) × 4 = 436.
            const uint8_t* p = &img.rgba[size_t(y * 54 + x) * 4];
            const Color c = direct->pixel(x, y);
            // Alpha is left out of the comparison and checked by itself: the file has to be fully
            // opaque.
            ASSERT_EQ(Color(p[0], p[1], p[2]), Color(c.r, c.g, c.b)) << x << "," << y;
            EXPECT_EQ(p[3], 255);
            distinct.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    // Two blank pictures would match as well; this shows that the gradient really was drawn.
    EXPECT_GT(distinct.size(), 20u);
    std::remove(path.c_str());
}

TEST_F(RendererTest, SeeThroughShapesBlendEveryPixelOnce) {
    // A capsule whose arcs meet exactly on a pixel centre once filled that row twice.
    for (Shape shape : {Shape::Capsule, Shape::Circle, Shape::RoundedRectangle}) {
        // These tests bypass Renderer, so they clear the target themselves. On black, the red that
        // is read back is exactly what the blend added.
        SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target->renderer());
        TextCache texts(target->renderer());
        {
            // The inner scope ends the Painter before any pixel is read back.
            Painter p(target->renderer(), texts, 100, 100);
            ShapeDesc s;
            s.shape = shape;
            s.rect = {-100, -50, 200, 100};
            s.cornerRadius = 30;
            s.color = Color(255, 255, 255, 100);
            // Scaled by 0.4, the 200×100 rectangle becomes 80×40 pixels, from row 30.5 to 70.5.
            // The half pixel in y is what puts the arcs' meeting point on a pixel centre.
            p.fill(s, Affine2{0.4f, 0, 0, -0.4f, 50, 50.5f});
        }
        // White at alpha 100 over black gives 100. A row filled twice would give about 100 + 100 ×
        // 155 / 255 = 161.
        for (int y = 35; y < 66; ++y) EXPECT_EQ(target->pixel(50, y).r, 100) << int(shape) << " row " << y;
    }
}

TEST_F(RendererTest, ConvexShapesAreSolidInsideAndFadeOverOnePixelOutside) {
    // A 40-pixel square on pixel boundaries, opaque then see-through: the inside is the colour
    // itself, the pixel half a pixel out (edge or mitred corner) gets half of it, the next none.
    for (uint8_t alpha : {uint8_t(255), uint8_t(100)}) {
        SDL_SetRenderDrawColor(target->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target->renderer());
        TextCache texts(target->renderer());
        {
            Painter p(target->renderer(), texts, 100, 100);
            ShapeDesc s;
            s.shape = Shape::Rectangle;
            s.rect = {-20, -20, 40, 40};
            s.color = Color(255, 0, 0, alpha);
            // Unit scale with y flipped around (50, 50) puts the square on pixels 30 to 69 in both
            // directions.
            p.fill(s, Affine2{1, 0, 0, -1, 50, 50});
        }
        // Half coverage is 128 of 255, rounded in whole numbers: alpha 255 gives 128 and alpha 100
        // gives 50.
        const int half = (alpha * 128 + 127) / 255;
        // Pixels 30 and 69 are the outermost ones inside, so the fade must not eat into the shape.
        for (Vec2 at : {Vec2{50, 50}, Vec2{30, 50}, Vec2{69, 30}, Vec2{30, 69}})
            EXPECT_EQ(target->pixel(int(at.x), int(at.y)).r, alpha) << int(alpha) << " at " << at.x << "," << at.y;
        // Pixels 29 and 70 are the first ones outside, corners included; one step of rounding is
        // allowed.
        for (Vec2 at : {Vec2{29, 50}, Vec2{70, 50}, Vec2{50, 29}, Vec2{50, 70}, Vec2{29, 29}, Vec2{70, 70}})
            EXPECT_NEAR(target->pixel(int(at.x), int(at.y)).r, half, 1) << int(alpha) << " at " << at.x << "," << at.y;
        for (Vec2 at : {Vec2{28, 50}, Vec2{71, 50}, Vec2{50, 28}, Vec2{28, 28}})
            EXPECT_EQ(target->pixel(int(at.x), int(at.y)).r, 0) << int(alpha) << " at " << at.x << "," << at.y;
    }
}

TEST_F(RendererTest, UprightTextsBlendOnOurOwnSurfaceAsSdlsBlitterDoes) {
    if (!TextCache::fontsAvailable()) GTEST_SKIP() << "DejaVu fonts are not installed";
    // The same texts over the same busy background, once into our own surface and once
    // through SDL's software renderer over a plain surface (which blits them itself).
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(plain);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(plain);
    ASSERT_TRUE(sdl);
    SDL_Surface* ours = target->surface();
    // Every channel, alpha included, varies with the position, so a text shifted by a pixel or
    // blended wrongly in one channel changes the result. Rows are stepped by the pitch, which may
    // be wider than 100 pixels.
    for (SDL_Surface* s : {ours, plain})
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                static_cast<uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] =
                    uint32_t((x * 7 + y) & 0xFF) << 24 | uint32_t(x * 2) << 16 | uint32_t(255 - y * 2) << 8 |
                    uint32_t((x * y) & 0xFF);
    const SDL_Rect clip{0, 0, 100, 70};
    // Both renderers get the same calls, so a difference can come only from the way the pixels are
    // blended.
    for (SDL_Renderer* r : {target->renderer(), sdl}) {
        // A cache for each renderer, as textures cannot be shared between them.
        TextCache texts(r);
        Painter p(r, texts, 100, 100);
        TextStyle tinted;
        tinted.fontSize = 20;
        tinted.color = Color(255, 180, 40, 150); // tinted and partly see-through
        TextStyle white = tinted;
        white.color = Color::white();
        white.bold = true;
        // Pixels (y down) from local units (y up); fractional, and partly off the left edge.
        p.text("Wog 42", tinted, TextAlign::MiddleLeft, {0, 0, 0, 0}, Affine2{1, 0, 0, -1, 10.6f, 30.3f});
        p.text("Wog 42", white, TextAlign::MiddleLeft, {0, 0, 0, 0}, Affine2{1, 0, 0, -1, -7.4f, 50.8f});
        p.setClip(&clip); // the clip cuts this one in half
        p.text("Wog 42", tinted, TextAlign::MiddleLeft, {0, 0, 0, 0}, Affine2{1, 0, 0, -1, 20.2f, 70.5f});
        p.setClip(nullptr);
        p.flush();
        // SDL may hold back queued drawing, and the surfaces are read directly below, so both the
        // Painter and SDL are flushed first.
        SDL_RenderFlush(r);
    }
    int changed = 0, worst = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const uint32_t a = static_cast<const uint32_t*>(ours->pixels)[size_t(y) * size_t(ours->pitch / 4) + size_t(x)];
            const uint32_t b = static_cast<const uint32_t*>(plain->pixels)[size_t(y) * size_t(plain->pitch / 4) + size_t(x)];
            // The same formula as the fill above; the two must stay equal, or untouched pixels
            // would count as changed.
            const uint32_t bg = uint32_t((x * 7 + y) & 0xFF) << 24 | uint32_t(x * 2) << 16 |
                                uint32_t(255 - y * 2) << 8 | uint32_t((x * y) & 0xFF);
            changed += b != bg;
            // Takes the four channels one byte at a time and keeps the largest difference found
            // anywhere.
            for (int k = 0; k < 32; k += 8) worst = std::max(worst, std::abs(int(a >> k & 0xFF) - int(b >> k & 0xFF)));
        }
    // Without this, two surfaces on which no text landed would pass as equal.
    EXPECT_GT(changed, 300); // the texts did land
    EXPECT_LE(worst, 1);
    // The renderer draws into plain, so it goes before the surface.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(plain);
}

TEST_F(RendererTest, TurnedTextsKeepTheirColour) {
    if (!TextCache::fontsAvailable()) GTEST_SKIP() << "DejaVu fonts are not installed";
    // A turned text goes through textured geometry, which ignores the texture's tint: the
    // colour must reach the pixels all the same, not come out white.
    SDL_FillRect(target->surface(), nullptr, 0xff000000u);
    TextCache texts(target->renderer());
    Painter p(target->renderer(), texts, 100, 100);
    TextStyle red;
    red.fontSize = 30;
    red.bold = true;
    red.color = kRed;
    // 0.94 and 0.34 are about the cosine and sine of 20 degrees, with y flipped for the screen.
    p.text("MMM", red, TextAlign::MiddleLeft, {0, 0, 0, 0}, Affine2{0.94f, 0.34f, 0.34f, -0.94f, 15, 45});
    p.flush();
    SDL_RenderFlush(target->renderer());
    int lit = 0, whitish = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const Color c = target->pixel(x, y);
            if (c.r > 128) ++lit;
            // Pure red has neither green nor blue, so either one being bright means that the tint
            // was lost.
            if (c.g > 128 || c.b > 128) ++whitish;
        }
    // Shows that the text was drawn at all; an empty picture has no whitish pixels either.
    EXPECT_GT(lit, 100);
    EXPECT_EQ(whitish, 0);
}

TEST_F(RendererTest, UnwritablePathIsALogLineNotACrash) {
    // Set up before the call so that it catches the line screenshot() logs.
    LogCapture log;
    // The directory does not exist, so opening the file fails and the call has to report that by
    // returning false.
    EXPECT_FALSE(renderer->screenshot(scene, "/nonexistent-dir/shot.png"));
    EXPECT_TRUE(log.contains("cannot open /nonexistent-dir/shot.png"));
}

} // namespace
} // namespace zumbrel
