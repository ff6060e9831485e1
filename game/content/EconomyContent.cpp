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
#include "game/content/ContentKit.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Managers.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/menu/FuelAlertChecker.h"
#include "game/menu/UpgradeAreaEnabled.h"
#include "game/rewards/BoosterBlade.h"

namespace zumbrel {

namespace {

using namespace UiKit;

const Vec2 kCentre{0.5f, 0.5f};

Image* image(GameObject* obj, Shape shape, Color bottom, Color top) { return shapeImage(obj, shape, bottom, top); }

// A small round badge with a number or word in its child "text".
GameObject* badge(Scene& scene, GameObject* parent, const std::string& name, Place place, Color bottom, Color top,
                  const std::string& text, float font) {
    const Vec2 size = place.size;
    GameObject* b = panel(scene, parent, name, place, bottom, top, size.y * 0.5f);
    label(scene, b, "text", text, {.pos = {0, 2}, .size = {size.x * 0.9f, size.y * 0.9f}}, {.fontSize = font});
    return b;
}

// The tier colours of the armors, from plain steel to gold and beyond.
Color armorColor(int charLevel) {
    static const Color kTiers[] = {Color::hex(0x9aa6c8), Color::hex(0x6fd3ff), Color::hex(0x5cf08a),
                                   Color::hex(0xffd23f), Color::hex(0xff8a1e), Color::hex(0xff4f8b),
                                   Color::hex(0xc07bff)};
    return kTiers[(charLevel - 2) % 7];
}

// The ball as the menus draw it, with or without an armor of a level around it.
GameObject* menuBall(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos, float d, int charLevel) {
    GameObject* root = node(scene, parent, name, {.pos = pos, .size = {d, d}});
    GameObject* ball = shapeNode(scene, root, "ball", {.size = {d * 0.62f, d * 0.62f}}, Shape::Circle,
                                 Color::hex(0xff5a5f), Color::hex(0xffb0a0));
    ball->getComponent<Image>()->outlineColor = Color::white();
    ball->getComponent<Image>()->outlineWidth = d * 0.02f;
    if (charLevel >= 2) {
        const Color c = armorColor(charLevel);
        GameObject* ring = shapeNode(scene, root, "ring", {.size = {d * 0.86f, d * 0.86f}}, Shape::Ring, c, c);
        ring->getComponent<Image>()->ringThickness = 0.22f + 0.01f * static_cast<float>(charLevel);
        ring->getComponent<Image>()->outlineColor = Color(255, 255, 255, 160);
        ring->getComponent<Image>()->outlineWidth = d * 0.012f;
        // One spike per tier climbed, so levels read apart even in the same colour.
        const int studs = 2 + (charLevel - 2) / 2;
        for (int i = 0; i < studs; ++i) {
            const float a = 3.14159265f * (0.5f + 2.0f * static_cast<float>(i) / static_cast<float>(studs));
            GameObject* s =
                shapeNode(scene, root, "stud" + std::to_string(i),
                          {.pos = {std::cos(a) * d * 0.43f, std::sin(a) * d * 0.43f}, .size = {d * 0.16f, d * 0.16f}},
                          Shape::Star, Color::white(), c);
            s->getComponent<Image>()->starPoints = 4;
        }
    }
    return root;
}

// --- booster pictures (picker templates) ---

GameObject* pictureTemplate(Scene& scene, const std::string& name, int kind) {
    GameObject* t = scene.createTemplate(name);
    t->addComponent<RectTransform>()->place(kCentre, {0, 0}, {130, 130});
    const Color steel = Color::hex(0xdfe6ff), steelDark = Color::hex(0x8d98c4);
    const Color wood = Color::hex(0xa8652e), woodTop = Color::hex(0xd99a5b);
    auto spear = [&](const std::string& n, Vec2 pos, float rot) {
        GameObject* s = node(scene, t, n, {.pos = pos, .size = {130, 130}});
        s->setLocalRotation(rot);
        shapeNode(scene, s, "shaft", {.pos = {0, -14}, .size = {16, 96}}, Shape::RoundedRectangle, wood, woodTop)
            ->getComponent<Image>()
            ->cornerRadius = 8;
        shapeNode(scene, s, "tip", {.pos = {0, 46}, .size = {38, 44}}, Shape::Triangle, steelDark, steel);
    };
    switch (kind) {
    case BoosterManager::SPEAR:
        spear("spear", {0, 0}, 0);
        break;
    case BoosterManager::TWSPEAR:
        spear("left", {-22, 0}, 18);
        spear("right", {22, 0}, -18);
        break;
    case BoosterManager::TWINKNIVE:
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
        const bool second = kind == BoosterManager::PROTECTOR2;
        const Color a = second ? Palette::pink : Palette::blue, b = second ? Palette::pinkTop : Palette::blueTop;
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
    label(scene, t, "plus", "+", {.pos = {0, 3}, .size = {56, 56}}, {.fontSize = 50});
    return t;
}

// --- the upgrade screen ---

struct Picker {
    std::vector<Ref<GameObject>> slots;
    GameObject* defaultSlot = nullptr;
};

// The row of slots: the armor (default) slot first, then the boosters' slots. Each slot is its
// own button with the markers the picker rebuild looks for.
Picker buildPicker(Scene& scene, GameObject* layout, Vec2 pos) {
    Picker out;
    GameObject* row =
        panel(scene, layout, "boosters", {.pos = pos, .size = {920, 300}}, Palette::ink, Palette::panelBottom, 40);
    label(scene, row, "caption", "PICK YOUR GEAR", {.anchor = {0.5f, 1.0f}, .pos = {0, -36}, .size = {700, 60}},
          {.fontSize = 44, .color = Palette::gold});
    GameObject* def = button(scene, row, "defaultArea", "", {.pos = {-350, -30}, .size = {176, 196}},
                             {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 36});
    def->getComponent<Image>()->gradient = false;
    def->getComponent<Image>()->color = Color::white();
    shapeNode(scene, def, "inner", {.pos = {0, 10}, .size = {150, 140}}, Shape::RoundedRectangle, Palette::panelBottom,
              Palette::panelTop)
        ->getComponent<Image>()
        ->cornerRadius = 30;
    setCaption(def, "");
    label(scene, def, "armorCaption", "ARMOR", {.anchor = {0.5f, 0.0f}, .pos = {0, 26}, .size = {160, 40}},
          {.fontSize = 32});
    bindButton(def, "BoosterManager", "selectDefault");
    out.defaultSlot = def;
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
        focus->getComponent<Image>()->cornerRadius = 34;
        focus->setActive(false);
        shapeNode(scene, b, "well", {.pos = {0, 8}, .size = {144, 144}}, Shape::RoundedRectangle, Palette::panelBottom,
                  Palette::panelTop)
            ->getComponent<Image>()
            ->cornerRadius = 28;
        node(scene, b, "item", {.pos = {0, 8}, .size = {10, 10}});
        node(scene, b, "thearea", {.size = {168, 188}});
        GameObject* text = badge(scene, b, "text", {.anchor = {1.0f, 0.0f}, .pos = {-26, 22}, .size = {76, 50}},
                                 Palette::orange, Palette::orangeTop, "0", 36);
        text->setActive(false);
        out.slots.push_back(b);
    }
    return out;
}

struct Layout {
    GameObject* root = nullptr;
    Picker picker;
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
    label(scene, level, "levelText", "LVL 1", {.size = {280, 80}}, {.fontSize = 60, .color = Palette::gold});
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
    glow->getComponent<Image>()->color.a = 90;
    glow->getComponent<Image>()->color2.a = 40;
    GameObject* preview = node(scene, character, "armorpreview", {.pos = {0, 30}, .size = {300, 300}});
    out.defaultItem = menuBall(scene, preview, "defaultMenuItem", {0, 0}, 280, 1);
    GameObject* badges =
        node(scene, character, "armorbadge", {.anchor = {1.0f, 1.0f}, .pos = {-90, -70}, .size = {110, 110}});
    out.defaultBadge = menuBall(scene, badges, "defaultBadge", {0, 0}, 100, 1);
    for (size_t i = 0; i < prices.size(); ++i) {
        const int lvl = static_cast<int>(i) + 2;
        Armor a;
        a.charLevel = lvl;
        a.price = prices[i];
        a.gameItem = gameItems[i];
        a.menuItem = menuBall(scene, preview, "armor" + std::to_string(lvl), {0, 0}, 280, lvl);
        a.menuItemNew = menuBall(scene, badges, "armorBadge" + std::to_string(lvl), {0, 0}, 100, lvl);
        a.menuItem->setActive(false);
        a.menuItemNew->setActive(false);
        out.armors.push_back(a);
    }
    GameObject* up = button(scene, character, "upgradebutton", "LEVEL UP",
                            {.anchor = {0.5f, 0.0f}, .pos = {0, 80}, .size = {560, 130}}, {.fontSize = 56});
    up->find("caption")->getComponent<RectTransform>()->place(kCentre, {-105, 4}, {290, 100});
    coinIcon(scene, up, {90, 0}, 56);
    label(scene, up, "gold", "500", {.pos = {190, 2}, .size = {140, 90}},
          {.fontSize = 54, .color = Palette::gold, .align = TextAlign::MiddleLeft});
    bindButton(up, "UpgradeManager", "upgrade");
}

// Fuel: the tank, the cans on the shelf and the ways to fill up.
void buildLayoutFuel(Scene& scene, GameObject* root) {
    GameObject* fuel =
        panel(scene, root, "fuel", {.pos = {0, 80}, .size = {920, 220}}, Palette::ink, Palette::panelBottom, 40);
    label(scene, fuel, "fuelCaption", "FUEL", {.anchor = {0.0f, 1.0f}, .pos = {110, -46}, .size = {180, 60}},
          {.fontSize = 44});
    canIcon(scene, fuel, "canIcon", {340, 60}, 64);
    label(scene, fuel, "bidon2", "0", {.pos = {410, 60}, .size = {90, 60}},
          {.fontSize = 48, .align = TextAlign::MiddleLeft});
    slider(scene, root, "fuelslider", {.pos = {-10, 140}, .size = {520, 48}}, 1.0f);
    GameObject* nofuel = label(scene, fuel, "nofuel", "EMPTY!", {.pos = {-10, 60}, .size = {300, 60}},
                               {.fontSize = 46, .color = Palette::pink});
    nofuel->setActive(false);
    GameObject* getfuel = button(scene, root, "getfuel", "+20", {.pos = {-200, 30}, .size = {420, 110}},
                                 {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 52});
    getfuel->find("caption")->getComponent<RectTransform>()->place(kCentre, {-100, 4}, {180, 90});
    bindButton(getfuel, "UpgradeManager", "purchaseFuel");
    GameObject* fuelup = node(scene, root, "fuelup", {.pos = {-120, 30}, .size = {220, 100}});
    coinIcon(scene, fuelup, {-20, 0}, 52);
    label(scene, fuelup, "gold", "90", {.pos = {60, 2}, .size = {120, 80}},
          {.fontSize = 48, .color = Palette::gold, .align = TextAlign::MiddleLeft});
    GameObject* byAd = button(scene, root, "getfuelbyads", "FREE +60", {.pos = {-200, 30}, .size = {420, 110}},
                              {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 50});
    byAd->setActive(false);
    bindButton(byAd, "UpgradeManager", "fuelByAd");
    GameObject* needPanel = node(scene, root, "needfuelpanel", {.pos = {230, 30}, .size = {380, 100}});
    GameObject* need = label(scene, needPanel, "needfuel", "NEED FUEL!", {.size = {380, 90}},
                             {.fontSize = 50, .color = Palette::pink});
    need->setActive(false);
    GameObject* countdown = label(scene, root, "recoverfuelcountdown", "-:-:-", {.pos = {230, 30}, .size = {380, 90}},
                                  {.fontSize = 54, .color = Palette::gold});
    countdown->setActive(false);
}

// The ways out: start a level, the next level, go on in a level, close.
void buildLayoutWaysOut(Scene& scene, GameObject* root, Color accent, Color accentTop) {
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
    bindButton(closeGP, "GameButtonManager", "continueButtonInGameBoosterArea");
    closeGP->setActive(false);
    node(scene, root, "reference1", {.pos = {0, 440}, .size = {10, 10}});
}

// One upgrade-screen layout with every widget the upgrade manager looks up by name; the three
// layouts share the build and differ in their accent colour.
Layout buildLayout(Scene& scene, GameObject* parent, const std::string& name, Color accent, Color accentTop,
                   const std::vector<int>& prices, GameObject* const* gameItems) {
    Layout out;
    out.root = fill(scene, parent, name);
    buildLayoutCharacter(scene, out, accent, accentTop, prices, gameItems);
    buildLayoutFuel(scene, out.root);
    out.picker = buildPicker(scene, out.root, {0, -210});
    buildLayoutWaysOut(scene, out.root, accent, accentTop);
    return out;
}

// --- in-play objects on the ball ---

GameObject* worldChild(Scene& scene, GameObject* parent, const std::string& name, Vec3 local) {
    return ContentKit::child(scene, parent, name, local);
}

SpriteRenderer* worldSprite(GameObject* obj, Shape shape, Vec2 size, Color bottom, Color top) {
    return ContentKit::sprite(obj, shape, size, bottom, top);
}

// A weapon piece that hits what it sweeps into. Its holder is marked a free area so that the
// camera's area probe, which takes any other body it meets for an area's gate, passes over it.
GameObject* blade(Scene& scene, GameObject* holder, const std::string& name, Vec3 local, Vec2 hitBox) {
    holder->setTag("freearea");
    GameObject* b = worldChild(scene, holder, name, local);
    b->setTag("spear");
    auto* rb = b->addComponent<Rigidbody2D>();
    rb->setBodyType(BodyType2D::Kinematic);
    rb->setUseFullKinematicContacts(true);
    auto* box = b->addComponent<BoxCollider2D>();
    box->setSize(hitBox);
    box->setIsTrigger(true);
    b->addComponent<BoosterBlade>();
    return b;
}

void spearLook(Scene& scene, GameObject* b, float length) {
    GameObject* shaft = worldChild(scene, b, "shaft", {0, -0.12f, 0.1f});
    worldSprite(shaft, Shape::RoundedRectangle, {0.12f, length}, Color::hex(0xa8652e), Color::hex(0xd99a5b));
    GameObject* tip = worldChild(scene, b, "tip", {0, length * 0.5f, 0.05f});
    auto* s = worldSprite(tip, Shape::Triangle, {0.3f, 0.36f}, Color::hex(0x8d98c4), Color::hex(0xf2f5ff));
    s->outlineColor = Color(255, 255, 255, 160);
    s->outlineWidth = 0.02f;
}

struct InGame {
    GameObject* spear;
    GameObject* twSpear;
    GameObject* twKnive;
    GameObject* mallet;
    GameObject* protector;
    GameObject* protector2;
};

InGame buildInGameBoosters(Scene& scene, GameObject* ball) {
    InGame g{};
    // Spear: points up from the ball and strikes what the ball flies into.
    g.spear = worldChild(scene, ball, "inGameSpear", {0, 0, -0.1f});
    GameObject* s = blade(scene, g.spear, "spearBlade", {0, 1.05f, 0}, {0.32f, 1.0f});
    spearLook(scene, s, 0.9f);
    // Twin spear: two spears fanned out, a wider strike.
    g.twSpear = worldChild(scene, ball, "inGametwSpear", {0, 0, -0.1f});
    for (int i = 0; i < 2; ++i) {
        const float side = i ? 1.0f : -1.0f;
        GameObject* b = blade(scene, g.twSpear, i ? "spearRight" : "spearLeft", {side * 0.5f, 0.95f, 0}, {0.32f, 0.95f});
        b->setLocalRotation(-side * 20.0f);
        spearLook(scene, b, 0.85f);
    }
    // Twin knives: two blades circling the ball, cutting whatever comes near and bullets too.
    g.twKnive = worldChild(scene, ball, "inGametwKnive", {0, 0, -0.1f});
    GameObject* orbit = worldChild(scene, g.twKnive, "orbit", {0, 0, 0});
    orbit->addComponent<BoosterBlade>()->spinDegreesPerSecond = 320;
    orbit->getComponent<BoosterBlade>()->hits = false;
    for (int i = 0; i < 2; ++i) {
        GameObject* k = blade(scene, orbit, i ? "knife2" : "knife1", {i ? 1.1f : -1.1f, 0, 0}, {0.36f, 0.8f});
        k->setLocalRotation(i ? 0.0f : 180.0f);
        GameObject* look = worldChild(scene, k, "steel", {0, 0.06f, 0});
        auto* ks = worldSprite(look, Shape::Capsule, {0.26f, 0.74f}, Color::hex(0x8d98c4), Color::hex(0xf2f5ff));
        ks->outlineColor = Color(255, 255, 255, 170);
        ks->outlineWidth = 0.02f;
        GameObject* grip = worldChild(scene, k, "grip", {0, -0.38f, 0.05f});
        worldSprite(grip, Shape::RoundedRectangle, {0.16f, 0.24f}, Palette::ink, Palette::panelTop);
    }
    // Mallet: a heavy mallet swung round the ball; slower than the knives, with a big head.
    g.mallet = worldChild(scene, ball, "inGamemusta", {0, 0, -0.1f});
    GameObject* swing = worldChild(scene, g.mallet, "swing", {0, 0, 0});
    swing->addComponent<BoosterBlade>()->spinDegreesPerSecond = -220;
    swing->getComponent<BoosterBlade>()->hits = false;
    GameObject* handle = worldChild(scene, swing, "handle", {0, 0.8f, 0.1f});
    worldSprite(handle, Shape::RoundedRectangle, {0.14f, 0.8f}, Color::hex(0xa8652e), Color::hex(0xd99a5b));
    GameObject* head = blade(scene, swing, "head", {0, 1.35f, 0}, {0.95f, 0.55f});
    auto* hs = worldSprite(head, Shape::RoundedRectangle, {0.9f, 0.5f}, Color::hex(0x6b7396), Color::hex(0xe6ebff));
    hs->outlineColor = Color(255, 255, 255, 170);
    hs->outlineWidth = 0.03f;
    // Protectors: their companions' flying and firing come with the protectors themselves.
    auto drone = [&](const std::string& name, Color a, Color b) {
        GameObject* d = worldChild(scene, ball, name, {0, -1.2f, -0.1f});
        GameObject* wings = worldChild(scene, d, "wings", {0, 0, 0.05f});
        worldSprite(wings, Shape::Capsule, {0.9f, 0.22f}, Color::hex(0x8d98c4), Color::hex(0xf2f5ff));
        GameObject* body = worldChild(scene, d, "body", {0, 0, 0});
        auto* bs = worldSprite(body, Shape::Circle, {0.5f, 0.5f}, a, b);
        bs->outlineColor = Color::white();
        bs->outlineWidth = 0.03f;
        return d;
    };
    g.protector = drone("inGameProtector", Palette::blue, Palette::blueTop);
    g.protector2 = drone("inGameProtector2", Palette::pink, Palette::pinkTop);
    for (GameObject* o : {g.spear, g.twSpear, g.twKnive, g.mallet, g.protector, g.protector2}) {
        auto* keep = o->addComponent<BoosterBlade>();
        keep->hits = false;
        keep->upright = true;
        o->setActive(false);
    }
    return g;
}

// The armor worn on the ball in play, one per character level.
std::vector<GameObject*> buildArmorItems(Scene& scene, GameObject* ball, int count) {
    std::vector<GameObject*> out;
    for (int i = 0; i < count; ++i) {
        const int lvl = i + 2;
        const Color c = armorColor(lvl);
        GameObject* a = worldChild(scene, ball, "armorItem" + std::to_string(lvl), {0, 0, -0.05f});
        auto* ring = worldSprite(a, Shape::Ring, {1.02f, 1.02f}, c.scaled(0.75f), c);
        ring->ringThickness = 0.2f + 0.012f * static_cast<float>(lvl);
        ring->outlineColor = Color(255, 255, 255, 150);
        ring->outlineWidth = 0.02f;
        const int studs = 2 + i / 2;
        for (int k = 0; k < studs; ++k) {
            const float ang = 3.14159265f * (0.5f + 2.0f * static_cast<float>(k) / static_cast<float>(studs));
            GameObject* s = worldChild(scene, a, "stud" + std::to_string(k),
                                       {std::cos(ang) * 0.5f, std::sin(ang) * 0.5f, -0.01f});
            auto* ss = worldSprite(s, Shape::Star, {0.2f, 0.2f}, Color::white(), c);
            ss->starPoints = 4;
        }
        a->setActive(false);
        out.push_back(a);
    }
    return out;
}

// The managers the economy's screens are wired into. The hub collects its managers when it
// starts; the screens are built before that, so they are read off the hub's object.
struct Economy {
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
    std::vector<GameObject*> armorItems = buildArmorItems(scene, ball, static_cast<int>(e.armor->armorPrices.size()));
    InGame inGame = buildInGameBoosters(scene, ball);
    boosters->inGameSpear = inGame.spear;
    boosters->inGametwSpear = inGame.twSpear;
    boosters->inGametwKnive = inGame.twKnive;
    boosters->inGameMallet = inGame.mallet;
    boosters->inGameProtector = inGame.protector;
    boosters->inGameProtector2 = inGame.protector2;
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
    GameObject* boosterArea;
};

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
    GameObject* block =
        panel(scene, card, "blockButtons", {.pos = {-232, -455}, .size = {452, 124}}, Palette::grey, Palette::greyTop, 40);
    label(scene, block, "text", "ARMOR AT LVL 2", {.pos = {0, 2}, .size = {420, 90}}, {.fontSize = 42});
    block->addComponent<Button>();
    GameObject* fuelBlock = panel(scene, card, "fuelupBlock", {.pos = {0, 80}, .size = {930, 232}},
                                  Color(20, 22, 70, 235), Color(40, 44, 120, 235), 40);
    fuelBlock->addComponent<Button>();
    label(scene, fuelBlock, "text", "LEVEL UP TO UNLOCK FUEL", {.pos = {0, 20}, .size = {860, 80}}, {.fontSize = 50});
    label(scene, fuelBlock, "hint", "armor needs fuel: 20 per level", {.pos = {0, -46}, .size = {860, 60}},
          {.fontSize = 38, .color = Palette::greyTop, .bold = false});
    up->disableButton = armorSwitch;
    up->blockButtons = block;
    up->blockButtons2 = block;
    up->blockButtonsNew = block;
    up->fuelupBlock = fuelBlock;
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
    GameObject* row = node(scene, card, "boosterMission", {.pos = {232, -455}, .size = {440, 124}});
    GameObject* locked = button(scene, row, "boosterMissionLocked", "CHALLENGE", {.size = {440, 110}},
                                {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 36});
    locked->find("caption")->getComponent<RectTransform>()->place(kCentre, {-74, 18}, {250, 52});
    label(scene, locked, "hint", "WIN LEVELS, WIN GEAR", {.pos = {-74, -24}, .size = {250, 36}},
          {.fontSize = 22, .color = Palette::white, .bold = false});
    coinIcon(scene, locked, {108, 0}, 44);
    label(scene, locked, "price", std::to_string(BoosterMissionManager::kUnlockPrice), {.pos = {188, 2}, .size = {96, 60}},
          {.fontSize = 34, .color = Palette::gold, .align = TextAlign::MiddleLeft});
    bindButton(locked, "BoosterMissionManager", "unlockMission");
    GameObject* running =
        panel(scene, row, "boosterMissionArea", {.size = {452, 124}}, Palette::ink, Palette::panelBottom, 40);
    // The chain the mission's picture is placed by: progressbar/Image/{item, thearea}.
    GameObject* bar = node(scene, running, "progressbar", {.size = {452, 124}});
    GameObject* picture = shapeNode(scene, bar, "Image", {.pos = {-166, 0}, .size = {100, 100}}, Shape::RoundedRectangle,
                                    Palette::panelBottom, Palette::panelTop);
    picture->getComponent<Image>()->cornerRadius = 24;
    GameObject* item = node(scene, picture, "item", {.size = {10, 10}});
    item->setLocalScale({0.7f, 0.7f, 1});
    node(scene, picture, "thearea", {.size = {100, 100}});
    GameObject* progress = slider(scene, running, "boosterProgressSlider", {.pos = {40, -24}, .size = {250, 30}}, 0.0f);
    GameObject* text = label(scene, running, "boosterProgressText", "LVL 1/30", {.pos = {40, 22}, .size = {250, 48}},
                             {.fontSize = 34});
    GameObject* reward = badge(scene, running, "boosterRewardText", {.pos = {186, 0}, .size = {80, 56}}, Palette::orange,
                               Palette::orangeTop, "+10", 30);
    running->setActive(false);
    // One display for all three layouts: the row sits on the card, under whichever is shown.
    missions.lockedArea[0] = locked;
    missions.missionArea[0] = running;
    missions.boosterProgressSlider[0] = progress;
    missions.boosterProgressText[0] = text;
    missions.rewardText[0] = reward->find("text");
}

// Signs and notices of the upgrade screen.
void buildUpgradeNotices(Scene& scene, UpgradeManager* up, GameObject* layer) {
    GameObject* sign = scene.createTemplate("notEnoughGoldSign");
    sign->addComponent<RectTransform>()->place(kCentre, {0, 0}, {760, 150});
    auto* signImg = image(sign, Shape::RoundedRectangle, Palette::pink, Palette::pinkTop);
    signImg->cornerRadius = 60;
    signImg->shadowColor = Palette::shadow;
    signImg->shadowOffset = {0, -10};
    label(scene, sign, "text", "NOT ENOUGH GOLD", {.pos = {0, 2}, .size = {720, 120}}, {.fontSize = 76});
    sign->addComponent<DestroyAfter>()->seconds = 1.2f;
    up->notEnoughGoldSign = sign;
    GameObject* notReady =
        panel(scene, layer, "upgradeAdNotReady", {.size = {760, 150}}, Palette::ink, Palette::panelBottom, 60);
    label(scene, notReady, "text", "AD NOT READY YET", {.size = {700, 110}}, {.fontSize = 60});
    notReady->setActive(false);
    up->menuSkinNotLoadedYet = notReady;
    GameObject* burst = scene.createTemplate("upgradeEffect");
    ContentKit::sprite(burst, Shape::Star, {2.2f, 2.2f}, Palette::orange, Palette::gold)->starPoints = 8;
    burst->addComponent<DestroyAfter>()->seconds = 0.6f;
    up->upgradeEffect = burst;
}

// A level-up button of the level start bar with its two price badges and its level badge.
struct LevelUpButton {
    GameObject* button;
    GameObject* small;
    GameObject* wide;
    GameObject* level;
};

LevelUpButton levelUpButton(Scene& scene, GameObject* bar, const std::string& name, Color a, Color b) {
    GameObject* l =
        button(scene, bar, name, "", {.pos = {-370, 0}, .size = {210, 230}}, {.bottom = a, .top = b, .fontSize = 40});
    setCaption(l, "");
    label(scene, l, "title", "LEVEL UP", {.pos = {0, 64}, .size = {190, 50}}, {.fontSize = 38});
    menuBall(scene, l, "icon", {0, 0}, 90, 2);
    bindButton(l, "UpgradeManager", "upgrade");
    GameObject* small = badge(scene, l, name == "levelup" ? "upgradePriceAreaInGame1" : "upgradePriceAreaInGameNew1",
                              {.anchor = {0.5f, 0.0f}, .pos = {0, 40}, .size = {150, 56}}, Palette::ink,
                              Palette::panelBottom, "500", 38);
    GameObject* wide = badge(scene, l, name == "levelup" ? "upgradePriceAreaInGame2" : "upgradePriceAreaInGameNew2",
                             {.anchor = {0.5f, 0.0f}, .pos = {0, 40}, .size = {196, 56}}, Palette::ink,
                             Palette::panelBottom, "1000", 38);
    wide->setActive(false);
    // Prices read as gold: the coin at the badge's left, the amount beside it.
    for (GameObject* price : {small, wide}) {
        const Vec2 size = price->getComponent<RectTransform>()->sizeDelta;
        coinIcon(scene, price, {-size.x / 2 + 28, 0}, 38);
        if (auto* rt = price->find("text")->getComponent<RectTransform>())
            rt->place(kCentre, {18, 2}, {size.x - 56, size.y * 0.9f});
    }
    // The level badge rides on the button's top edge, clear of its LEVEL UP caption.
    GameObject* lvl = badge(scene, l, "charLevel", {.anchor = {0.5f, 1.0f}, .pos = {0, 34}, .size = {150, 52}},
                            Palette::orange, Palette::orangeTop, "LVL 1", 34);
    return {l, small, wide, lvl};
}

// The level start bar: level up from inside a level.
void buildStartBarLevelUp(Scene& scene, UpgradeManager* up, GameObject* bar) {
    const LevelUpButton first = levelUpButton(scene, bar, "levelup", Palette::pink, Palette::pinkTop);
    const LevelUpButton second = levelUpButton(scene, bar, "levelupNew", Palette::pink, Palette::pinkTop);
    second.button->setActive(false);
    GameObject* freeBadge =
        badge(scene, second.button, "rewardedModePanel", {.anchor = {1.0f, 1.0f}, .pos = {-10, -10}, .size = {110, 50}},
              Palette::orange, Palette::orangeTop, "FREE", 30);
    freeBadge->setActive(false);
    up->levelup = first.button;
    up->levelupNew = second.button;
    up->upgradePriceAreaInGame1 = first.small;
    up->upgradePriceAreaInGame2 = first.wide;
    up->upgradePriceAreaInGameNew1 = second.small;
    up->upgradePriceAreaInGameNew2 = second.wide;
    up->inGamecharLevelTxtTM2 = first.level->find("text");
    up->inGamecharLevelTxtTM = second.level->find("text");
    up->rewardedModePanel = freeBadge;
}

// The level start bar: fuel from inside a level.
void buildStartBarFuel(Scene& scene, const Economy& e, GameObject* bar) {
    UpgradeManager* up = e.up;
    GameObject* fuelButton = button(scene, bar, "inGamefuelButton", "", {.pos = {370, 0}, .size = {210, 230}},
                                    {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 40});
    setCaption(fuelButton, "");
    label(scene, fuelButton, "title", "FUEL +20", {.pos = {0, 64}, .size = {190, 50}}, {.fontSize = 38});
    canIcon(scene, fuelButton, "can", {-40, 6}, 64);
    up->inGameButtonFuelCanTxt = label(scene, fuelButton, "cans", "0", {.pos = {30, 6}, .size = {80, 60}},
                                     {.fontSize = 44, .align = TextAlign::MiddleLeft});
    up->inGameButtonFuelSlider =
        slider(scene, fuelButton, "fuelBar", {.anchor = {0.5f, 0.0f}, .pos = {0, 92}, .size = {170, 28}}, 1.0f);
    GameObject* priceTag =
        node(scene, fuelButton, "price", {.anchor = {0.5f, 0.0f}, .pos = {0, 42}, .size = {170, 56}});
    coinIcon(scene, priceTag, {-45, 0}, 40);
    up->fuelPriceTxtInGameButtonTM = label(scene, priceTag, "text", "90", {.pos = {25, 2}, .size = {110, 50}},
                                           {.fontSize = 38, .color = Palette::gold, .align = TextAlign::MiddleLeft});
    bindButton(fuelButton, "GameButtonManager", "inGameRewardedGasButton");
    GameObject* fuelAd = iconButton(scene, bar, "inGamefuelAdButton2", ">", kCentre, {470, 120}, 86, Palette::orange,
                                    Palette::orangeTop);
    bindButton(fuelAd, "GameButtonManager", "inGameRewardedGasButtonSingle");
    GameObject* need = label(scene, bar, "needsFuelInGame", "NEED FUEL!", {.pos = {370, 150}, .size = {260, 60}},
                             {.fontSize = 40, .color = Palette::pink});
    need->setActive(false);
    up->needsFuelInGame = need;
    GameObject* fuelBlockNew = panel(scene, bar, "fuelupBlockNew", {.pos = {370, 0}, .size = {220, 240}},
                                     Color(20, 22, 70, 235), Color(40, 44, 120, 235), 44);
    fuelBlockNew->addComponent<Button>();
    label(scene, fuelBlockNew, "text", "FUEL\nAT LVL 2", {.size = {200, 160}}, {.fontSize = 40});
    up->fuelupBlockNew = fuelBlockNew;
    e.fuel->inGamefuelButton = fuelButton;
    e.fuel->inGamefuelAdButton2 = fuelAd;
}

// The in-level fuel button's alert, ad mark and gauge.
void buildFuelGButton(Scene& scene, const Economy& e, GameObject* fuelG) {
    UpgradeManager* up = e.up;
    bindButton(fuelG, "GameButtonManager", "inGameRewardedGasButton");
    GameObject* alert = badge(scene, fuelG, "fuelAlert", {.anchor = {1.0f, 1.0f}, .pos = {-6, -6}, .size = {50, 50}},
                              Palette::pink, Palette::pinkTop, "!", 36);
    alert->setActive(false);
    GameObject* adArea = badge(scene, fuelG, "fuelAdArea", {.anchor = {0.0f, 1.0f}, .pos = {10, -6}, .size = {60, 40}},
                               Palette::orange, Palette::orangeTop, "AD", 26);
    adArea->setActive(false);
    // The gauge stays inside the button, so it never reaches below the HUD band.
    up->inGameFuelSlider =
        slider(scene, fuelG, "inGameFuelSlider", {.anchor = {0.5f, 0.0f}, .pos = {0, 14}, .size = {60, 12}}, 1.0f);
    up->inGameFuelCanTxt = label(scene, fuelG, "inGameBidonTxt", "0",
                               {.anchor = {0.0f, 0.0f}, .pos = {4, -4}, .size = {40, 40}}, {.fontSize = 30});
    fuelG->addComponent<FuelAlertChecker>();
    e.fuel->fuelAlert = alert;
    e.fuel->fuelAdArea = adArea;
}

// The menu's free-fuel button and its effect.
void buildFreeFuel(Scene& scene, GlobalVariables& hub, const Economy& e) {
    if (GameObject* area = hub.mainRewardButtonArea.get()) {
        if (GameObject* gas = area->find("mainRewardedGasButton")) {
            bindButton(gas, "GameButtonManager", "mainRewardedGasButton");
            e.fuel->mainRewardGasButton = gas;
        }
    }
    GameObject* gasFx = scene.createTemplate("mainRewardGasEffect");
    gasFx->addComponent<RectTransform>()->place(kCentre, {0, 0}, {120, 150});
    canIcon(scene, gasFx, "can", {0, 0}, 120);
    gasFx->addComponent<DestroyAfter>()->seconds = 1.0f;
    e.fuel->mainRewardGasEffect = gasFx;
    e.up->fuelCanImg = hub.fuelCanImg;
}

// One booster offer of the shop: its picture, name, line and the gold button that buys it.
void shopOffer(Scene& scene, GameObject* golded, const std::string& name, int kind, const char* code, float y,
               const char* op) {
    const BoosterText text = boosterText(code);
    GameObject* row =
        panel(scene, golded, name, {.pos = {0, y}, .size = {840, 240}}, Palette::ink, Palette::panelBottom, 40);
    GameObject* well = shapeNode(scene, row, "well", {.pos = {-300, 28}, .size = {160, 160}}, Shape::RoundedRectangle,
                                 Palette::panelBottom, Palette::panelTop);
    well->getComponent<Image>()->cornerRadius = 34;
    GameObject* pic = GameObject::instantiate(pictureTemplate(scene, name + "Pic", kind), well);
    pic->setActive(true);
    label(scene, row, "title", text.title, {.pos = {30, 60}, .size = {420, 70}}, {.fontSize = 50});
    label(scene, row, "levels", "20 LEVELS", {.pos = {30, 0}, .size = {420, 50}},
          {.fontSize = 36, .color = Palette::greyTop, .bold = false});
    label(scene, row, "line", text.line, {.pos = {0, -82}, .size = {780, 50}}, {.fontSize = 32, .bold = false});
    GameObject* buy = button(scene, row, "buy", "", {.pos = {270, 20}, .size = {260, 120}}, {.fontSize = 44});
    setCaption(buy, "");
    coinIcon(scene, buy, {-70, 0}, 56);
    label(scene, buy, "price", "6000", {.pos = {30, 2}, .size = {150, 80}}, {.fontSize = 48, .color = Palette::gold});
    bindButton(buy, "GameButtonManager", op);
}

// The booster shop.
void buildShop(Scene& scene, BoosterManager* boosters, GameObject* layer) {
    GameObject* shop = modal(scene, layer, "purchaseArea", {940, 1180}, "BOOSTER SHOP");
    GameObject* shopCard = shop->find("card");
    label(scene, shopCard, "intro", "Take gear into your next levels", {.pos = {0, 380}, .size = {820, 70}},
          {.fontSize = 44, .bold = false});
    GameObject* golded = node(scene, shopCard, "goldedPurchases", {.pos = {0, 40}, .size = {860, 560}});
    shopOffer(scene, golded, "mustaOffer", BoosterManager::MALLET, "musta", 140, "buyMustaWithGoldFromMenu");
    shopOffer(scene, golded, "spearOffer", BoosterManager::SPEAR, "spear", -130, "buySpearWithGoldFromMenu");
    GameObject* shopClose = button(scene, shopCard, "closePurchaseArea", "CLOSE",
                                   {.anchor = {0.5f, 0.0f}, .pos = {0, 130}, .size = {440, 140}},
                                   {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 60});
    bindButton(shopClose, "BoosterManager", "closePurchaseArea");
    shop->setActive(false);
    boosters->purchaseArea = shop;
    boosters->goldedPurchases = golded;
}

// Out of boosters.
void buildRunOut(Scene& scene, BoosterShop* shop, GameObject* layer) {
    GameObject* runOut = modal(scene, layer, "runOutPanel", {900, 900}, "OUT OF GEAR");
    GameObject* runCard = runOut->find("card");
    label(scene, runCard, "text", "Your boosters are used up.\nGet more in the shop!",
          {.pos = {0, 120}, .size = {800, 200}}, {.fontSize = 48, .bold = false})
        ->getComponent<Text>()
        ->shrinkToFit = false;
    bindButton(button(scene, runCard, "toShop", "SHOP", {.anchor = {0.5f, 0.0f}, .pos = {0, 300}, .size = {480, 150}},
                      {.fontSize = 70}),
               "BoosterManager", "showPurchaseArea");
    bindButton(
        button(scene, runCard, "closeRunOut", "LATER", {.anchor = {0.5f, 0.0f}, .pos = {0, 130}, .size = {400, 120}},
               {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 56}),
        "GameButtonManager", "closeRunOutPanel");
    runOut->setActive(false);
    shop->runOutPanel = runOut;
}

}  // namespace

void buildEconomyContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    GameObject* hubObj = hub.gameObject();
    const Economy e{hubObj->getComponent<UpgradeManager>(), hubObj->getComponent<ArmorManager>(),
                    hubObj->getComponent<BoosterManager>(), hubObj->getComponent<GameButtonManager>(),
                    &ContentKit::manager<FuelButtons>(hubObj), &ContentKit::manager<BoosterShop>(hubObj)};
    std::vector<GameObject*> armorItems = buildInPlayObjects(scene, e, hub.player.get());
    const UpgradeScreen screen = buildUpgradeLayouts(scene, e, layer, armorItems);
    buildUpgradeBlocks(scene, e, screen);
    buildBoosterMission(scene, screen.card, ContentKit::manager<BoosterMissionManager>(hubObj));
    buildUpgradeNotices(scene, e.up, layer);
    // The level start bar: level up and fuel from inside a level.
    if (GameObject* bar = hub.levelStartBar.get()) {
        buildStartBarLevelUp(scene, e.up, bar);
        buildStartBarFuel(scene, e, bar);
    }
    if (GameObject* fuelG = e.fuel->fuelGButton.get()) buildFuelGButton(scene, e, fuelG);
    buildFreeFuel(scene, hub, e);
    buildShop(scene, e.boosters, layer);
    buildRunOut(scene, e.shop, layer);

    // The booster progress bar's level number.
    if (GameObject* ui = hub.gameui.get())
        if (GameObject* progress = ui->find("boosterprogress"))
            e.boosters->boosterProgressBarLevelText =
                label(scene, progress, "boosterLevelText", "1", {.pos = {0, 20}, .size = {200, 44}}, {.fontSize = 38});
}

} // namespace zumbrel
