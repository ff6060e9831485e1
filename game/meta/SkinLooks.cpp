/*
 * Defines the ball skins as plain data and turns an entry into objects on screen. Small helpers
 * make single shapes, one function per tab strings them into looks, and the list is put together
 * on the first call that asks for it. Two painters then read the same entry: one adds a sprite, a
 * trail and a pattern of sprites to a world template, the other creates UI images inside a holder.
 * Positions and sizes are in ball diameters, and the order of the parts is their stacking order,
 * so a later part covers an earlier one.
 */
#include "game/meta/SkinLooks.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace zumbrel {

namespace {

constexpr float kHalfTurn = 3.14159265f;

SkinPart part(Shape shape, Vec2 pos, Vec2 size, Color color, Color color2, float rotation = 0) {
    SkinPart p;
    p.shape = shape;
    p.pos = pos;
    p.size = size;
    p.color = color;
    p.color2 = color2;
    p.rotation = rotation;
    return p;
}
// Passing the same colour twice is what marks a part as flat: both painters compare color with
// color2 and use a gradient only when they differ.
SkinPart flat(Shape shape, Vec2 pos, Vec2 size, Color color, float rotation = 0) {
    return part(shape, pos, size, color, color, rotation);
}
SkinPart star(Vec2 pos, float size, int points, float inner, Color color, Color color2, float rotation = 0) {
    SkinPart p = part(Shape::Star, pos, {size, size}, color, color2, rotation);
    p.starPoints = points;
    p.starInnerRatio = inner;
    return p;
}
SkinPart ring(Vec2 pos, float size, float thickness, Color color) {
    SkinPart p = flat(Shape::Ring, pos, {size, size}, color);
    p.ringThickness = thickness;
    return p;
}
// The size has to stay 1 by 1: wedgePoints returns points at a radius of 0.5, so only at full size
// does the arc land on the ball's edge.
SkinPart wedge(float fromDeg, float toDeg, Color color) {
    SkinPart p = flat(Shape::Polygon, {0, 0}, {1, 1}, color);
    p.points = wedgePoints(fromDeg, toDeg);
    return p;
}
// A band across the ball at height y that stays inside it: a capsule as long as the chord there.
SkinPart band(float y, float thickness, Color color, float rotation = 0) {
    // Half the chord at height y in a circle of radius 0.5: for y = 0.12 it is sqrt(0.25 -
    // 0.0144), about 0.485. The max prevents a NaN, but past the edge the length below would still
    // come out negative, so keep y inside -0.5..0.5.
    const float half = std::sqrt(std::max(0.0f, 0.25f - y * y));
    const float c = std::cos(rotation * kHalfTurn / 180), s = std::sin(rotation * kHalfTurn / 180);
    // The centre (0, y) is turned by the same angle as the capsule, so a tilted band still sits on
    // its own chord. With rotation 90 and y = 0.3 the centre is (-0.3, 0). The 0.04 leaves 0.02
    // free at each end.
    return flat(Shape::Capsule, {-s * y, c * y}, {2 * half - 0.04f, thickness}, color, rotation);
}
// The soft glint every ball wears near its top left, so the skins read as round.
SkinPart glint(uint8_t alpha = 150) {
    return flat(Shape::Circle, {-0.17f, 0.19f}, {0.2f, 0.14f}, Color(255, 255, 255, alpha), 35);
}

// The NOOB tab's looks.
void addNoobLooks(std::vector<SkinLook>& l) {
    const Color white = Color::white();
    // The braces fill SkinLook by position: key, title, tab, bottom, top, rim, parts, trail
    // colours, trail time, trail width. A field added in the middle of the struct would shift the
    // values after it. This entry has to stay first, and SkinManager relies on its key being
    // "default".
    l.push_back({"default", "CLASSIC", 0, Color::hex(0xff5a5f), Color::hex(0xffb0a0), white, {glint()},
                 Color(255, 255, 255, 180), Color(255, 255, 255, 0), 0.4f, 0.44f});
    // The end colour of the trail has alpha 0 in every look, so the trail fades out instead of
    // stopping at a hard edge.
    l.push_back({"mint", "MINT", 0, Color::hex(0x1fae63), Color::hex(0x8cf5a8), white,
                 {band(0.12f, 0.1f, Color::hex(0xeafff0)), band(-0.12f, 0.1f, Color::hex(0xeafff0)), glint()},
                 Color::hex(0x8cf5a8).withAlpha(200), Color::hex(0x1fae63).withAlpha(0), 0.45f, 0.44f});
    l.push_back({"ocean", "OCEAN", 0, Color::hex(0x1455c9), Color::hex(0x4fc3ff), Color::hex(0xd8f4ff),
                 {ring({0, 0}, 0.74f, 0.14f, Color::hex(0xbfefff)), ring({0, 0}, 0.42f, 0.22f, Color::hex(0xffffff)),
                  flat(Shape::Circle, {0, 0}, {0.16f, 0.16f}, Color::hex(0xbfefff)), glint(120)},
                 Color::hex(0x4fc3ff).withAlpha(210), Color::hex(0x1455c9).withAlpha(0), 0.5f, 0.44f});
    l.push_back({"sunny", "SUNNY", 0, Color::hex(0xffb400), Color::hex(0xfff176), Color::hex(0xfff8d0),
                 {star({0, -0.01f}, 0.66f, 5, 0.48f, Color::hex(0xff7a00), Color::hex(0xffa63d)), glint(170)},
                 Color::hex(0xffd23f).withAlpha(220), Color::hex(0xff7a00).withAlpha(0), 0.45f, 0.44f});
    {
        // The empty braces stand for the parts, which are added below. push_back stores a copy, so
        // a part added to grape after that would be lost.
        SkinLook grape{"grape", "GRAPE", 0, Color::hex(0x5b21b6), Color::hex(0xa66bff), Color::hex(0xe9d8ff), {},
                       Color::hex(0xc49bff).withAlpha(210), Color::hex(0x5b21b6).withAlpha(0), 0.45f, 0.44f};
        const Vec2 dots[] = {{0, 0}, {0.24f, 0.13f}, {-0.24f, 0.13f}, {0.24f, -0.14f}, {-0.24f, -0.14f},
                             {0, 0.3f}, {0, -0.3f}};
        for (Vec2 d : dots) grape.parts.push_back(flat(Shape::Circle, d, {0.15f, 0.15f}, Color::hex(0xe9d8ff)));
        grape.parts.push_back(glint(110));
        l.push_back(grape);
    }
    {
        SkinLook candy{"candy", "CANDY", 0, Color::hex(0xff4f8b), Color::hex(0xffa3c4), white, {},
                       Color(255, 255, 255, 220), Color::hex(0xff4f8b).withAlpha(0), 0.5f, 0.44f};
        // band turns the centres along with the stripes, so at -40 degrees the three stay parallel
        // and 0.26 apart; the middle one is 0.96 long, the outer two about 0.81.
        for (float y : {-0.26f, 0.0f, 0.26f}) candy.parts.push_back(band(y, 0.1f, Color(255, 255, 255, 235), -40));
        l.push_back(candy);
    }
}

// The PRO tab's looks.
void addProLooks(std::vector<SkinLook>& l) {
    const Color white = Color::white();
    {
        SkinLook lava{"lava", "LAVA", 1, Color::hex(0x8b0a0a), Color::hex(0xff5a1f), Color::hex(0xffcf5c), {},
                      Color::hex(0xffb02e).withAlpha(235), Color::hex(0xd4140c).withAlpha(0), 0.7f, 0.5f};
        lava.parts.push_back(part(Shape::Triangle, {0, -0.05f}, {0.5f, 0.62f}, Color::hex(0xff7a00), Color::hex(0xffe066)));
        lava.parts.push_back(part(Shape::Triangle, {-0.2f, -0.12f}, {0.26f, 0.38f}, Color::hex(0xff7a00), Color::hex(0xffd23f)));
        lava.parts.push_back(part(Shape::Triangle, {0.2f, -0.12f}, {0.26f, 0.38f}, Color::hex(0xff7a00), Color::hex(0xffd23f)));
        lava.parts.push_back(part(Shape::Triangle, {0, -0.12f}, {0.22f, 0.3f}, Color::hex(0xfff3b0), Color::hex(0xffffff)));
        l.push_back(lava);
    }
    // The points of a six-pointed star are 60 degrees apart, so turning the small star by 30 puts
    // its points midway between those of the large one.
    l.push_back({"frost", "FROST", 1, Color::hex(0x5fb8ff), Color::hex(0xe0f7ff), white,
                 {star({0, 0}, 0.78f, 6, 0.22f, Color::hex(0xffffff), Color::hex(0xffffff)),
                  star({0, 0}, 0.36f, 6, 0.5f, Color::hex(0x9fdcff), Color::hex(0xd9f3ff), 30), glint(170)},
                 Color(230, 250, 255, 230), Color::hex(0x5fb8ff).withAlpha(0), 0.6f, 0.46f});
    l.push_back({"eightball", "EIGHT BALL", 1, Color::hex(0x111320), Color::hex(0x3a3f5c), Color::hex(0x9aa3c7),
                 {flat(Shape::Circle, {0.02f, 0.04f}, {0.46f, 0.46f}, Color::hex(0xfdfdfd)),
                  ring({0.02f, 0.1f}, 0.16f, 0.45f, Color::hex(0x111320)),
                  ring({0.02f, -0.03f}, 0.19f, 0.4f, Color::hex(0x111320)), glint(120)},
                 Color(200, 205, 230, 170), Color(60, 60, 90, 0), 0.4f, 0.4f});
    {
        SkinLook planet{"planet", "PLANET", 1, Color::hex(0x0f8f86), Color::hex(0x5ff0d2), Color::hex(0xc8fff4), {},
                        Color::hex(0x5ff0d2).withAlpha(210), Color::hex(0x0f8f86).withAlpha(0), 0.5f, 0.44f};
        planet.parts.push_back(band(0.2f, 0.09f, Color::hex(0x0b6f68)));
        planet.parts.push_back(band(-0.18f, 0.07f, Color::hex(0x7df7df)));
        // Longer than the ball, these two capsules stick out by 0.225 and 0.125 on each side as
        // the planet's ring; clipping the pattern to the ball would cut them off.
        planet.parts.push_back(flat(Shape::Capsule, {0, 0}, {1.45f, 0.13f}, Color::hex(0xffd23f), -18));
        planet.parts.push_back(flat(Shape::Capsule, {0, 0}, {1.25f, 0.05f}, Color::hex(0xfff3b0), -18));
        planet.parts.push_back(glint(120));
        l.push_back(planet);
    }
    {
        SkinLook beach{"beach", "BEACH BALL", 1, Color::hex(0xf0f0f0), white, Color::hex(0x2d8cff), {},
                       Color(255, 255, 255, 220), Color::hex(0xff4f8b).withAlpha(0), 0.45f, 0.44f};
        const Color wedges[] = {Color::hex(0xff3b3b), Color::hex(0xffd23f), Color::hex(0x2d8cff)};
        for (int i = 0; i < 3; ++i) {
            // The slices start at 90, 210 and 330 degrees and span 60 each, so the pale ball shows
            // in equal gaps between them. The last one runs to 390, which sine and cosine treat as
            // 30.
            const float from = 90.0f + 120.0f * static_cast<float>(i);
            beach.parts.push_back(wedge(from, from + 60.0f, wedges[i]));
        }
        beach.parts.push_back(flat(Shape::Circle, {0, 0}, {0.14f, 0.14f}, white));
        beach.parts.push_back(glint(140));
        l.push_back(beach);
    }
    {
        SkinLook melon{"melon", "MELON", 1, Color::hex(0x1e7d32), Color::hex(0x6fd86a), Color::hex(0xd7ffc9), {},
                       Color::hex(0x6fd86a).withAlpha(210), Color::hex(0xff4f6a).withAlpha(0), 0.5f, 0.44f};
        // Turned by 90 degrees the bands run from top to bottom, and the height becomes a sideways
        // distance with its sign flipped: -0.3 lands at x = 0.3. The list is symmetric, so the
        // flip does not show.
        for (float x : {-0.3f, -0.1f, 0.1f, 0.3f}) melon.parts.push_back(band(x, 0.07f, Color::hex(0x0d4a1c), 90));
        melon.parts.push_back(glint(110));
        l.push_back(melon);
    }
}

// The VIP tab's looks.
void addVipLooks(std::vector<SkinLook>& l) {
    const Color white = Color::white();
    l.push_back({"golden", "GOLD", 2, Color::hex(0xc27a00), Color::hex(0xffe066), Color::hex(0xfff6c9),
                 {ring({0, 0}, 0.8f, 0.08f, Color::hex(0xfff3b0)),
                  star({-0.14f, 0.14f}, 0.34f, 4, 0.22f, white, white),
                  star({0.18f, -0.12f}, 0.16f, 4, 0.25f, Color(255, 255, 255, 210), Color(255, 255, 255, 210))},
                 Color::hex(0xffd23f).withAlpha(240), Color::hex(0xff8a1e).withAlpha(0), 0.8f, 0.5f});
    {
        SkinLook galaxy{"galaxy", "GALAXY", 2, Color::hex(0x120a3d), Color::hex(0x5b2bd6), Color::hex(0xff8fe0), {},
                        Color::hex(0xff62c4).withAlpha(230), Color::hex(0x5b2bd6).withAlpha(0), 0.75f, 0.5f};
        galaxy.parts.push_back(flat(Shape::Capsule, {0.02f, -0.02f}, {0.7f, 0.22f}, Color(255, 98, 196, 120), 25));
        const struct { Vec2 p; float s; } stars[] = {{{-0.18f, 0.2f}, 0.2f}, {{0.2f, 0.12f}, 0.14f},
                                                     {{0.05f, -0.25f}, 0.16f}, {{-0.25f, -0.1f}, 0.1f},
                                                     {{0.26f, -0.16f}, 0.09f}};
        for (const auto& s : stars) galaxy.parts.push_back(star(s.p, s.s, 4, 0.3f, white, white));
        l.push_back(galaxy);
    }
    // Listed from back to front: iris, its darker edge, pupil, highlight. The first three share
    // one centre, so shifting the gaze means changing all of them.
    l.push_back({"eye", "EYE", 2, Color::hex(0xe8ecff), white, Color::hex(0xff6b6b),
                 {flat(Shape::Circle, {0.04f, -0.02f}, {0.5f, 0.5f}, Color::hex(0x1d8fe0)),
                  ring({0.04f, -0.02f}, 0.5f, 0.2f, Color::hex(0x0b4f8a)),
                  flat(Shape::Circle, {0.04f, -0.02f}, {0.24f, 0.24f}, Color::hex(0x0a0d1a)),
                  flat(Shape::Circle, {-0.04f, 0.07f}, {0.1f, 0.1f}, white)},
                 Color(255, 255, 255, 200), Color::hex(0x1d8fe0).withAlpha(0), 0.45f, 0.42f});
    {
        SkinLook tiger{"tiger", "TIGER", 2, Color::hex(0xe8590c), Color::hex(0xffa94d), Color::hex(0x1a0d00), {},
                       Color::hex(0xffa94d).withAlpha(220), Color::hex(0xe8590c).withAlpha(0), 0.55f, 0.46f};
        // Stripes reach in from both sides, pointing at the middle.
        for (float y : {0.24f, 0.0f, -0.24f}) {
            // The stripes follow the ball's curve by starting from the chord at their height: at y
            // = 0.24 half is about 0.439 and the centres lie at -0.319 and 0.319, at y = 0 they
            // lie at -0.38 and 0.38. Turned by 90 degrees, a triangle's 0.3 height lies sideways.
            const float half = std::sqrt(0.25f - y * y);
            tiger.parts.push_back(flat(Shape::Triangle, {-half + 0.12f, y}, {0.11f, 0.3f}, Color::hex(0x1a0d00), -90));
            tiger.parts.push_back(flat(Shape::Triangle, {half - 0.12f, y}, {0.11f, 0.3f}, Color::hex(0x1a0d00), 90));
        }
        tiger.parts.push_back(flat(Shape::Triangle, {0, 0.36f}, {0.12f, 0.2f}, Color::hex(0x1a0d00), 180));
        tiger.parts.push_back(glint(110));
        l.push_back(tiger);
    }
    {
        SkinLook rainbow{"rainbow", "RAINBOW", 2, Color::hex(0xff3b3b), Color::hex(0xff6b6b), white, {},
                         Color::hex(0xffd23f).withAlpha(230), Color::hex(0x2d8cff).withAlpha(0), 0.8f, 0.5f};
        const Color bands[] = {Color::hex(0xff8a1e), Color::hex(0xffd23f), Color::hex(0x37d86b), Color::hex(0x2d8cff),
                               Color::hex(0x9b5cff)};
        // Nested discs with diameters 0.84, 0.68, 0.52, 0.36 and 0.2, each covering the middle of
        // the one before, so a ring 0.08 wide stays visible of all but the last. In reverse order
        // the largest disc would hide the others.
        float d = 0.84f;
        for (Color c : bands) {
            rainbow.parts.push_back(flat(Shape::Circle, {0, 0}, {d, d}, c));
            d -= 0.16f;
        }
        rainbow.parts.push_back(glint(140));
        l.push_back(rainbow);
    }
    l.push_back({"neon", "NEON", 2, Color::hex(0x090b1a), Color::hex(0x1c1f4a), Color::hex(0x00f0ff),
                 {ring({0, 0}, 0.86f, 0.12f, Color::hex(0xff2bd6)), ring({0, 0}, 0.56f, 0.16f, Color::hex(0x00f0ff)),
                  flat(Shape::Circle, {0, 0}, {0.18f, 0.18f}, Color::hex(0xfdfd96))},
                 Color::hex(0x00f0ff).withAlpha(240), Color::hex(0xff2bd6).withAlpha(0), 0.7f, 0.55f});
}

// Every look, in the skin screen's order: NOOB, PRO, VIP.
std::vector<SkinLook> buildLooks() {
    // The order of these calls is the order of the list; the NOOB looks go first so that "default"
    // ends up at index 0.
    std::vector<SkinLook> l;
    addNoobLooks(l);
    addProLooks(l);
    addVipLooks(l);
    return l;
}

} // namespace

