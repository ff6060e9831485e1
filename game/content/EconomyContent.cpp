/*
 * Builds the upgrade screen, booster shop and run-out panel as trees of named nodes and hands
 * their roots and key parts to the managers on the hub's object. In-play objects come first,
 * because the armor items on the ball are stored in the armor lists that the three upgrade layouts
 * produce. The layouts then return the card, on which the armor switch, fuel cover and booster
 * mission are placed, so those parts need the layouts to exist. Node names and the order in which
 * siblings are added carry meaning: names are how widgets are found later, and later siblings are
 * drawn over earlier ones.
 */
#include "game/content/EconomyContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/BallGearContent.h"
#include "game/content/ContentKit.h"
#include "game/content/EconomyKit.h"
#include "game/content/StartBarContent.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/ArmorManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/rewards/BoosterMissionManager.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/menu/FuelAlertChecker.h"
#include "game/menu/UpgradeAreaEnabled.h"
#include "game/rewards/BoosterBlade.h"
#include "game/menu/BoosterShop.h"
#include "game/menu/FuelButtons.h"

namespace zumbrel {

namespace {

using namespace UiKit;
using namespace economy_kit;

// Anchor at the middle of the parent, so a position given with it is an offset from the parent's
// centre.
const Vec2 kCentre{0.5f, 0.5f};

Image* image(GameObject* obj, Shape shape, Color bottom, Color top) { return shapeImage(obj, shape, bottom, top); }

// --- booster pictures (picker templates) ---

GameObject* pictureTemplate(Scene& scene, const std::string& name, int kind) {
    // Every piece of a picture hangs below this one 130 by 130 root, so a copy can be placed,
    // scaled and removed as a single object. Pieces are positioned from the root's centre.
    GameObject* t = scene.createTemplate(name);
    t->addComponent<RectTransform>()->place(kCentre, {0, 0}, {130, 130});
    const Color steel = Color::hex(0xdfe6ff), steelDark = Color::hex(0x8d98c4);
    const Color wood = Color::hex(0xa8652e), woodTop = Color::hex(0xd99a5b);
    // Draws one spear under a holder node of its own. The turn is applied to the holder, so shaft
    // and tip swing together and their offsets can stay written for an upright spear. The single
    // and the double spear both use it.
    auto spear = [&](const std::string& n, Vec2 pos, float rot) {
        GameObject* s = node(scene, t, n, {.pos = pos, .size = {130, 130}});
        s->setLocalRotation(rot);
        shapeNode(scene, s, "shaft", {.pos = {0, -14}, .size = {16, 96}}, Shape::RoundedRectangle, wood, woodTop)
            ->getComponent<Image>()
            ->cornerRadius = 8;
        shapeNode(scene, s, "tip", {.pos = {0, 46}, .size = {38, 44}}, Shape::Triangle, steelDark, steel);
    };
    // The cases cover spears, knives and mallet; both protectors share the default branch, and so
    // would a kind that has no case of its own. A new booster therefore needs a case here, or it
    // is drawn as a blue protector.
    switch (kind) {
    case BoosterManager::SPEAR:
        spear("spear", {0, 0}, 0);
        break;
    case BoosterManager::TWSPEAR:
        // The same spear twice, mirrored around the middle: 22 to each side, turned by 18 and by
        // -18.
        spear("left", {-22, 0}, 18);
        spear("right", {22, 0}, -18);
        break;
    case BoosterManager::TWINKNIVE:
        // The first pass builds knife1 at x -26 turned by 30, the second knife2 at x 26 turned by
        // -30, so the pair is mirrored.
        for (int i = 0; i < 2; ++i) {
            GameObject* k =
                node(scene, t, i ? "knife2" : "knife1", {.pos = {i ? 26.0f : -26.0f, 0}, .size = {60, 120}});
            k->setLocalRotation(i ? -30.0f : 30.0f);
            shapeNode(scene, k, "blade", {.pos = {0, 14}, .size = {30, 78}}, Shape::Capsule, steelDark, steel);
            shapeNode(scene, k, "grip", {.pos = {0, -38}, .size = {20, 34}}, Shape::RoundedRectangle, Palette::ink,
                      Palette::panelTop)
                ->getComponent<Image>()
                ->cornerRadius = 8;
        }
        break;
    // The braces are needed: without them the switch could jump to the default branch past the
    // initialisation of h, which does not compile.
    case BoosterManager::MALLET: {
        GameObject* h = node(scene, t, "hammer", {.size = {130, 130}});
        h->setLocalRotation(-25);
        shapeNode(scene, h, "handle", {.pos = {0, -18}, .size = {18, 92}}, Shape::RoundedRectangle, wood, woodTop)
            ->getComponent<Image>()
            ->cornerRadius = 8;
        shapeNode(scene, h, "head", {.pos = {0, 36}, .size = {96, 50}}, Shape::RoundedRectangle, steelDark, steel)
            ->getComponent<Image>()
            ->cornerRadius = 14;
        break;
    }
    default: {
        // One drawing serves both protectors, with colour as the difference: pink for PROTECTOR2,
        // blue for whatever else reaches this branch.
        const bool second = kind == BoosterManager::PROTECTOR2;
        const Color a = second ? Palette::pink : Palette::blue, b = second ? Palette::pinkTop : Palette::blueTop;
        // The wings go in before the body, so the circle covers their middle and just the ends
        // stick out: 120 wide against 76 leaves 22 on each side.
        shapeNode(scene, t, "wings", {.size = {120, 34}}, Shape::Capsule, steelDark, steel);
        shapeNode(scene, t, "body", {.size = {76, 76}}, Shape::Circle, a, b)->getComponent<Image>()->outlineWidth = 0;
        shapeNode(scene, t, "eye", {.pos = {0, 4}, .size = {30, 30}}, Shape::Circle, Color::white(), Color::white());
        shapeNode(scene, t, "gun", {.pos = {0, 48}, .size = {14, 30}}, Shape::RoundedRectangle, Palette::ink,
                  Palette::ink);
        break;
    }
    }
    return t;
}

GameObject* plusTemplate(Scene& scene) {
    GameObject* t = scene.createTemplate("plusArea");
    t->addComponent<RectTransform>()->place(kCentre, {0, 0}, {60, 60});
    image(t, Shape::Circle, Palette::green, Palette::greenTop)->outlineWidth = 0;
    label(scene, t, {.name = "plus", .text = "+", .place = {.pos = {0, 3}, .size = {56, 56}},
                     .style = {.fontSize = 50}});
    return t;
}

// --- the upgrade screen ---

struct Picker {
    // The slotbutton objects from left to right, not the holders around them. Code that gets a
    // slot finds focus, item, thearea and text directly below it.
    std::vector<Ref<GameObject>> slots;
    // The armor slot is kept apart from the list, so index 0 of slots is the first booster and not
    // the armor.
    GameObject* defaultSlot = nullptr;
};

// The row of slots: the armor (default) slot first, then the boosters' slots. Each slot is its
// own button with the markers the picker rebuild looks for.
Picker buildPicker(Scene& scene, GameObject* layout, Vec2 pos) {
    Picker out;
    GameObject* row =
        panel(scene, layout, "boosters", {.pos = pos, .size = {920, 300}}, Palette::ink, Palette::panelBottom, 40);
    label(scene, row, {.name = "caption", .text = "PICK YOUR GEAR",
                       .place = {.anchor = {0.5f, 1.0f}, .pos = {0, -36}, .size = {700, 60}},
                       .style = {.fontSize = 44, .color = Palette::gold}});
    GameObject* def = button(scene, row, "defaultArea", "", {.pos = {-350, -30}, .size = {176, 196}},
                             {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 36});
    // Overrides the grey gradient that button() was asked for. The flat white body then works as a
    // rim around the smaller inner shape: 176 against 150 in width leaves 13 on each side.
    def->getComponent<Image>()->gradient = false;
    def->getComponent<Image>()->color = Color::white();
    shapeNode(scene, def, "inner", {.pos = {0, 10}, .size = {150, 140}}, Shape::RoundedRectangle, Palette::panelBottom,
              Palette::panelTop)
        ->getComponent<Image>()
        ->cornerRadius = 30;
    setCaption(def, "");
    label(scene, def, {.name = "armorCaption", .text = "ARMOR",
                       .place = {.anchor = {0.5f, 0.0f}, .pos = {0, 26}, .size = {160, 40}},
                       .style = {.fontSize = 32}});
    // Handlers are given as text, manager first and then method, so the compiler does not catch a
    // mismatch. Renaming such a method means changing the string here too.
    bindButton(def, "BoosterManager", "selectDefault");
    out.defaultSlot = def;
    // Slot centres step by 180 from -150, giving -150, 30, 210 and 390. With holders 176 wide, 4
    // is left between neighbours. The holder fixes the place in the row, and the button sits at
    // its centre.
    for (int i = 0; i < 4; ++i) {
        GameObject* holder =
            node(scene, row, "slot" + std::to_string(i + 1), {.pos = {-150.0f + 180.0f * i, -30}, .size = {176, 196}});
        GameObject* b = node(scene, holder, "slotbutton", {.size = {168, 188}});
        auto* img = image(b, Shape::RoundedRectangle, Color::white(), Color::white());
        img->cornerRadius = 34;
        img->shadowColor = Palette::shadow;
        img->shadowOffset = {0, -10};
        b->addComponent<Button>();
        // The highlight of the picked slot: a gold body around the well, drawn under it.
        GameObject* focus =
            shapeNode(scene, b, "focus", {.size = {168, 188}}, Shape::RoundedRectangle, Palette::orange, Palette::gold);
        // Same size and corner radius as the button's own body, so once shown it hides the white
        // completely. It starts inactive, so no slot looks picked at first.
        focus->getComponent<Image>()->cornerRadius = 34;
        focus->setActive(false);
        shapeNode(scene, b, "well", {.pos = {0, 8}, .size = {144, 144}}, Shape::RoundedRectangle, Palette::panelBottom,
                  Palette::panelTop)
            ->getComponent<Image>()
            ->cornerRadius = 28;
        // An empty node without a picture of its own. It sits at the well's centre, 8 above the
        // button's, so what is hung here lines up with the well.
        node(scene, b, "item", {.pos = {0, 8}, .size = {10, 10}});
        node(scene, b, "thearea", {.size = {168, 188}});
        GameObject* text = badge(scene, b, "text", {.anchor = {1.0f, 0.0f}, .pos = {-26, 22}, .size = {76, 50}},
                                 Palette::orange, Palette::orangeTop, "0", 36);
        // The count badge starts hidden, so a slot without a booster does not show a 0.
        text->setActive(false);
        out.slots.push_back(b);
    }
    return out;
}

// What one buildLayout call produces. buildUpgradeLayouts makes three of these and copies their
// parts into the managers' separate fields for each layout; the struct itself is gone when that
// function returns.
struct Layout {
    GameObject* root = nullptr;
    Picker picker;
    // One entry per armor price, starting at character level 2: entry 0 is level 2, entry 1 is
    // level 3. Level 1 has no entry and is covered by defaultItem.
    std::vector<Armor> armors;
    GameObject* defaultItem = nullptr;
    GameObject* defaultBadge = nullptr;
};

// The character area of a layout: level, the framed armor preview with its badge, and level up.
void buildLayoutCharacter(Scene& scene, Layout& out, Color accent, Color accentTop, const std::vector<int>& prices,
                          GameObject* const* gameItems) {
    GameObject* root = out.root;
    GameObject* character = panel(scene, root, "characterarea", {.pos = {0, 440}, .size = {920, 470}}, Palette::ink,
                                  Palette::panelBottom, 44);
    GameObject* level = node(scene, character, "level", {.anchor = {0.0f, 1.0f}, .pos = {170, -60}, .size = {280, 80}});
    label(scene, level, {.name = "levelText", .text = "LVL 1", .place = {.size = {280, 80}},
                         .style = {.fontSize = 60, .color = Palette::gold}});
    // The frame's colour says whether the armor can be worn (white) or the tank is dry (red).
    GameObject* frame = shapeNode(scene, character, "Frame_Focus", {.pos = {0, 30}, .size = {330, 330}},
                                  Shape::RoundedRectangle, Color::white(), Color::white());
    frame->getComponent<Image>()->cornerRadius = 60;
    shapeNode(scene, frame, "inner", {.size = {312, 312}}, Shape::RoundedRectangle, Palette::panelBottom,
              Palette::panelTop)
        ->getComponent<Image>()
        ->cornerRadius = 52;
    GameObject* glow = shapeNode(scene, character, "glow", {.pos = {0, 30}, .size = {280, 280}}, Shape::Circle,
                                 accent.scaled(0.6f), accentTop);
    // Both ends of the gradient are made translucent, 90 and 40 out of 255, so the frame's inside
    // shows through. The glow is added before the preview and so stays behind the ball.
    glow->getComponent<Image>()->color.a = 90;
    glow->getComponent<Image>()->color2.a = 40;
    GameObject* preview = node(scene, character, "armorpreview", {.pos = {0, 30}, .size = {300, 300}});
    // The level 1 ball is left active, so the preview shows something before a menu item is
    // chosen. The armor balls added below lie at the same spot.
    out.defaultItem = menuBall(scene, preview, "defaultMenuItem", {0, 0}, 280, 1);
    GameObject* badges =
        node(scene, character, "armorbadge", {.anchor = {1.0f, 1.0f}, .pos = {-90, -70}, .size = {110, 110}});
    out.defaultBadge = menuBall(scene, badges, "defaultBadge", {0, 0}, 100, 1);
    // gameItems is read by the same index as prices, so it must hold at least as many entries. For
    // i = 0 the entry gets level 2, prices[0] and gameItems[0], and its balls are named armor2 and
    // armorBadge2.
    for (size_t i = 0; i < prices.size(); ++i) {
        const int lvl = static_cast<int>(i) + 2;
        Armor a;
        a.charLevel = lvl;
        a.price = prices[i];
        a.gameItem = gameItems[i];
        a.menuItem = menuBall(scene, preview, "armor" + std::to_string(lvl), {0, 0}, 280, lvl);
        a.menuItemNew = menuBall(scene, badges, "armorBadge" + std::to_string(lvl), {0, 0}, 100, lvl);
        // The balls of the different levels are stacked at one position, in the preview as well as
        // in the badge. They start hidden, or they would cover the default ball.
        a.menuItem->setActive(false);
        a.menuItemNew->setActive(false);
        out.armors.push_back(a);
    }
    GameObject* up = button(scene, character, "upgradebutton", "LEVEL UP",
                            {.anchor = {0.5f, 0.0f}, .pos = {0, 80}, .size = {560, 130}}, {.fontSize = 56});
    // The caption moves left to make room for the price within the 560 wide button. It then spans
    // -250 to 40, the coin 62 to 118 and the amount 120 to 260, which ends inside the right edge
    // at 280.
    up->find("caption")->getComponent<RectTransform>()->place(kCentre, {-105, 4}, {290, 100});
    coinIcon(scene, up, {90, 0}, 56);
    label(scene, up, {.name = "gold", .text = "500", .place = {.pos = {190, 2}, .size = {140, 90}},
                      .style = {.fontSize = 54, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    bindButton(up, "UpgradeManager", "upgrade");
}

// Fuel: the tank, the cans on the shelf and the ways to fill up.
void buildLayoutFuel(Scene& scene, GameObject* root) {
    GameObject* fuel =
        panel(scene, root, "fuel", {.pos = {0, 80}, .size = {920, 220}}, Palette::ink, Palette::panelBottom, 40);
    label(scene, fuel, {.name = "fuelCaption", .text = "FUEL",
                        .place = {.anchor = {0.0f, 1.0f}, .pos = {110, -46}, .size = {180, 60}},
                        .style = {.fontSize = 44}});
    canIcon(scene, fuel, "canIcon", {340, 60}, 64);
    label(scene, fuel, {.name = "bidon2", .text = "0", .place = {.pos = {410, 60}, .size = {90, 60}},
                        .style = {.fontSize = 48, .align = TextAlign::MiddleLeft}});
    // Hung on the layout's root, not on the fuel panel, so its position is in root coordinates: y
    // 140 is the panel's 80 plus 60, level with the can icon. Moving the panel means moving this
    // and the root widgets below by the same amount.
    slider(scene, root, "fuelslider", {.pos = {-10, 140}, .size = {520, 48}}, 1.0f);
    GameObject* nofuel = label(scene, fuel, {.name = "nofuel", .text = "EMPTY!",
                                             .place = {.pos = {-10, 60}, .size = {300, 60}},
                                             .style = {.fontSize = 46, .color = Palette::pink}});
    // The empty notice is centred on the same spot as the slider and starts hidden, as the tank is
    // drawn full at first.
    nofuel->setActive(false);
    GameObject* getfuel = button(scene, root, "getfuel", "+20", {.pos = {-200, 30}, .size = {420, 110}},
                                 {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 52});
    getfuel->find("caption")->getComponent<RectTransform>()->place(kCentre, {-100, 4}, {180, 90});
    bindButton(getfuel, "UpgradeManager", "purchaseFuel");
    // The price lies over the getfuel button but is its sibling, not its child. Hiding the button
    // therefore leaves coin and number on screen unless fuelup is hidden as well.
    GameObject* fuelup = node(scene, root, "fuelup", {.pos = {-120, 30}, .size = {220, 100}});
    coinIcon(scene, fuelup, {-20, 0}, 52);
    label(scene, fuelup, {.name = "gold", .text = "90", .place = {.pos = {60, 2}, .size = {120, 80}},
                          .style = {.fontSize = 48, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    // Exactly the place and size of getfuel, and added after it, so it would cover the gold button
    // if both were active. It starts hidden, and the two are meant to take turns.
    GameObject* byAd = button(scene, root, "getfuelbyads", "FREE +60", {.pos = {-200, 30}, .size = {420, 110}},
                              {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 50});
    byAd->setActive(false);
    bindButton(byAd, "UpgradeManager", "fuelByAd");
    GameObject* needPanel = node(scene, root, "needfuelpanel", {.pos = {230, 30}, .size = {380, 100}});
    GameObject* need = label(scene, needPanel, {.name = "needfuel", .text = "NEED FUEL!", .place = {.size = {380, 90}},
                                                .style = {.fontSize = 50, .color = Palette::pink}});
    // Only the label is hidden; the panel around it stays active. Showing the warning therefore
    // means activating needfuel itself.
    need->setActive(false);
    // Takes the same spot as the fuel warning at (230, 30), so the two texts would overlap if
    // shown together. Both start hidden.
    GameObject* countdown = label(scene, root, {.name = "recoverfuelcountdown", .text = "-:-:-",
                                                .place = {.pos = {230, 30}, .size = {380, 90}},
                                                .style = {.fontSize = 54, .color = Palette::gold}});
    countdown->setActive(false);
}

// The ways out: start a level, the next level, go on in a level, close.
void buildLayoutWaysOut(Scene& scene, GameObject* root, Color accent, Color accentTop) {
    // The three start buttons share one place and size, and the plain START is the one left
    // active. Code that switches to another must hide this one too, since the last added lies on
    // top.
    GameObject* start = button(scene, root, "StartButton", "START", {.pos = {0, -640}, .size = {600, 170}},
                               {.bottom = accent, .top = accentTop, .fontSize = 90});
    GameObject* startNL = button(scene, root, "StartButtonNL", "NEXT LEVEL", {.pos = {0, -640}, .size = {600, 170}},
                                 {.bottom = accent, .top = accentTop, .fontSize = 72});
    GameObject* startGP = button(scene, root, "StartButtonGP", "CONTINUE", {.pos = {0, -640}, .size = {600, 170}},
                                 {.bottom = accent, .top = accentTop, .fontSize = 80});
    bindButton(start, "GameButtonManager", "startButton");
    bindButton(startNL, "GameButtonManager", "nextLevelWithNoAds");
    bindButton(startGP, "GameButtonManager", "continueButtonInGameBoosterArea");
    startNL->setActive(false);
    startGP->setActive(false);
    GameObject* close = iconButton(scene, root, "close", "X", {1.0f, 1.0f}, {-30, -30}, 110, Palette::grey,
                                   Palette::greyTop);
    GameObject* closeGP = iconButton(scene, root, "closeGP", "X", {1.0f, 1.0f}, {-30, -30}, 110, Palette::grey,
                                     Palette::greyTop);
    bindButton(close, "GameButtonManager", "closeBoosterseArea");
    // The in-level close button runs the same handler as CONTINUE, so leaving this screen by
    // either way has the same effect on the level.
    bindButton(closeGP, "GameButtonManager", "continueButtonInGameBoosterArea");
    closeGP->setActive(false);
    // An invisible marker at the centre of the character area, which is also placed at (0, 440).
    // If that area moves, this has to move with it.
    node(scene, root, "reference1", {.pos = {0, 440}, .size = {10, 10}});
}

// One upgrade-screen layout with every widget the upgrade manager looks up by name; the three
// layouts share the build and differ in their accent colour.
Layout buildLayout(Scene& scene, GameObject* parent, const std::string& name, Color accent, Color accentTop,
                   const std::vector<int>& prices, GameObject* const* gameItems) {
    // Widget names repeat in all three layouts, and picker names repeat again in each slot. A
    // search must therefore start at one layout's root or one slot; from further up it could
    // return a widget of another layout.
    Layout out;
    out.root = fill(scene, parent, name);
    buildLayoutCharacter(scene, out, accent, accentTop, prices, gameItems);
    buildLayoutFuel(scene, out.root);
    out.picker = buildPicker(scene, out.root, {0, -210});
    buildLayoutWaysOut(scene, out.root, accent, accentTop);
    return out;
}

// The managers the economy's screens are wired into. The hub collects its managers when it
// starts; the screens are built before that, so they are read off the hub's object.
struct Economy {
    // Plain pointers gathered once per build and passed around by the build functions. The struct
    // owns nothing and lives only as long as buildEconomyContent runs; the managers belong to the
    // hub's object.
    UpgradeManager* up;
    ArmorManager* armor;
    BoosterManager* boosters;
    GameButtonManager* buttons;
    FuelButtons* fuel;
    BoosterShop* shop;
};

// The armor on the ball, the boosters in play and the boosters' picture templates; returns the armor items.
std::vector<GameObject*> buildInPlayObjects(Scene& scene, const Economy& e, GameObject* ball) {
    BoosterManager* boosters = e.boosters;
    // The number of armor items is taken from the price list, because the layouts later walk
    // prices and items by the same index. Adding a price is what asks for another armor.
    std::vector<GameObject*> armorItems = ball_gear::buildArmorItems(scene, ball, static_cast<int>(e.armor->armorPrices.size()));
    ball_gear::InGame inGame = ball_gear::buildInGameBoosters(scene, ball);
    boosters->inGameSpear = inGame.spear;
    boosters->inGametwSpear = inGame.twSpear;
    boosters->inGametwKnive = inGame.twKnive;
    boosters->inGameMallet = inGame.mallet;
    boosters->inGameProtector = inGame.protector;
    boosters->inGameProtector2 = inGame.protector2;
    // These are templates, not visible objects: the picker and other displays need copies of them.
    // They have to be built with the kind that matches the field, as nothing checks the pairing.
    boosters->spearPicture = pictureTemplate(scene, "spearPicture", BoosterManager::SPEAR);
    boosters->twSpearPicture = pictureTemplate(scene, "twSpearPicture", BoosterManager::TWSPEAR);
    boosters->twKnivePicture = pictureTemplate(scene, "twKnivePicture", BoosterManager::TWINKNIVE);
    boosters->malletPicture = pictureTemplate(scene, "mustaPicture", BoosterManager::MALLET);
    boosters->protectorPicture = pictureTemplate(scene, "protectorPicture", BoosterManager::PROTECTOR);
    boosters->protector2Picture = pictureTemplate(scene, "protector2Picture", BoosterManager::PROTECTOR2);
    boosters->plusArea = plusTemplate(scene);
    return armorItems;
}

// The upgrade screen's card and the node its three layouts share.
struct UpgradeScreen {
    GameObject* upgradeArea;
    GameObject* card;
    // Fills the card, so positions below it and positions on the card agree. Widgets put on the
    // card itself stay in place when the shown layout changes.
    GameObject* boosterArea;
};

// Builds the three layouts from the same prices and armor items. Entry i of all three armor lists
// thus points at the same armor on the ball, while each layout has menu balls of its own. Only the
// accent colour differs, and the first two even share the green.
UpgradeScreen buildUpgradeLayouts(Scene& scene, const Economy& e, GameObject* layer,
                                  std::vector<GameObject*>& armorItems) {
    UpgradeManager* up = e.up;
    ArmorManager* armor = e.armor;
    BoosterManager* boosters = e.boosters;
    const std::vector<int> prices = armor->armorPrices;
    GameObject* upgradeArea = modal(scene, layer, "upgradeArea", {1000, 1640}, "UPGRADE");
    GameObject* card = upgradeArea->find("card");
    GameObject* boosterArea = fill(scene, card, "boosterArea");
    Layout old = buildLayout(scene, boosterArea, "panelDefault", Palette::green, Palette::greenTop, prices,
                             armorItems.data());
    Layout neu = buildLayout(scene, boosterArea, "panelNew", Palette::green, Palette::greenTop, prices,
                             armorItems.data());
    Layout neu2 = buildLayout(scene, boosterArea, "panelNew2", Palette::orange, Palette::orangeTop, prices,
                              armorItems.data());
    // The title ribbon stays over the layouts.
    card->find("ribbon")->setParent(card, false);
    neu.root->setActive(false);
    neu2.root->setActive(false);
    up->panelDefault = old.root;
    up->panelNew = neu.root;
    up->panelNew2 = neu2.root;
    // The current panel has to be the one that is active. The other two were just hidden, so this
    // starts on panelDefault.
    up->panel = old.root;
    armor->armors = old.armors;
    armor->armorsNew = neu.armors;
    armor->armorsNew2 = neu2.armors;
    armor->defaultMenuItem = old.defaultItem;
    armor->defaultMenuItemNew = neu.defaultItem;
    armor->defaultMenuItemNew2 = neu2.defaultItem;
    armor->defaultMenuItemNew2ArmorArea = neu2.defaultBadge;
    boosters->areas = old.picker.slots;
    boosters->defaultArea = old.picker.defaultSlot;
    boosters->areasNew = neu.picker.slots;
    boosters->defaultAreaNew = neu.picker.defaultSlot;
    boosters->areasNew2 = neu2.picker.slots;
    boosters->defaultAreaNew2 = neu2.picker.defaultSlot;
    // The armor pictures in the default slots follow the character level too.
    for (Layout* l : {&old, &neu, &neu2}) {
        // Level 2 is the first level that has an armor, so the slot starts with that picture. Its
        // size of 130 keeps it inside the inner shape of 150 by 140.
        GameObject* inner = l->picker.defaultSlot->find("inner");
        menuBall(scene, inner, "armorIcon", {0, 0}, 130, 2);
    }
    return {upgradeArea, card, boosterArea};
}

// The armor switch and what covers it, and the fuel section, before the first armor.
void buildUpgradeBlocks(Scene& scene, const Economy& e, const UpgradeScreen& screen) {
    UpgradeManager* up = e.up;
    GameObject* card = screen.card;
    // The armor switch shares its row with the booster mission.
    GameObject* armorSwitch =
        button(scene, card, "disableButton", "DISABLE ARMOR", {.pos = {-232, -455}, .size = {440, 110}},
               {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 42});
    // The caption is the switch's first child.
    if (GameObject* cap = armorSwitch->find("caption")) cap->setParent(armorSwitch, false);
    bindButton(armorSwitch, "UpgradeManager", "enableDisableArmorButton");
    // Covers the armor switch: same centre, but 452 by 124 against 440 by 110, so no edge of the
    // switch shows around it. It is added later and therefore lies on top.
    GameObject* block =
        panel(scene, card, "blockButtons", {.pos = {-232, -455}, .size = {452, 124}}, Palette::grey, Palette::greyTop, 40);
    label(scene, block, {.name = "text", .text = "ARMOR AT LVL 2", .place = {.pos = {0, 2}, .size = {420, 90}},
                         .style = {.fontSize = 42}});
    // A button without a handler: it is there to take the tap, so that the switch underneath does
    // not get it while the cover is shown.
    block->addComponent<Button>();
    // Lies over the fuel panel, which every layout places at the same (0, 80). At 930 by 232 it
    // reaches 5 and 6 beyond the panel's edges, and with an alpha of 235 the panel shows through
    // faintly. Moving the fuel section means moving this cover too.
    GameObject* fuelBlock = panel(scene, card, "fuelupBlock", {.pos = {0, 80}, .size = {930, 232}},
                                  Color(20, 22, 70, 235), Color(40, 44, 120, 235), 40);
    fuelBlock->addComponent<Button>();
    label(scene, fuelBlock, {.name = "text", .text = "LEVEL UP TO UNLOCK FUEL",
                             .place = {.pos = {0, 20}, .size = {860, 80}}, .style = {.fontSize = 50}});
    label(scene, fuelBlock, {.name = "hint", .text = "armor needs fuel: 20 per level",
                             .place = {.pos = {0, -46}, .size = {860, 60}},
                             .style = {.fontSize = 38, .color = Palette::greyTop, .bold = false}});
    up->disableButton = armorSwitch;
    // The manager has a field for each layout, but there is a single cover on the card that serves
    // them all. The three fields hold the same object, so hiding it through one hides it for the
    // others.
    up->blockButtons = block;
    up->blockButtons2 = block;
    up->blockButtonsNew = block;
    up->fuelupBlock = fuelBlock;
    // The component sits on the screen's root and gets the very cover and layout node that the
    // managers also hold, so both sides act on the same objects.
    auto* enabled = screen.upgradeArea->addComponent<UpgradeAreaEnabled>();
    enabled->fuelupBlock = fuelBlock;
    enabled->boosterArea = screen.boosterArea;
    screen.upgradeArea->setActive(false);
    e.buttons->upgradeArea = screen.upgradeArea;
    e.buttons->boosterArea = screen.boosterArea;
}

// The booster mission beside the armor switch: locked, a button that takes it on for its price;
// running, the promised booster with the levels won so far and the levels it pays.
void buildBoosterMission(Scene& scene, GameObject* card, BoosterMissionManager& missions) {
    // Mirrors the armor switch at x -232. With both 440 wide they span -452 to -12 and 12 to 452,
    // leaving 24 between them.
    GameObject* row = node(scene, card, "boosterMission", {.pos = {232, -455}, .size = {440, 124}});
    GameObject* locked = button(scene, row, "boosterMissionLocked", "CHALLENGE", {.size = {440, 110}},
                                {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 36});
    // The caption moves up and to the left, which frees the line below it for the hint and the
    // right side for coin and price.
    locked->find("caption")->getComponent<RectTransform>()->place(kCentre, {-74, 18}, {250, 52});
    label(scene, locked, {.name = "hint", .text = "WIN LEVELS, WIN GEAR",
                          .place = {.pos = {-74, -24}, .size = {250, 36}},
                          .style = {.fontSize = 22, .color = Palette::white, .bold = false}});
    coinIcon(scene, locked, {108, 0}, 44);
    // Read from the manager's constant, so the label follows when that price is changed.
    label(scene, locked, {.name = "price", .text = std::to_string(BoosterMissionManager::kUnlockPrice),
                          .place = {.pos = {188, 2}, .size = {96, 60}},
                          .style = {.fontSize = 34, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    bindButton(locked, "BoosterMissionManager", "unlockMission");
    GameObject* running =
        panel(scene, row, "boosterMissionArea", {.size = {452, 124}}, Palette::ink, Palette::panelBottom, 40);
    // The chain the mission's picture is placed by: progressbar/Image/{item, thearea}.
    GameObject* bar = node(scene, running, "progressbar", {.size = {452, 124}});
    GameObject* picture = shapeNode(scene, bar, "Image", {.pos = {-166, 0}, .size = {100, 100}}, Shape::RoundedRectangle,
                                    Palette::panelBottom, Palette::panelTop);
    picture->getComponent<Image>()->cornerRadius = 24;
    GameObject* item = node(scene, picture, "item", {.size = {10, 10}});
    // Booster pictures are 130 wide, too large for this 100 wide square. A picture hung below this
    // node comes out at 130 × 0.7 = 91 and fits.
    item->setLocalScale({0.7f, 0.7f, 1});
    node(scene, picture, "thearea", {.size = {100, 100}});
    GameObject* progress = slider(scene, running, "boosterProgressSlider", {.pos = {40, -24}, .size = {250, 30}}, 0.0f);
    GameObject* text = label(scene, running, {.name = "boosterProgressText", .text = "LVL 1/30",
                                              .place = {.pos = {40, 22}, .size = {250, 48}},
                                              .style = {.fontSize = 34}});
    GameObject* reward = badge(scene, running, "boosterRewardText", {.pos = {186, 0}, .size = {80, 56}}, Palette::orange,
                               Palette::orangeTop, "+10", 30);
    // The locked button and the running panel share one place. The mission starts locked, so the
    // panel is the one hidden.
    running->setActive(false);
    // One display for all three layouts: the row sits on the card, under whichever is shown.
    missions.lockedArea[0] = locked;
    missions.missionArea[0] = running;
    missions.boosterProgressSlider[0] = progress;
    missions.boosterProgressText[0] = text;
    // badge() returns the coloured body, while this field is for the number on it, so the label is
    // looked up inside.
    missions.rewardText[0] = reward->find("text");
}

// Signs and notices of the upgrade screen.
void buildUpgradeNotices(Scene& scene, UpgradeManager* up, GameObject* layer) {
    // A template: each time the sign is needed a copy is made, and DestroyAfter removes that copy
    // after 1.2 seconds. Nothing has to hide it again.
    GameObject* sign = scene.createTemplate("notEnoughGoldSign");
    sign->addComponent<RectTransform>()->place(kCentre, {0, 0}, {760, 150});
    auto* signImg = image(sign, Shape::RoundedRectangle, Palette::pink, Palette::pinkTop);
    signImg->cornerRadius = 60;
    signImg->shadowColor = Palette::shadow;
    signImg->shadowOffset = {0, -10};
    label(scene, sign, {.name = "text", .text = "NOT ENOUGH GOLD", .place = {.pos = {0, 2}, .size = {720, 120}},
                        .style = {.fontSize = 76}});
    sign->addComponent<DestroyAfter>()->seconds = 1.2f;
    up->notEnoughGoldSign = sign;
    // Unlike the gold sign this is one lasting object on the layer, so it must be switched on and
    // off by whoever shows it. It is added after the upgrade screen and so appears over it.
    GameObject* notReady =
        panel(scene, layer, "upgradeAdNotReady", {.size = {760, 150}}, Palette::ink, Palette::panelBottom, 60);
    label(scene, notReady, {.name = "text", .text = "AD NOT READY YET", .place = {.size = {700, 110}},
                            .style = {.fontSize = 60}});
    notReady->setActive(false);
    up->menuSkinNotLoadedYet = notReady;
    GameObject* burst = scene.createTemplate("upgradeEffect");
    // A world sprite and not a screen image, so 2.2 is in world units and cannot be compared with
    // the sizes in hundreds used for the panels.
    ContentKit::sprite(burst, Shape::Star, {2.2f, 2.2f}, Palette::orange, Palette::gold)->starPoints = 8;
    burst->addComponent<DestroyAfter>()->seconds = 0.6f;
    up->upgradeEffect = burst;
}

// One booster offer of the shop: its picture, name, line and the gold button that buys it.
void shopOffer(Scene& scene, GameObject* golded, const std::string& name, int kind, const char* code, float y,
               const char* op) {
    // kind picks the drawing, code the title and line, and op the purchase handler. Nothing ties
    // the three together, so the caller must pass ones that mean the same booster, such as MALLET,
    // "musta" and buyMustaWithGoldFromMenu.
    const BoosterText text = boosterText(code);
    GameObject* row =
        panel(scene, golded, name, {.pos = {0, y}, .size = {840, 240}}, Palette::ink, Palette::panelBottom, 40);
    GameObject* well = shapeNode(scene, row, "well", {.pos = {-300, 28}, .size = {160, 160}}, Shape::RoundedRectangle,
                                 Palette::panelBottom, Palette::panelTop);
    well->getComponent<Image>()->cornerRadius = 34;
    // The offer makes a template of its own, for example mustaOfferPic, and puts one copy in the
    // well. The copy is activated explicitly, so it shows whatever state it took over from the
    // template.
    GameObject* pic = GameObject::instantiate(pictureTemplate(scene, name + "Pic", kind), well);
    pic->setActive(true);
    label(scene, row, {.name = "title", .text = text.title, .place = {.pos = {30, 60}, .size = {420, 70}},
                       .style = {.fontSize = 50}});
    label(scene, row, {.name = "levels", .text = "20 LEVELS", .place = {.pos = {30, 0}, .size = {420, 50}},
                       .style = {.fontSize = 36, .color = Palette::greyTop, .bold = false}});
    label(scene, row, {.name = "line", .text = text.line, .place = {.pos = {0, -82}, .size = {780, 50}},
                       .style = {.fontSize = 32, .bold = false}});
    GameObject* buy = button(scene, row, "buy", "", {.pos = {270, 20}, .size = {260, 120}}, {.fontSize = 44});
    setCaption(buy, "");
    coinIcon(scene, buy, {-70, 0}, 56);
    // Fixed text that only displays the amount. What is really taken is decided by the handler
    // named in op, so the two have to be kept equal by hand.
    label(scene, buy, {.name = "price", .text = "6000", .place = {.pos = {30, 2}, .size = {150, 80}},
                       .style = {.fontSize = 48, .color = Palette::gold}});
    bindButton(buy, "GameButtonManager", op);
}

// The booster shop.
void buildShop(Scene& scene, BoosterManager* boosters, GameObject* layer) {
    GameObject* shop = modal(scene, layer, "purchaseArea", {940, 1180}, "BOOSTER SHOP");
    GameObject* shopCard = shop->find("card");
    label(scene, shopCard, {.name = "intro", .text = "Take gear into your next levels",
                            .place = {.pos = {0, 380}, .size = {820, 70}}, .style = {.fontSize = 44, .bold = false}});
    GameObject* golded = node(scene, shopCard, "goldedPurchases", {.pos = {0, 40}, .size = {860, 560}});
    // The offers are 270 apart and 240 high, which leaves 30 between them. The first reaches up to
    // 260 and the second down to -250, both within the node's half height of 280.
    shopOffer(scene, golded, "mustaOffer", BoosterManager::MALLET, "musta", 140, "buyMustaWithGoldFromMenu");
    shopOffer(scene, golded, "spearOffer", BoosterManager::SPEAR, "spear", -130, "buySpearWithGoldFromMenu");
    GameObject* shopClose = button(scene, shopCard, "closePurchaseArea", "CLOSE",
                                   {.anchor = {0.5f, 0.0f}, .pos = {0, 130}, .size = {440, 140}},
                                   {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 60});
    // Closing goes through BoosterManager because it is the one that receives the shop's root as
    // purchaseArea below.
    bindButton(shopClose, "BoosterManager", "closePurchaseArea");
    shop->setActive(false);
    boosters->purchaseArea = shop;
    boosters->goldedPurchases = golded;
}

// Out of boosters.
void buildRunOut(Scene& scene, BoosterShop* shop, GameObject* layer) {
    GameObject* runOut = modal(scene, layer, "runOutPanel", {900, 900}, "OUT OF GEAR");
    GameObject* runCard = runOut->find("card");
    // Shrinking is switched off for this text, so its two lines keep the font size of 48 in the
    // 800 by 200 box.
    label(scene, runCard, {.name = "text", .text = "Your boosters are used up.\nGet more in the shop!",
                           .place = {.pos = {0, 120}, .size = {800, 200}}, .style = {.fontSize = 48, .bold = false}})
        ->getComponent<Text>()
        ->shrinkToFit = false;
    // Both buttons are anchored to the card's bottom edge, so y counts upwards from there. SHOP
    // starts at 225 and LATER ends at 190, which leaves 35 between them.
    bindButton(button(scene, runCard, "toShop", "SHOP", {.anchor = {0.5f, 0.0f}, .pos = {0, 300}, .size = {480, 150}},
                      {.fontSize = 70}),
               "BoosterManager", "showPurchaseArea");
    bindButton(
        button(scene, runCard, "closeRunOut", "LATER", {.anchor = {0.5f, 0.0f}, .pos = {0, 130}, .size = {400, 120}},
               {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 56}),
        "GameButtonManager", "closeRunOutPanel");
    runOut->setActive(false);
    // BoosterShop keeps the panel, although its two buttons call BoosterManager and
    // GameButtonManager. A change to how the panel opens or closes touches all three.
    shop->runOutPanel = runOut;
}

}  // namespace

// Expects the managers to sit on the hub's object already and hub.player to be the ball that
// carries the gear. The level number at the end is optional: without a game UI, or without a
// boosterprogress node in it, no label is made and the manager's field stays as it was.
void buildEconomyContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    GameObject* hubObj = hub.gameObject();
    // A missing FuelButtons or BoosterShop throws MissingReference here, before anything has been
    // built.
    const Economy e{hubObj->getComponent<UpgradeManager>(), hubObj->getComponent<ArmorManager>(),
                    hubObj->getComponent<BoosterManager>(), hubObj->getComponent<GameButtonManager>(),
                    &ContentKit::manager<FuelButtons>(hubObj), &ContentKit::manager<BoosterShop>(hubObj)};
    std::vector<GameObject*> armorItems = buildInPlayObjects(scene, e, hub.player.get());
    const UpgradeScreen screen = buildUpgradeLayouts(scene, e, layer, armorItems);
    buildUpgradeBlocks(scene, e, screen);
    buildBoosterMission(scene, screen.card, ContentKit::manager<BoosterMissionManager>(hubObj));
    buildUpgradeNotices(scene, e.up, layer);
    buildStartBarContent(scene, hub, *e.up, *e.fuel);
    // Shop and run-out panel are added to the layer after the upgrade screen, so they open on top
    // of it. Building them earlier would put them behind.
    buildShop(scene, e.boosters, layer);
    buildRunOut(scene, e.shop, layer);

    // The booster progress bar's level number.
    if (GameObject* ui = hub.gameui.get())
        if (GameObject* progress = ui->find("boosterprogress"))
            e.boosters->boosterProgressBarLevelText =
                label(scene, progress, {.name = "boosterLevelText", .text = "1",
                                        .place = {.pos = {0, 20}, .size = {200, 44}}, .style = {.fontSize = 38}});
}

} // namespace zumbrel
