/*
 * Builds the common pieces of the game's screens as GameObject trees, so that screens share one
 * look. Most builders start from node, which creates an object with a placed RectTransform, and
 * then add an image, text or control; fill is the stretched counterpart, used for backdrops and
 * whole-card areas. The builders return what they made, so callers can hang children on it or
 * adjust it. Buttons come without a handler until bindButton joins them to a component's operation
 * by name. Child names such as "card" and "caption" are part of the contract, since later lookups
 * depend on them.
 */
#include "game/content/UiKit.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace zumbrel::UiKit {

// The object gets its RectTransform here, so callers add just the visual or control components and
// must not add a second one.
GameObject* node(Scene& scene, GameObject* parent, const std::string& name, Place place) {
    GameObject* obj = scene.createObject(name, parent);
    auto* rt = obj->addComponent<RectTransform>();
    rt->place(place.anchor, place.pos, place.size);
    return obj;
}

// Takes no Place: the rectangle stretches with its parent, so it keeps covering the parent
// whatever size that has.
GameObject* fill(Scene& scene, GameObject* parent, const std::string& name) {
    GameObject* obj = scene.createObject(name, parent);
    obj->addComponent<RectTransform>()->stretch();
    return obj;
}

// Adds the rounded gradient card look on top of node. Positive y points up, so the negative offset
// drops the shadow below the panel.
GameObject* panel(Scene& scene, GameObject* parent, const std::string& name, Place place, Color bottom, Color top,
                  float radius) {
    GameObject* obj = node(scene, parent, name, place);
    auto* img = obj->addComponent<Image>();
    img->shape = Shape::RoundedRectangle;
    img->setGradient(bottom, top);
    img->cornerRadius = radius;
    img->shadowColor = Palette::shadow;
    img->shadowOffset = {0, -14};
    img->outlineColor = Color(255, 255, 255, 60);
    img->outlineWidth = 4;
    return obj;
}

// The image does two jobs: alpha 170 of 255 darkens what lies behind by about two thirds, and
// raycastTarget stops taps from reaching it.
GameObject* dimBackdrop(Scene& scene, GameObject* parent, const std::string& name) {
    GameObject* backdrop = fill(scene, parent, name);
    auto* dim = backdrop->addComponent<Image>();
    dim->shape = Shape::Rectangle;
    dim->color = Color(10, 8, 40, 170);
    dim->raycastTarget = true;
    return backdrop;
}

// Returns the backdrop, not the card, so that one setActive covers the dimming and the content
// together. Content belongs in the child named "card". The ribbon scales with the card: 940 wide
// gives a 752 ribbon with 733.2 for the title.
GameObject* modal(Scene& scene, GameObject* parent, const std::string& name, Vec2 cardSize, const std::string& title) {
    GameObject* backdrop = dimBackdrop(scene, parent, name);
    GameObject* card = panel(scene, backdrop, "card", {.size = cardSize});
    GameObject* ribbon = panel(scene, card, "ribbon", {.anchor = {0.5f, 1.0f}, .size = {cardSize.x * 0.8f, 150}},
                               Palette::orange, Palette::orangeTop, 40);
    label(scene, ribbon, {.name = "title", .text = title, .place = {.pos = {0, 4}, .size = {cardSize.x * 0.78f, 130}},
                          .style = {.fontSize = 76}});
    return backdrop;
}

GameObject* label(Scene& scene, GameObject* parent, const Label& caption) {
    const TextStyle& style = caption.style;
    GameObject* obj = node(scene, parent, caption.name, caption.place);
    auto* t = obj->addComponent<Text>();
    t->text = caption.text;
    t->fontSize = style.fontSize;
    t->color = style.color;
    t->bold = style.bold;
    t->alignment = style.align;
    // Makes the place's size a limit and fontSize a maximum, so long captions shrink instead of
    // spilling over.
    t->shrinkToFit = true;
    // Outline and shadow grow with the font size to look alike at any scale: size 100 gets a 6
    // wide outline and a shadow 8 below. Text that isn't bold stays flat.
    if (style.bold) {
        t->outlineColor = Color(20, 16, 60, 200);
        t->outlineWidth = style.fontSize * 0.06f;
        t->shadowColor = Color(0, 0, 0, 70);
        t->shadowOffset = {0, -style.fontSize * 0.08f};
    }
    return obj;
}