const std::vector<SkinLook>& skinLooks() {
    // Built once and const from then on, so the references and the pointers from findSkinLook stay
    // valid until the program shuts down.
    static const std::vector<SkinLook> looks = buildLooks();
    return looks;
}

const SkinLook* findSkinLook(const std::string& key) {
    for (const SkinLook& l : skinLooks())
        if (l.key == key) return &l;
    return nullptr;
}

// Gives the tip and then steps + 1 points along the arc, both ends included: with 8 steps a slice
// from 90 to 150 degrees has 10 points, the arc running from (0, 0.5) to about (-0.433, 0.25).
// steps must be at least 1, as 0 would divide zero by zero.
std::vector<Vec2> wedgePoints(float fromDeg, float toDeg, int steps) {
    std::vector<Vec2> pts{{0, 0}};
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kHalfTurn / 180;
        pts.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    return pts;
}

void buildSkinTemplate(Scene& scene, GameObject* tmpl, const SkinLook& look, float diameter) {
    auto* ball = tmpl->addComponent<SpriteRenderer>();
    ball->shape = Shape::Circle;
    ball->size = {diameter, diameter};
    ball->color = look.bottom;
    ball->color2 = look.top;
    ball->gradient = true;
    ball->outlineColor = look.rim;
    ball->outlineWidth = 0.075f * diameter;
    ball->shadowColor = Color(0, 0, 40, 80);
    auto* trail = tmpl->addComponent<TrailRenderer>();
    trail->startColor = look.trailStart;
    trail->endColor = look.trailEnd;
    trail->time = look.trailTime;
    trail->startWidth = look.trailWidth * diameter;
    // The template's own trail stays off. SkinManager::applyLookToBall does not copy this flag, so
    // the ball's trail keeps its own emitting state.
    trail->emitting = false;
    if (look.parts.empty()) return;
    // applyLookToBall copies child 0 of the template onto the ball, so this has to be the first
    // child and hold the whole pattern. A look without parts gets no child, which there switches
    // the pattern holder off.
    GameObject* pattern = scene.createObject("pattern", tmpl);
    for (size_t i = 0; i < look.parts.size(); ++i) {
        const SkinPart& p = look.parts[i];
        GameObject* o = scene.createObject("part" + std::to_string(i + 1), pattern);
        // Each part a hair nearer than the one before, so they stack in list order.
        o->setLocalPosition({p.pos.x * diameter, p.pos.y * diameter, -0.001f * static_cast<float>(i + 1)});
        o->setLocalRotation(p.rotation);
        auto* sr = o->addComponent<SpriteRenderer>();
        sr->shape = p.shape;
        sr->size = {p.size.x * diameter, p.size.y * diameter};
        sr->color = p.color;
        if (!(p.color == p.color2)) sr->setColor("_Color2", p.color2);
        sr->starPoints = p.starPoints;
        sr->starInnerRatio = p.starInnerRatio;
        sr->ringThickness = p.ringThickness;
        // Polygon points are fractions of the part, but the sprite takes them in the units of its
        // size: with a diameter of 2, the wedge point (0, 0.5) becomes (0, 1).
        for (Vec2 pt : p.points) sr->points.push_back({pt.x * sr->size.x, pt.y * sr->size.y});
    }
}

