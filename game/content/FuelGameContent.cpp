// The fuel mini-game's screen: five prizes on an arc, the pointer that swings over them from a
// pivot below, the ball it shoots, and the way in from the level start bar.
#include "game/content/FuelGameContent.h"

#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/FuelGameManager.h"

namespace zumbrel {

namespace {

using namespace UiKit;

const Vec2 kBottom{0.5f, 0.0f}, kCentre{0.5f, 0.5f}, kTopRight{1.0f, 1.0f};

// The pointer turns about a pivot low in the card; the prizes sit on an arc above it.
constexpr Vec2 kPivot{0, -250};
constexpr float kArcRadius = 500;
// Shorter than the arc radius, so the pointer's tip stays clear of the prizes: their inner edges
// are at 500 - 70 = 430, or 417.5 for the big one.
constexpr float kPointerLength = 400;

// Hands back the object it was given, so it can wrap a builder call in place. A null object or one
// without a Button passes through unbound. The operation is a plain string, so the compiler won't
// catch a misspelled one.
GameObject* bound(GameObject* obj, const std::string& operation) {
    if (obj)
        if (auto* b = obj->getComponent<Button>()) HandlerRegistry::bind(b, "FuelGameManager", operation);
    return obj;
}

// The reward is kept in small units; the label on the prize shows ten times as much.
struct Prize {
    int reward;
    Color bottom, top;
};

// Builds one prize around its own node, with the parts placed relative to its centre. A reward of
// 5 marks the top prize, which gets a larger face, a larger gold number and the glow; changing
// that reward in the table drops this look.
GameObject* prizeTarget(Scene& scene, GameObject* card, const std::string& name, const Prize& p, Vec2 pos) {
    const bool top = p.reward == 5;
    const float d = top ? 165.0f : 140.0f;
    GameObject* t = node(scene, card, name, {.pos = pos, .size = {d, d}});
    if (top) {
        // The top prize shines: a gold star behind it.
        GameObject* glow = shapeNode(scene, t, "glow", {.size = {d * 1.35f, d * 1.35f}}, Shape::Star, Palette::orange,
                                     Palette::gold);
        glow->getComponent<Image>()->starPoints = 8;
        glow->getComponent<Image>()->starInnerRatio = 0.7f;
    }
    Image* face = shapeNode(scene, t, "face", {.size = {d, d}}, Shape::Circle, p.bottom, p.top)->getComponent<Image>();
    face->outlineColor = Color::white();
    face->outlineWidth = 8;
    face->shadowColor = Palette::shadow;
    face->shadowOffset = {0, -10};
    label(scene, t, {.name = "value", .text = "+" + std::to_string(p.reward * 10),
                     .place = {.pos = {0, 16}, .size = {d, d * 0.42f}},
                     .style = {.fontSize = top ? 56.0f : 46.0f, .color = top ? Palette::gold : Palette::white}});
    canIcon(scene, t, "can", {0, -d * 0.24f}, d * 0.26f);
    return t;
}

} // namespace

// Needs the panel with its "card" child to exist already. It leaves before adding anything if the
// hub object or card is absent, so no half-filled manager stays behind. The manager goes on the
// hub object, and each moving or hidden part is handed to it as it is built.
void buildFuelGameContent(Scene& scene, GlobalVariables& hub) {
    GameObject* hubObj = hub.gameObject();
    GameObject* gamePanel = hub.fuelGamePanel.get();
    GameObject* card = gamePanel ? gamePanel->find("card") : nullptr;
    if (!hubObj || !card) return;
    auto* game = hubObj->addComponent<FuelGameManager>();
    game->panel = gamePanel;

    label(scene, card, {.name = "fuelGameText", .text = "Stop the arrow on a prize!",
                        .place = {.pos = {0, 490}, .size = {820, 80}}, .style = {.fontSize = 50, .bold = false}});

    // Listed in the order they sit along the arc, from the start angle to the end angle, which
    // puts the top prize in the middle.
    const Prize prizes[] = {{2, Palette::green, Palette::greenTop},
                            {4, Palette::pink, Palette::pinkTop},
                            {5, Color::hex(0xc27a00), Palette::gold},
                            {3, Palette::blue, Palette::blueTop},
                            {1, Palette::grey, Palette::greyTop}};
    // Must match the number of rows above, as the loop indexes the table by it.
    constexpr int kCount = 5;
    // Five prizes have four gaps between them, so the first sits exactly at the start angle and
    // the last at the end angle. A span of 100 degrees, for example, would give steps of 25.
    const float step = (FuelGameManager::kStartAngle - FuelGameManager::kEndAngle) / (kCount - 1);
    for (int i = 0; i < kCount; ++i) {
        const float angle = FuelGameManager::kStartAngle - step * static_cast<float>(i);
        const float rad = angle * 3.14159265f / 180.0f;
        // An angle of 90 lands straight above the pivot at (0, 250), one of 30 at about (433, 0).
        const Vec2 pos{kPivot.x + kArcRadius * std::cos(rad), kPivot.y + kArcRadius * std::sin(rad)};
        Hittable h;
        h.hittableObject = prizeTarget(scene, card, "hittable" + std::to_string(i + 1), prizes[i], pos);
        // The same angle that placed the prize is stored for the hit test, so the picture and the
        // rule can't drift apart.
        h.angle = angle;
        // Neighbouring prizes share their edges, so the pointer always touches one.
        h.halfWidth = step / 2;
        h.reward = prizes[i].reward;
        game->hittableObjects.push_back(h);
    }

    // The pointer: a shaft and a head along +x from its pivot.
    GameObject* arrow = node(scene, card, "arrow", {.pos = kPivot, .size = {20, 20}});
    // The shaft runs from 20 to 340 along x. The head, centred at 352 and 90 long once turned,
    // covers 307 to 397, so the two overlap without a gap.
    GameObject* shaft = shapeNode(scene, arrow, "shaft", {.pos = {kPointerLength * 0.45f, 0}, .size = {kPointerLength * 0.8f, 30}},
                                  Shape::Capsule, Color::white(), Color::white());
    shaft->getComponent<Image>()->shadowColor = Palette::shadow;
    GameObject* head = shapeNode(scene, arrow, "head", {.pos = {kPointerLength * 0.88f, 0}, .size = {80, 90}}, Shape::Triangle,
                                 Palette::pink, Palette::pinkTop);
    // Turns the triangle a quarter clockwise to point along +x, so the arrow's rotation is
    // directly the angle it aims at.
    head->setLocalRotation(-90);
    arrow->setRotation(FuelGameManager::kStartAngle);
    game->arrow = arrow;
    // Made after the arrow and 65 in radius, so it covers the shaft's inner end.
    GameObject* base = shapeNode(scene, card, "pivot", {.pos = kPivot, .size = {130, 130}}, Shape::Circle, Palette::ink,
                                 Palette::panelBottom);
    base->getComponent<Image>()->outlineColor = Color(255, 255, 255, 140);
    base->getComponent<Image>()->outlineWidth = 6;
    // The shot: a ball that flies from the pivot to the prize.
    GameObject* ball = shapeNode(scene, card, "fuelBall", {.pos = kPivot, .size = {90, 90}}, Shape::Circle, Palette::orange,
                                 Palette::gold);
    ball->getComponent<Image>()->outlineColor = Color::white();
    ball->getComponent<Image>()->outlineWidth = 6;
    game->ball = ball;
    // The ball's resting place, in the same card coordinates as the prizes.
    game->ballPos = kPivot;
    GameObject* hit = shapeNode(scene, card, "hitEffect", {.size = {260, 260}}, Shape::Star, Palette::orange,
                                Color::white());
    hit->getComponent<Image>()->starPoints = 10;
    // Starts hidden, as do the tap blocker and the "not ready" note below.
    hit->setActive(false);
    game->hitEffect = hit;

    GameObject* shoot = bound(button(scene, card, "shotbutton", "SHOOT", {.anchor = kBottom, .pos = {0, 300}, .size = {560, 170}},
                                     {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 80}),
                              "shotbutton");
    // A child of the shoot button, pinned to its top right corner, so it moves with the button.
    GameObject* ad = node(scene, shoot, "adBadge", {.anchor = {1.0f, 1.0f}, .pos = {-18, -18}, .size = {84, 84}});
    shapeImage(ad, Shape::Circle, Palette::pink, Palette::pinkTop);
    label(scene, ad, {.name = "text", .text = "AD", .place = {.size = {70, 60}}, .style = {.fontSize = 34}});
    label(scene, card, {.name = "fuelGameHint", .text = "Watch an ad to fill up with your prize.",
                        .place = {.anchor = kBottom, .pos = {0, 130}, .size = {820, 70}},
                        .style = {.fontSize = 42, .color = Palette::greyTop, .bold = false}});
    // During a shot the buttons take no taps.
    GameObject* protector = node(scene, card, "buttonProtector", {.anchor = kBottom, .pos = {0, 300}, .size = {620, 220}});
    auto* block = protector->addComponent<Image>();
    // Fully clear yet still a raycast target, so it takes taps without being seen. It shares the
    // shoot button's anchor and position and reaches 30 past it at the sides and 25 above and
    // below.
    block->color = Color::clear();
    block->raycastTarget = true;
    protector->setActive(false);
    game->buttonProtector = protector;
    game->closeButton = bound(iconButton(scene, card, "closeFuelGame", "X", kTopRight, {-40, -40}, 100, Palette::grey,
                                         Palette::greyTop),
                              "close");
    GameObject* notReady = panel(scene, card, "fuelGameNotLoadedYet", {.pos = {0, -20}, .size = {760, 130}}, Palette::pink,
                                 Palette::pinkTop, 65);
    label(scene, notReady, {.name = "text", .text = "AD NOT READY YET", .place = {.pos = {0, 2}, .size = {700, 100}},
                            .style = {.fontSize = 54}});
    notReady->setActive(false);
    game->notLoadedYet = notReady;

    // The panel and the manager live on different objects, so the panel's component is given the
    // manager directly.
    gamePanel->addComponent<FuelGamePanel>()->manager = game;

    // The way in: a round button on the level start bar, across from the fuel ad.
    if (GameObject* bar = hub.levelStartBar.get()) {
        // Without a start bar only this entry is left out; the game itself is already built.
        GameObject* entry = iconButton(scene, bar, "fuelGameButton", "", kCentre, {-470, 120}, 96, Palette::orange,
                                       Palette::gold);
        canIcon(scene, entry, "can", {0, 4}, 56);
        // Bound by hand because bound() is fixed to FuelGameManager, while opening the panel
        // belongs to GlobalVariables.
        if (auto* b = entry->getComponent<Button>()) HandlerRegistry::bind(b, "GlobalVariables", "openFuelGamePanel");
    }
}

} // namespace zumbrel