// The caption is a child named "caption", which setCaption looks for. Its box and the corners
// derive from the button's size: 480 x 150 gives a 432 x 120 caption box and a corner radius of
// 48.
GameObject* button(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption, Place place,
                   ButtonStyle style) {
    GameObject* obj = node(scene, parent, name, place);
    const Vec2 size = place.size;
    auto* img = obj->addComponent<Image>();
    img->shape = Shape::RoundedRectangle;
    img->setGradient(style.bottom, style.top);
    img->cornerRadius = size.y * 0.32f;
    // A darker tint of the button's own colour, so the shadow reads as the button's thick lower
    // edge and follows the style.
    img->shadowColor = style.bottom.scaled(0.55f);
    img->shadowOffset = {0, -16};
    img->outlineColor = Color(255, 255, 255, 90);
    img->outlineWidth = 5;
    obj->addComponent<Button>();
    label(scene, obj, {.name = "caption", .text = caption,
                       .place = {.pos = {0, 4}, .size = {size.x * 0.9f, size.y * 0.8f}},
                       .style = {.fontSize = style.fontSize}});
    return obj;
}

// The round counterpart of button, sized by one number: diameter 100 gives the glyph an 80 x 80
// box at font size 50. The child is again "caption", so setCaption works here too.
GameObject* iconButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& glyph,
                       Vec2 anchor, Vec2 pos, float diameter, Color bottom, Color top) {
    GameObject* obj = node(scene, parent, name, {.anchor = anchor, .pos = pos, .size = {diameter, diameter}});
    auto* img = obj->addComponent<Image>();
    img->shape = Shape::Circle;
    img->setGradient(bottom, top);
    img->shadowColor = bottom.scaled(0.5f);
    img->shadowOffset = {0, -10};
    img->outlineColor = Color(255, 255, 255, 120);
    img->outlineWidth = 5;
    obj->addComponent<Button>();
    label(scene, obj, {.name = "caption", .text = glyph,
                       .place = {.pos = {0, 2}, .size = {diameter * 0.8f, diameter * 0.8f}},
                       .style = {.fontSize = diameter * 0.5f}});
    return obj;
}

GameObject* slider(Scene& scene, GameObject* parent, const std::string& name, Place place, float value) {
    GameObject* obj = node(scene, parent, name, place);
    auto* s = obj->addComponent<Slider>();
    s->setValue(value);
    return obj;
}

// Equal colours mean a flat fill and different ones a gradient, so callers ask for a plain shape
// by passing one colour twice, as the coin's rim and the fuel drop do. `obj` must not be null.
Image* shapeImage(GameObject* obj, Shape shape, Color bottom, Color top) {
    auto* img = obj->addComponent<Image>();
    img->shape = shape;
    if (bottom == top) {
        img->color = bottom;
    } else {
        img->setGradient(bottom, top);
    }
    return img;
}

GameObject* shapeNode(Scene& scene, GameObject* parent, const std::string& name, Place place, Shape shape,
                      Color bottom, Color top) {
    GameObject* o = node(scene, parent, name, place);
    shapeImage(o, shape, bottom, top);
    return o;
}

// A null object or one without a Button is skipped silently. Component and operation are plain
// strings the compiler can't check, so renaming a handler means changing the strings here as well.
void bindButton(GameObject* obj, const std::string& component, const std::string& operation) {
    if (!obj) return;
    if (auto* b = obj->getComponent<Button>()) HandlerRegistry::bind(b, component, operation);
}

namespace {
// Hands back the Image in place of the object, for callers that go on to set outline, corners or
// ring thickness. It can be used unchecked because shapeNode has just added it.
Image* shapeAt(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Shape shape,
               Color bottom, Color top) {
    return shapeNode(scene, parent, name, {.pos = pos, .size = size}, shape, bottom, top)->getComponent<Image>();
}
} // namespace

// The rim is a child of the disc at 0.7 of its diameter, so a 130 coin has a 91 rim and both move
// as one.
GameObject* coinIcon(Scene& scene, GameObject* parent, Vec2 pos, float d) {
    Image* c = shapeAt(scene, parent, "coin", pos, {d, d}, Shape::Circle, Palette::orange, Palette::gold);
    c->outlineColor = Color(255, 255, 255, 140);
    c->outlineWidth = 3;
    // The inner rim is what makes a disc read as a coin at a glance.
    Image* rim = shapeAt(scene, c->gameObject(), "rim", {0, 0}, {d * 0.7f, d * 0.7f}, Shape::Ring,
                         Color(255, 246, 200, 210), Color(255, 246, 200, 210));
    rim->ringThickness = 0.14f;
    return c->gameObject();
}

