/*
 * Fills a scene with a small physics world and a UI canvas. The world half places a camera,
 * coloured backdrop shapes, a fixed floor and a ball with a body; the UI half adds texts, a button
 * wired to a press counter and a name field. After that the components do the work, and the ball's
 * position is published as a script state entry.
 */
#include "app/DemoScene.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/PressCounter.h"
#include "app/UiFactory.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/scene/ScriptHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace zumbrel {
namespace {

// Returns the renderer so that callers can add an outline, a shadow or a second colour; the object
// itself is reached through gameObject().
SpriteRenderer* sprite(Scene& scene, const std::string& name, Vec3 at, Shape shape, Vec2 size,
                       Color color) {
    GameObject* obj = scene.createObject(name);
    obj->setPosition(at);
    SpriteRenderer* s = obj->addComponent<SpriteRenderer>();
    s->shape = shape;
    s->size = size;
    s->color = color;
    return s;
}

void buildWorld(Scene& scene) {
    // The camera sees 9 × 16 units on a portrait screen; the floor sits above the button.
    GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    Camera* camera = cam->addComponent<Camera>();
    // Half the view height: 8 gives 16 units, and a 540 × 960 screen then shows 16 × 540 / 960 = 9
    // units across.
    camera->orthographicSize = 8;
    camera->backgroundColor = Color::hex(0x87d8ff);

    // At 12 × 18 the sky overhangs the 9 × 16 view by 1.5 units on each side and by 1 above and
    // below.
    SpriteRenderer* sky = sprite(scene, "sky", {0, 0, 20}, Shape::Rectangle, {12, 18}, Color::hex(0xffd6a5));
    sky->setColor("_Color2", Color::hex(0x5ec8ff));
    sprite(scene, "sun", {2.9f, 3.9f, 15}, Shape::Circle, {2.2f, 2.2f}, Color::hex(0xfff07a));
    sprite(scene, "hillBack", {-2.5f, -4.8f, 12}, Shape::Circle, {9, 6}, Color::hex(0x7bd389));
    sprite(scene, "hillFront", {3, -5.6f, 11}, Shape::Circle, {10, 5}, Color::hex(0x4fb86a));
    SpriteRenderer* star = sprite(scene, "star", {-2.9f, 2.6f, 5}, Shape::Star, {1.4f, 1.4f}, Color::hex(0xffc83d));
    star->outlineColor = Color::white();
    star->outlineWidth = 0.06f;
    sprite(scene, "triangle", {2.9f, 0.6f, 5}, Shape::Triangle, {1.2f, 1.2f}, Color::hex(0xff6b9a));

    // The top of the floor is at -1.8 + 0.35 = -1.45, so the ball of radius 0.5 comes to rest with
    // its centre near -0.95. The sprite's size and the collider's size are separate values and
    // must change together.
    SpriteRenderer* floor = sprite(scene, "floor", {0, -1.8f, 2}, Shape::RoundedRectangle, {7.5f, 0.7f},
                                   Color::hex(0x6b4f3a));
    floor->shadowColor = Color::black().withAlpha(70);
    // No body: a collider on its own is static ground.
    floor->gameObject()->addComponent<BoxCollider2D>()->setSize({7.5f, 0.7f});

    SpriteRenderer* ball = sprite(scene, "ball", {0.4f, 4.5f, 0}, Shape::Circle, {1, 1}, Color::hex(0xff4d5e));
    ball->outlineColor = Color::white();
    ball->outlineWidth = 0.06f;
    ball->shadowColor = Color::black().withAlpha(70);
    Rigidbody2D* body = ball->gameObject()->addComponent<Rigidbody2D>();
    body->setContinuousCollision(true);
    CircleCollider2D* round = ball->gameObject()->addComponent<CircleCollider2D>();
    // Half the sprite's size of 1, so the ball touches the floor where it is drawn.
    round->setRadius(0.5f);
    round->setBounciness(0.45f);
    // The driver's `state` shows where the ball is, so a script can watch it land.
    GameObject* ballObj = ball->gameObject();
    // dump() makes text, which the driver's `state` command parses back into an object. Rounding
    // keeps three decimals: 1.23456 becomes 1.235.
    ScriptHooks::setState("ball", [ballObj] {
        const Vec3 p = ballObj->position();
        return nlohmann::json{{"x", std::round(p.x * 1000.0) / 1000.0}, {"y", std::round(p.y * 1000.0) / 1000.0}}.dump();
    }, ball);
}

void buildUi(Scene& scene) {
    GameObject* canvas = UiFactory::canvas(scene, "demoCanvas");
    UiFactory::text(scene, "title", canvas, {0.5f, 1}, {0, -170}, {1000, 170}, "ZUMBREL", 140);
    UiFactory::text(scene, "subtitle", canvas, {0.5f, 1}, {0, -290}, {1000, 80}, "engine demo", 60, false);

    Button* button = UiFactory::button(scene, "countButton", canvas, {0.5f, 0.25f}, {0, 0}, {520, 200},
                                       "0", Color::hex(0xff8a00), Color::hex(0xffc14d));
    // Adding the component runs its awake, which registers the operation that the bind below
    // names. The caption must be set before the counter's start, which replaces the "0" with the
    // current count.
    PressCounter* counter = button->gameObject()->addComponent<PressCounter>();
    counter->caption = button->gameObject()->find("caption")->getComponent<Text>();
    HandlerRegistry::bind(button, PressCounter::kComponent, PressCounter::kOperation);
    UiFactory::text(scene, "countLabel", canvas, {0.5f, 0.25f}, {0, 150}, {600, 70}, "presses", 50, false);

    UiFactory::inputField(scene, "nameField", canvas, {0.5f, 0.11f}, {0, 0}, {720, 120}, "your name");
}

} // namespace

void DemoScene::build(Scene& scene) {
    buildWorld(scene);
    buildUi(scene);
}

} // namespace zumbrel
