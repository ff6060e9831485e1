/*
 * Builds the treasure chest's panel and menu button and the main gift's two countdown areas, then
 * hands the objects to the hub's managers. buildTreasureContent looks up the managers, and the
 * other builders create the objects, store them in the managers' fields and bind buttons to
 * operations by name. The chest panel holds two alternative areas on one card, both hidden at
 * first, so the panel and one area must be activated before anything shows. The menu's start panel
 * and spinner must already be set in GameButtonManager, because the chest button and gift areas
 * hang from them.
 */
#include "game/content/TreasureContent.h"

#include <string>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"
#include "game/meta/CountdownManager.h"
#include "game/meta/TreasureManager.h"

namespace zumbrel {

namespace {

using namespace UiKit;

// Bottom and top of the body's gradient. The lid's gradient starts at kWoodTop, so the wood goes
// on lightening from body to lid.
const Color kWood = Color::hex(0x8a4b1c), kWoodTop = Color::hex(0xc07a3a);

// A chest of `w` wide: body, bands and lock, and its lid as the child "lid".
GameObject* chest(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos, float w) {
    // Height and parts are fractions of the width, so one drawing serves both the panel and the
    // menu: 380 wide gives 296.4 high, 180 gives 140.4.
    const float h = w * 0.78f;
    GameObject* c = node(scene, parent, name, {.anchor = {0.5f, 0.5f}, .pos = pos, .size = {w, h}});
    Image* body = shapeNode(scene, c, "body", {.pos = {0, -h * 0.16f}, .size = {w, h * 0.62f}}, Shape::RoundedRectangle,
                            kWood, kWoodTop)
                      ->getComponent<Image>();
    body->cornerRadius = w * 0.08f;
    body->outlineColor = Color::hex(0x4a2408);
    body->outlineWidth = w * 0.025f;
    body->shadowColor = Palette::shadow;
    for (float x : {-w * 0.3f, w * 0.3f})
        shapeNode(scene, c, "band", {.pos = {x, -h * 0.16f}, .size = {w * 0.1f, h * 0.62f}}, Shape::Rectangle,
                  Palette::orange, Palette::gold);
    // The lid is a node of its own holding its top and bands, so they move as one. buildChestPanel
    // looks it up by the name "lid". At 1.04 of the width it overhangs the body by 2% on each
    // side, 7.6 for a 380 chest.
    GameObject* lid =
        node(scene, c, "lid", {.anchor = {0.5f, 0.5f}, .pos = {0, h * 0.27f}, .size = {w * 1.04f, h * 0.34f}});
    Image* top = shapeNode(scene, lid, "top", {.pos = {0, 0}, .size = {w * 1.04f, h * 0.34f}}, Shape::RoundedRectangle,
                           kWoodTop, Color::hex(0xe0a060))
                     ->getComponent<Image>();
    top->cornerRadius = w * 0.12f;
    top->outlineColor = Color::hex(0x4a2408);
    top->outlineWidth = w * 0.025f;
    for (float x : {-w * 0.3f, w * 0.3f})
        shapeNode(scene, lid, "band", {.pos = {x, 0}, .size = {w * 0.1f, h * 0.34f}}, Shape::Rectangle, Palette::orange,
                  Palette::gold);
    // The lock belongs to the chest and not to the lid, so it stays put when the lid moves. It is
    // added after the lid to be drawn over the seam.
    Image* lock = shapeNode(scene, c, "lock", {.pos = {0, h * 0.06f}, .size = {w * 0.2f, w * 0.22f}},
                            Shape::RoundedRectangle, Palette::orange, Palette::gold)
                      ->getComponent<Image>();
    lock->cornerRadius = w * 0.04f;
    lock->outlineColor = Color::hex(0x4a2408);
    lock->outlineWidth = w * 0.02f;
    return c;
}

// Relies on UiKit::modal naming its inner panel "card"; a rename there must be repeated here.
GameObject* card(GameObject* modalPanel) { return modalPanel->find("card"); }

// The handler string serves both as the object's name and as the operation bound to it. Renaming a
// handler therefore also renames the object, and a caller wanting another name must call setName
// afterwards.
GameObject* boundButton(Scene& scene, GameObject* parent, const std::string& handler, const std::string& caption,
                        Place place, ButtonStyle style, const std::string& component = "TreasureManager") {
    GameObject* b = button(scene, parent, handler, caption, place, style);
    bindButton(b, component, handler);
    return b;
}

// Fills the modal's card with two full-size areas, the waiting one and the opening one, and stores
// the pointers in `t`. It shows neither: activating the panel alone leaves an empty card with its
// title and close button.
void buildChestPanel(Scene& scene, TreasureManager& t, GameObject* layer) {
    GameObject* panelObj = modal(scene, layer, "treasurePanel", {940, 1250}, "TREASURE");
    GameObject* c = card(panelObj);
    GameObject* close = iconButton(scene, c, "closeTreasurePanel", "X", {1.0f, 1.0f}, {-40, -40}, 100, Palette::grey,
                                   Palette::greyTop);
    bindButton(close, "TreasureManager", "closeTreasurePanel");

    // Not ready: the locked chest and how long it still needs.
    GameObject* a1 = fill(scene, c, "area1");
    chest(scene, a1, "chest", {0, 190}, 380);
    label(scene, a1, {.name = "notReady", .text = "NOT READY YET", .place = {.pos = {0, -90}, .size = {800, 100}},
                      .style = {.fontSize = 72, .color = Palette::gold}});
    // The text is a placeholder; the label is kept in the manager so the remaining time can be
    // written to it.
    t.countdownText2 = label(scene, a1, {.name = "countdown", .text = "00:00",
                                         .place = {.pos = {0, -210}, .size = {400, 120}}, .style = {.fontSize = 96}});
    GameObject* ok = boundButton(scene, a1, "closeTreasurePanel", "OK",
                                 {.anchor = {0.5f, 0.0f}, .pos = {0, 150}, .size = {420, 150}}, {.fontSize = 70});
    // boundButton named it after its handler, the same name the corner button carries, so it gets
    // one of its own. The binding was made before this and uses the handler string.
    ok->setName("okButton");
    a1->setActive(false);

    // Ready: the chest opens on its prize.
    GameObject* a2 = fill(scene, c, "area2");
    GameObject* open = chest(scene, a2, "chest", {0, 150}, 380);
    GameObject* prize = node(scene, a2, "prize", {.anchor = {0.5f, 0.5f}, .pos = {0, 300}, .size = {400, 160}});
    coinIcon(scene, prize, {-110, 0}, 130);
    // Left alignment keeps the number's start beside the coin whatever its digit count; longer
    // amounts grow to the right and then shrink to fit.
    t.earnedText = label(scene, prize, {.name = "earnedText", .text = "500",
                                        .place = {.pos = {70, 0}, .size = {260, 130}},
                                        .style = {.fontSize = 100, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    // The action animates nothing it has to search for: this area's own lid and prize are passed
    // in, and area1's chest has a lid of the same name.
    auto* opening = a2->addComponent<TreasureOpenAction>();
    opening->lid = open->find("lid");
    opening->prize = prize;
    GameObject* buttons = fill(scene, a2, "buttons");
    GameObject* x2 = boundButton(scene, buttons, "collectx2", "COLLECT x2", {.pos = {0, -200}, .size = {620, 170}},
                                 {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 70});
    // A child of the button, so the badge is moved and hidden along with it.
    GameObject* badge = shapeNode(scene, x2, "adBadge", {.pos = {290, 65}, .size = {84, 84}}, Shape::Circle,
                                  Palette::pink, Palette::pinkTop);
    label(scene, badge, {.name = "play", .text = "AD", .place = {.size = {70, 60}}, .style = {.fontSize = 34}});
    boundButton(scene, buttons, "collect", "COLLECT", {.anchor = {0.5f, 0.0f}, .pos = {0, 150}, .size = {480, 150}},
                {.fontSize = 66});
    // Once a button is pressed the others wait under this until the panel closes.
    GameObject* protection = fill(scene, buttons, "buttonProtection");
    // Zero alpha keeps the cover invisible while raycastTarget still makes it catch taps. It has
    // to be the last child of `buttons` to lie over both of them, and it starts inactive or they
    // could not be pressed at all.
    auto* block = protection->addComponent<Image>();
    block->shape = Shape::Rectangle;
    block->color = Color(0, 0, 0, 0);
    block->raycastTarget = true;
    protection->setActive(false);
    a2->setActive(false);

    panelObj->setActive(false);
    t.treasurePanel = panelObj;
    t.area1 = a1;
    t.area2 = a2;
    t.buttonProtection = protection;
}

// The menu's chest: a button with the countdown under it.
void buildMenuChest(Scene& scene, TreasureManager& t, GameObject* startPanel) {
    GameObject* holder =
        node(scene, startPanel, "treasure", {.anchor = {0.0f, 0.5f}, .pos = {150, 120}, .size = {220, 260}});
    // The inner object carries the button, the chest and the time pill, and it is what the manager
    // receives. Toggling it hides these together while the holder keeps its place in the menu.
    GameObject* b = node(scene, holder, "treasureObject", {.anchor = {0.5f, 0.5f}, .pos = {0, 30}, .size = {200, 200}});
    chest(scene, b, "chest", {0, 0}, 180);
    auto* hit = b->addComponent<Image>();
    hit->shape = Shape::Circle;
    hit->color = Color(255, 255, 255, 40);
    b->addComponent<Button>();
    bindButton(b, "TreasureManager", "treasureClickAction");
    GameObject* pill = panel(scene, b, "timePill", {.anchor = {0.5f, 0.5f}, .pos = {0, -115}, .size = {200, 64}},
                             Palette::ink, Palette::panelBottom, 32);
    t.countdownText = label(scene, pill, {.name = "countdown", .text = "00:00", .place = {.size = {190, 56}},
                                          .style = {.fontSize = 42}});
    b->setActive(false);
    t.treasureObject = b;
}

// The main gift's areas: a gift box with the time left, in the menu and on the menu's wheel.
GameObject* giftArea(Scene& scene, GameObject* parent, const std::string& name, Place place, Ref<GameObject>& text) {
    // Sizes follow the area's height so both uses keep their proportions. For 240 x 260 the box is
    // 161.2 wide and the pill is 72.8 high, centred 93.6 below the middle, which puts its lower
    // edge exactly on the area's bottom (0.36 + 0.14 = 0.5). For 200 x 170 the box is 105.4 wide.
    GameObject* area = node(scene, parent, name, {.anchor = place.anchor, .pos = place.pos, .size = place.size});
    const float d = place.size.y * 0.62f;
    GameObject* box = shapeNode(scene, area, "box", {.pos = {0, place.size.y * 0.16f}, .size = {d, d * 0.8f}},
                                Shape::RoundedRectangle, Palette::pink, Palette::pinkTop);
    box->getComponent<Image>()->outlineColor = Palette::white;
    box->getComponent<Image>()->outlineWidth = 4;
    shapeNode(scene, box, "ribbon", {.pos = {0, 0}, .size = {d * 0.18f, d * 0.8f}}, Shape::Rectangle, Palette::orange,
              Palette::gold);
    shapeNode(scene, box, "bow", {.pos = {0, d * 0.46f}, .size = {d * 0.5f, d * 0.3f}}, Shape::Star, Palette::orange,
              Palette::gold);
    GameObject* pill =
        panel(scene, area, "timePill",
              {.anchor = {0.5f, 0.5f}, .pos = {0, -place.size.y * 0.36f}, .size = {place.size.x, place.size.y * 0.28f}},
              Palette::ink, Palette::panelBottom, 28);
    // Written through the reference, so one call fills two manager fields: the text here and the
    // area by the return value.
    text = label(scene, pill, {.name = "countdown", .text = "-:-:-",
                               .place = {.size = {place.size.x - 10, place.size.y * 0.25f}},
                               .style = {.fontSize = place.size.y * 0.17f, .color = Palette::gold}});
    // The box opens to a tap once the countdown is over (the countdown makes it interactable).
    auto* tap = area->addComponent<Button>();
    tap->interactable = false;
    bindButton(area, "CountdownManager", "claimMainGift");
    return area;
}

} // namespace

// Does nothing at all when a manager or the layer is absent. Past that check the panel is built
// regardless, while the menu parts depend on what GameButtonManager holds at this moment: without
// a start panel, neither the menu chest nor the first gift area is made.
void buildTreasureContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    GameObject* hubObj = hub.gameObject();
    auto* t = hubObj->getComponent<TreasureManager>();
    auto* countdown = hubObj->getComponent<CountdownManager>();
    auto* buttons = hubObj->getComponent<GameButtonManager>();
    if (!t || !countdown || !buttons || !layer) return;
    buildChestPanel(scene, *t, layer);
    if (GameObject* startPanel = buttons->startPanel.get()) {
        buildMenuChest(scene, *t, startPanel);
        countdown->giftArea = giftArea(scene, startPanel, "giftArea",
                                       {.anchor = {1.0f, 0.5f}, .pos = {-150, 120}, .size = {240, 260}},
                                       countdown->mainGiftCountdownText);
    }
    // The second area goes on the spinner's card, so it shows and hides with that panel; a spinner
    // without a card is skipped.
    if (GameObject* spinner = buttons->mainSpinner.get())
        if (GameObject* c = card(spinner))
            countdown->giftArea2 = giftArea(scene, c, "giftArea2",
                                            {.anchor = {0.5f, 0.0f}, .pos = {0, 95}, .size = {200, 170}},
                                            countdown->mainGiftCountdownText2);
}

} // namespace zumbrel