// Parts are fractions of the height `h`. With h = 100 the body reaches from 49 below the centre to
// 37 above it, and the handle starts at 31, so its lower 6 units are hidden behind the body. The
// spout's root overlaps in the same way.
GameObject* canIcon(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos, float h) {
    const Color red = Color::hex(0xd92b2b), redTop = Color::hex(0xff6a5a);
    const Color dark = Color::hex(0x6e1414), darkTop = Color::hex(0x9c2222);
    GameObject* can = node(scene, parent, name, {.pos = pos, .size = {h * 0.8f, h}});
    // Spout and handle first, so the body is drawn over their roots.
    Image* spout = shapeAt(scene, can, "spout", {-h * 0.22f, h * 0.46f}, {h * 0.14f, h * 0.34f},
                           Shape::RoundedRectangle, dark, darkTop);
    spout->cornerRadius = h * 0.05f;
    spout->gameObject()->setLocalRotation(35);
    Image* handle = shapeAt(scene, can, "handle", {h * 0.14f, h * 0.42f}, {h * 0.38f, h * 0.22f}, Shape::Ring, dark,
                            darkTop);
    handle->ringThickness = 0.45f;
    Image* body = shapeAt(scene, can, "body", {0, -h * 0.06f}, {h * 0.8f, h * 0.86f}, Shape::RoundedRectangle, red,
                          redTop);
    body->cornerRadius = h * 0.14f;
    body->outlineColor = Color(255, 255, 255, 120);
    // Keeps the outline visible on small icons: h = 40 would give 1.6 and is raised to 2, and
    // above h = 50 the proportional value takes over.
    body->outlineWidth = std::max(2.0f, h * 0.04f);
    // The fuel drop: a round belly under a pointed tip.
    const Color drop = Color(255, 255, 255, 235);
    // With h = 100 the tip spans -5 to 17 and the circle -25 to 5, so they overlap by 10 and read
    // as one drop.
    shapeAt(scene, can, "dropTip", {0, h * 0.06f}, {h * 0.2f, h * 0.22f}, Shape::Triangle, drop, drop);
    shapeAt(scene, can, "drop", {0, -h * 0.1f}, {h * 0.3f, h * 0.3f}, Shape::Circle, drop, drop);
    return can;
}

// Matches the kind exactly, case included, by walking a table built once on the first call. Two
// spellings of the twin spear share one text, so an edit to one entry needs the same edit in the
// other.
BoosterText boosterText(const std::string& kind) {
    struct Entry {
        const char* kind;
        BoosterText text;
    };
    static const Entry kTexts[] = {
        {"spear", {"SPEAR", "Points up from the ball and strikes what it meets."}},
        {"twspear", {"TWIN SPEAR", "Two spears fanned out: a wider strike."}},
        {"twinspear", {"TWIN SPEAR", "Two spears fanned out: a wider strike."}},
        {"twinknive", {"TWIN KNIVES", "Two blades circle the ball and cut what comes near."}},
        {"musta", {"MALLET", "A heavy mallet swings round the ball."}},
        {"protector", {"DRONE", "Flies below the ball and shoots up at enemies."}},
        {"protector2", {"GUNNER", "A second drone that shoots up at enemies."}},
        {"shield", {"SHIELD", "Keeps the ball safe from a hit."}},
    };
    for (const Entry& e : kTexts)
        if (kind == e.kind) return e.text;
    // An unknown kind still gets a usable title and description, so callers need no check of their
    // own.
    return {"BOOSTER", "Helps you through the level."};
}

// Accepts either a label or a button: the object's own Text is tried first, then that of its
// "caption" child. With neither, or with a null object, the call does nothing.
void setCaption(GameObject* obj, const std::string& text) {
    if (!obj) return;
    Text* t = obj->getComponent<Text>();
    if (!t) {
        if (GameObject* caption = obj->find("caption")) t = caption->getComponent<Text>();
    }
    if (t) t->setText(text);
}

} // namespace zumbrel::UiKit