namespace {
// pos counts from the middle of the parent. No depth is set here, so the order of the calls
// decides which picture covers which.
Image* pictureNode(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, float rotation,
                   Shape shape, Color bottom, Color top) {
    GameObject* o = scene.createObject(name, parent);
    o->addComponent<RectTransform>()->place({0.5f, 0.5f}, pos, size);
    o->setLocalRotation(rotation);
    auto* img = o->addComponent<Image>();
    img->shape = shape;
    img->color = bottom;
    img->color2 = top;
    img->gradient = !(bottom == top);
    return img;
}
} // namespace

// Adds to whatever the holder already contains, so a caller that repaints has to remove the old
// children first, as applyLookToBall does.
void paintSkinPicture(Scene& scene, GameObject* holder, const SkinLook& look) {
    const RectTransform* rt = holder->getComponent<RectTransform>();
    // The shorter side sets the scale, so the ball stays round in a holder that is not square. One
    // of 200 by 240 gives side 200, a ball 160 wide and a centre 14 right of and above the middle,
    // which leaves 6 free at the right edge.
    const float side = rt ? std::min(rt->sizeDelta.x, rt->sizeDelta.y) : 100.0f;
    const float d = side * 0.8f;
    const Vec2 centre{side * 0.07f, side * 0.07f};
    // The trail: a tapering streak from the ball down to the lower left, fading out.
    const float len = side * 0.95f;
    const float k = 0.7071f;
    Image* streak = pictureNode(scene, holder, "trail", {centre.x - k * len * 0.45f, centre.y - k * len * 0.45f},
                                {look.trailWidth * d * 0.6f, len}, 45, Shape::Capsule,
                                look.trailEnd.withAlpha(0), look.trailStart.withAlpha(230));
    streak->gradient = true;
    Image* ball = pictureNode(scene, holder, "ball", centre, {d, d}, 0, Shape::Circle, look.bottom, look.top);
    ball->gradient = true;
    ball->outlineColor = look.rim;
    // The outline is at least 3 wide; that floor takes over for balls under 60, where 5 percent
    // would be less.
    ball->outlineWidth = std::max(3.0f, d * 0.05f);
    ball->shadowColor = Color(0, 0, 30, 90);
    ball->shadowOffset = {0, -d * 0.05f};
    for (size_t i = 0; i < look.parts.size(); ++i) {
        const SkinPart& p = look.parts[i];
        Image* img = pictureNode(scene, holder, "part" + std::to_string(i + 1),
                                 {centre.x + p.pos.x * d, centre.y + p.pos.y * d}, {p.size.x * d, p.size.y * d},
                                 p.rotation, p.shape, p.color, p.color2);
        img->cornerRadius = 0;
        img->starPoints = p.starPoints;
        img->starInnerRatio = p.starInnerRatio;
        img->ringThickness = p.ringThickness;
        // The image takes polygon points from 0 to 1 across its box, so the centred fractions move
        // by half: the slice's tip (0, 0) becomes (0.5, 0.5).
        for (Vec2 pt : p.points) img->points.push_back({pt.x + 0.5f, pt.y + 0.5f});
    }
}

} // namespace zumbrel
