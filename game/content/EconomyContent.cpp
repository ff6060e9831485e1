#include "game/content/EconomyContent.h"

#include <cmath>
#include <string>
#include <tuple>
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
GameObject* badge(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                  Color bottom, Color top, const std::string& text, float font) {
    GameObject* b = panel(scene, parent, name, anchor, pos, size, bottom, top, size.y * 0.5f);
    label(scene, b, "text", text, kCentre, {0, 2}, {size.x * 0.9f, size.y * 0.9f}, font);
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
    GameObject* root = node(scene, parent, name, kCentre, pos, {d, d});
    GameObject* ball = shapeNode(scene, root, "ball", {0, 0}, {d * 0.62f, d * 0.62f}, Shape::Circle,
                                 Color::hex(0xff5a5f), Color::hex(0xffb0a0));
    ball->getComponent<Image>()->outlineColor = Color::white();
    ball->getComponent<Image>()->outlineWidth = d * 0.02f;
    if (charLevel >= 2) {
        const Color c = armorColor(charLevel);
        GameObject* ring = shapeNode(scene, root, "ring", {0, 0}, {d * 0.86f, d * 0.86f}, Shape::Ring, c, c);
        ring->getComponent<Image>()->ringThickness = 0.22f + 0.01f * static_cast<float>(charLevel);
        ring->getComponent<Image>()->outlineColor = Color(255, 255, 255, 160);
        ring->getComponent<Image>()->outlineWidth = d * 0.012f;
        // One spike per tier climbed, so levels read apart even in the same colour.
        const int studs = 2 + (charLevel - 2) / 2;
        for (int i = 0; i < studs; ++i) {
            const float a = 3.14159265f * (0.5f + 2.0f * static_cast<float>(i) / static_cast<float>(studs));
            GameObject* s = shapeNode(scene, root, "stud" + std::to_string(i),
                                      {std::cos(a) * d * 0.43f, std::sin(a) * d * 0.43f}, {d * 0.16f, d * 0.16f},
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
        GameObject* s = node(scene, t, n, kCentre, pos, {130, 130});
        s->setLocalRotation(rot);
        shapeNode(scene, s, "shaft", {0, -14}, {16, 96}, Shape::RoundedRectangle, wood, woodTop)
            ->getComponent<Image>()->cornerRadius = 8;
        shapeNode(scene, s, "tip", {0, 46}, {38, 44}, Shape::Triangle, steelDark, steel);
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
            GameObject* k = node(scene, t, i ? "knife2" : "knife1", kCentre, {i ? 26.0f : -26.0f, 0}, {60, 120});
            k->setLocalRotation(i ? -30.0f : 30.0f);
            shapeNode(scene, k, "blade", {0, 14}, {30, 78}, Shape::Capsule, steelDark, steel);
            shapeNode(scene, k, "grip", {0, -38}, {20, 34}, Shape::RoundedRectangle, Palette::ink, Palette::panelTop)
                ->getComponent<Image>()->cornerRadius = 8;
        }
        break;
    case BoosterManager::MUSTA: {
        GameObject* h = node(scene, t, "hammer", kCentre, {0, 0}, {130, 130});
        h->setLocalRotation(-25);
        shapeNode(scene, h, "handle", {0, -18}, {18, 92}, Shape::RoundedRectangle, wood, woodTop)
            ->getComponent<Image>()->cornerRadius = 8;
        shapeNode(scene, h, "head", {0, 36}, {96, 50}, Shape::RoundedRectangle, steelDark, steel)
            ->getComponent<Image>()->cornerRadius = 14;
        break;
    }
    default: {
        const bool second = kind == BoosterManager::PROTECTOR2;
        const Color a = second ? Palette::pink : Palette::blue, b = second ? Palette::pinkTop : Palette::blueTop;
        shapeNode(scene, t, "wings", {0, 0}, {120, 34}, Shape::Capsule, steelDark, steel);
        shapeNode(scene, t, "body", {0, 0}, {76, 76}, Shape::Circle, a, b)->getComponent<Image>()->outlineWidth = 0;
        shapeNode(scene, t, "eye", {0, 4}, {30, 30}, Shape::Circle, Color::white(), Color::white());
        shapeNode(scene, t, "gun", {0, 48}, {14, 30}, Shape::RoundedRectangle, Palette::ink, Palette::ink);
        break;
    }
    }
    return t;
}

GameObject* plusTemplate(Scene& scene) {
    GameObject* t = scene.createTemplate("plusArea");
    t->addComponent<RectTransform>()->place(kCentre, {0, 0}, {60, 60});
    image(t, Shape::Circle, Palette::green, Palette::greenTop)->outlineWidth = 0;
    label(scene, t, "plus", "+", kCentre, {0, 3}, {56, 56}, 50);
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
    GameObject* row = panel(scene, layout, "boosters", kCentre, pos, {920, 300}, Palette::ink, Palette::panelBottom, 40);
    label(scene, row, "caption", "PICK YOUR GEAR", {0.5f, 1.0f}, {0, -36}, {700, 60}, 44, Palette::gold);
    GameObject* def = button(scene, row, "defaultArea", "", kCentre, {-350, -30}, {176, 196}, Palette::grey,
                             Palette::greyTop, 36);
    def->getComponent<Image>()->gradient = false;
    def->getComponent<Image>()->color = Color::white();
    shapeNode(scene, def, "inner", {0, 10}, {150, 140}, Shape::RoundedRectangle, Palette::panelBottom, Palette::panelTop)
        ->getComponent<Image>()->cornerRadius = 30;
    setCaption(def, "");
    label(scene, def, "armorCaption", "ARMOR", {0.5f, 0.0f}, {0, 26}, {160, 40}, 32);
    bindButton(def, "BoosterManager", "selectDefault");
    out.defaultSlot = def;
    for (int i = 0; i < 4; ++i) {
        GameObject* holder = node(scene, row, "slot" + std::to_string(i + 1), kCentre, {-150.0f + 180.0f * i, -30},
                                  {176, 196});
        GameObject* b = node(scene, holder, "slotbutton", kCentre, {0, 0}, {168, 188});
        auto* img = image(b, Shape::RoundedRectangle, Color::white(), Color::white());
        img->cornerRadius = 34;
        img->shadowColor = Palette::shadow;
        img->shadowOffset = {0, -10};
        b->addComponent<Button>();
        // The highlight of the picked slot: a gold body around the well, drawn under it.
        GameObject* focus = shapeNode(scene, b, "focus", {0, 0}, {168, 188}, Shape::RoundedRectangle, Palette::orange,
                                      Palette::gold);
        focus->getComponent<Image>()->cornerRadius = 34;
        focus->setActive(false);
        shapeNode(scene, b, "well", {0, 8}, {144, 144}, Shape::RoundedRectangle, Palette::panelBottom, Palette::panelTop)
            ->getComponent<Image>()->cornerRadius = 28;
        GameObject* item = node(scene, b, "item", kCentre, {0, 8}, {10, 10});
        (void)item;
        node(scene, b, "thearea", kCentre, {0, 0}, {168, 188});
        GameObject* text = badge(scene, b, "text", {1.0f, 0.0f}, {-26, 22}, {76, 50}, Palette::orange,
                                 Palette::orangeTop, "0", 36);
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

// One upgrade-screen layout with every widget the upgrade manager looks up by name; the three
// layouts share the build and differ in their accent colour.
Layout buildLayout(Scene& scene, GameObject* parent, const std::string& name, Color accent, Color accentTop,
                   const std::vector<int>& prices, GameObject* const* gameItems) {
    Layout out;
    GameObject* root = fill(scene, parent, name);
    out.root = root;

    GameObject* character = panel(scene, root, "characterarea", kCentre, {0, 440}, {920, 470}, Palette::ink,
                                  Palette::panelBottom, 44);
    GameObject* level = node(scene, character, "level", {0.0f, 1.0f}, {170, -60}, {280, 80});
    label(scene, level, "levelText", "LVL 1", kCentre, {0, 0}, {280, 80}, 60, Palette::gold);
    // The frame's colour says whether the armor can be worn (white) or the tank is dry (red).
    GameObject* frame = shapeNode(scene, character, "Frame_Focus", {0, 30}, {330, 330}, Shape::RoundedRectangle,
                                  Color::white(), Color::white());
    frame->getComponent<Image>()->cornerRadius = 60;
    shapeNode(scene, frame, "inner", {0, 0}, {312, 312}, Shape::RoundedRectangle, Palette::panelBottom, Palette::panelTop)
        ->getComponent<Image>()->cornerRadius = 52;
    GameObject* glow = shapeNode(scene, character, "glow", {0, 30}, {280, 280}, Shape::Circle, accent.scaled(0.6f),
                                 accentTop);
    glow->getComponent<Image>()->color.a = 90;
    glow->getComponent<Image>()->color2.a = 40;
    GameObject* preview = node(scene, character, "armorpreview", kCentre, {0, 30}, {300, 300});
    out.defaultItem = menuBall(scene, preview, "defaultMenuItem", {0, 0}, 280, 1);
    GameObject* badges = node(scene, character, "armorbadge", {1.0f, 1.0f}, {-90, -70}, {110, 110});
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
    GameObject* up = button(scene, character, "upgradebutton", "LEVEL UP", {0.5f, 0.0f}, {0, 80}, {560, 130},
                            Palette::green, Palette::greenTop, 56);
    up->find("caption")->getComponent<RectTransform>()->place(kCentre, {-105, 4}, {290, 100});
    coinIcon(scene, up, {90, 0}, 56);
    label(scene, up, "gold", "500", kCentre, {190, 2}, {140, 90}, 54, Palette::gold, true, TextAlign::MiddleLeft);
    bindButton(up, "UpgradeManager", "upgrade");

    // Fuel: the tank, the cans on the shelf and the ways to fill up.
    GameObject* fuel = panel(scene, root, "fuel", kCentre, {0, 80}, {920, 220}, Palette::ink, Palette::panelBottom, 40);
    label(scene, fuel, "fuelCaption", "FUEL", {0.0f, 1.0f}, {110, -46}, {180, 60}, 44, Palette::white);
    canIcon(scene, fuel, "canIcon", {340, 60}, 64);
    label(scene, fuel, "bidon2", "0", kCentre, {410, 60}, {90, 60}, 48, Palette::white, true, TextAlign::MiddleLeft);
    slider(scene, root, "fuelslider", kCentre, {-10, 140}, {520, 48}, 1.0f);
    GameObject* nofuel = label(scene, fuel, "nofuel", "EMPTY!", kCentre, {-10, 60}, {300, 60}, 46, Palette::pink);
    nofuel->setActive(false);
    GameObject* getfuel = button(scene, root, "getfuel", "+20", kCentre, {-200, 30}, {420, 110}, Palette::blue,
                                 Palette::blueTop, 52);
    getfuel->find("caption")->getComponent<RectTransform>()->place(kCentre, {-100, 4}, {180, 90});
    bindButton(getfuel, "UpgradeManager", "purchaseFuel");
    GameObject* fuelup = node(scene, root, "fuelup", kCentre, {-120, 30}, {220, 100});
    coinIcon(scene, fuelup, {-20, 0}, 52);
    label(scene, fuelup, "gold", "90", kCentre, {60, 2}, {120, 80}, 48, Palette::gold, true, TextAlign::MiddleLeft);
    GameObject* byAd = button(scene, root, "getfuelbyads", "FREE +60", kCentre, {-200, 30}, {420, 110},
                              Palette::orange, Palette::orangeTop, 50);
    byAd->setActive(false);
    bindButton(byAd, "UpgradeManager", "fuelByAd");
    GameObject* needPanel = node(scene, root, "needfuelpanel", kCentre, {230, 30}, {380, 100});
    GameObject* need = label(scene, needPanel, "needfuel", "NEED FUEL!", kCentre, {0, 0}, {380, 90}, 50, Palette::pink);
    need->setActive(false);
    GameObject* countdown = label(scene, root, "recoverfuelcountdown", "-:-:-", kCentre, {230, 30}, {380, 90}, 54,
                                  Palette::gold);
    countdown->setActive(false);

    out.picker = buildPicker(scene, root, {0, -210});

    // The ways out: start a level, the next level, go on in a level, close.
    GameObject* start = button(scene, root, "StartButton", "START", kCentre, {0, -640}, {600, 170}, accent, accentTop, 90);
    GameObject* startNL = button(scene, root, "StartButtonNL", "NEXT LEVEL", kCentre, {0, -640}, {600, 170}, accent,
                                 accentTop, 72);
    GameObject* startGP = button(scene, root, "StartButtonGP", "CONTINUE", kCentre, {0, -640}, {600, 170}, accent,
                                 accentTop, 80);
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
    node(scene, root, "reference1", kCentre, {0, 440}, {10, 10});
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
    GameObject* musta;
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
    // Musta: a heavy mallet swung round the ball; slower than the knives, with a big head.
    g.musta = worldChild(scene, ball, "inGamemusta", {0, 0, -0.1f});
    GameObject* swing = worldChild(scene, g.musta, "swing", {0, 0, 0});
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
    for (GameObject* o : {g.spear, g.twSpear, g.twKnive, g.musta, g.protector, g.protector2}) {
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

} // namespace

void buildEconomyContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    GameObject* hubObj = hub.gameObject();
    auto* up = hubObj->getComponent<UpgradeManager>();
    auto* armor = hubObj->getComponent<ArmorManager>();
    auto* boosters = hubObj->getComponent<BoosterManager>();
    auto* buttons = hubObj->getComponent<GameButtonManager>();
    auto* recover = hubObj->getComponent<FuelRecoverManager>();
    GameObject* ball = hub.player.get();
    (void)recover;

    // --- in-play objects ---
    const std::vector<int> prices = armor->armorPrices;
    std::vector<GameObject*> armorItems = buildArmorItems(scene, ball, static_cast<int>(prices.size()));
    InGame inGame = buildInGameBoosters(scene, ball);
    boosters->inGameSpear = inGame.spear;
    boosters->inGametwSpear = inGame.twSpear;
    boosters->inGametwKnive = inGame.twKnive;
    boosters->inGamemusta = inGame.musta;
    boosters->inGameProtector = inGame.protector;
    boosters->inGameProtector2 = inGame.protector2;
    boosters->spearPicture = pictureTemplate(scene, "spearPicture", BoosterManager::SPEAR);
    boosters->twSpearPicture = pictureTemplate(scene, "twSpearPicture", BoosterManager::TWSPEAR);
    boosters->twKnivePicture = pictureTemplate(scene, "twKnivePicture", BoosterManager::TWINKNIVE);
    boosters->mustaPicture = pictureTemplate(scene, "mustaPicture", BoosterManager::MUSTA);
    boosters->protectorPicture = pictureTemplate(scene, "protectorPicture", BoosterManager::PROTECTOR);
    boosters->protector2Picture = pictureTemplate(scene, "protector2Picture", BoosterManager::PROTECTOR2);
    boosters->plusArea = plusTemplate(scene);

    // --- the upgrade screen ---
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
        GameObject* badgeHolder = l->defaultBadge->parent();
        (void)badgeHolder;
        menuBall(scene, inner, "armorIcon", {0, 0}, 130, 2);
    }

    // The armor switch and what covers it, and the fuel section, before the first armor.
    GameObject* armorSwitch = button(scene, card, "disableButton", "DISABLE ARMOR", kCentre, {0, -455}, {560, 110},
                                     Palette::blue, Palette::blueTop, 48);
    // The caption is the switch's first child.
    if (GameObject* cap = armorSwitch->find("caption")) cap->setParent(armorSwitch, false);
    bindButton(armorSwitch, "UpgradeManager", "enableDisableArmorButton");
    GameObject* block = panel(scene, card, "blockButtons", kCentre, {0, -455}, {580, 124}, Palette::grey,
                              Palette::greyTop, 40);
    label(scene, block, "text", "ARMOR AT LVL 2", kCentre, {0, 2}, {540, 90}, 46);
    block->addComponent<Button>();
    GameObject* fuelBlock = panel(scene, card, "fuelupBlock", kCentre, {0, 80}, {930, 232}, Color(20, 22, 70, 235),
                                  Color(40, 44, 120, 235), 40);
    fuelBlock->addComponent<Button>();
    label(scene, fuelBlock, "text", "LEVEL UP TO UNLOCK FUEL", kCentre, {0, 20}, {860, 80}, 50, Palette::white);
    label(scene, fuelBlock, "hint", "armor needs fuel: 20 per level", kCentre, {0, -46}, {860, 60}, 38,
          Palette::greyTop, false);
    up->disableButton = armorSwitch;
    up->blockButtons = block;
    up->blockButtons2 = block;
    up->blockButtonsNew = block;
    up->fuelupBlock = fuelBlock;
    auto* enabled = upgradeArea->addComponent<UpgradeAreaEnabled>();
    enabled->fuelupBlock = fuelBlock;
    enabled->boosterArea = boosterArea;
    upgradeArea->setActive(false);
    buttons->upgradeArea = upgradeArea;
    buttons->boosterArea = boosterArea;

    // Signs and notices.
    GameObject* sign = scene.createTemplate("notEnoughGoldSign");
    sign->addComponent<RectTransform>()->place(kCentre, {0, 0}, {760, 150});
    auto* signImg = image(sign, Shape::RoundedRectangle, Palette::pink, Palette::pinkTop);
    signImg->cornerRadius = 60;
    signImg->shadowColor = Palette::shadow;
    signImg->shadowOffset = {0, -10};
    label(scene, sign, "text", "NOT ENOUGH GOLD", kCentre, {0, 2}, {720, 120}, 76);
    sign->addComponent<DestroyAfter>()->seconds = 1.2f;
    up->notEnoughGoldSign = sign;
    GameObject* notReady = panel(scene, layer, "upgradeAdNotReady", kCentre, {0, 0}, {760, 150}, Palette::ink,
                                 Palette::panelBottom, 60);
    label(scene, notReady, "text", "AD NOT READY YET", kCentre, {0, 0}, {700, 110}, 60);
    notReady->setActive(false);
    up->menuSkinNotLoadedYet = notReady;
    GameObject* burst = scene.createTemplate("upgradeEffect");
    ContentKit::sprite(burst, Shape::Star, {2.2f, 2.2f}, Palette::orange, Palette::gold)->starPoints = 8;
    burst->addComponent<DestroyAfter>()->seconds = 0.6f;
    up->upgradeEffect = burst;

    // --- the level start bar: level up and fuel from inside a level ---
    if (GameObject* bar = hub.levelStartBar.get()) {
        auto levelUpButton = [&](const std::string& name, Color a, Color b) {
            GameObject* l = button(scene, bar, name, "", kCentre, {-370, 0}, {210, 230}, a, b, 40);
            setCaption(l, "");
            label(scene, l, "title", "LEVEL UP", kCentre, {0, 64}, {190, 50}, 38);
            menuBall(scene, l, "icon", {0, 0}, 90, 2);
            bindButton(l, "UpgradeManager", "upgrade");
            GameObject* small = badge(scene, l, name == "levelup" ? "upgradePriceAreaInGame1" : "upgradePriceAreaInGameNew1",
                                      {0.5f, 0.0f}, {0, 40}, {150, 56}, Palette::ink, Palette::panelBottom, "500", 38);
            GameObject* wide = badge(scene, l, name == "levelup" ? "upgradePriceAreaInGame2" : "upgradePriceAreaInGameNew2",
                                     {0.5f, 0.0f}, {0, 40}, {196, 56}, Palette::ink, Palette::panelBottom, "1000", 38);
            wide->setActive(false);
            // Prices read as gold: the coin at the badge's left, the amount beside it.
            for (GameObject* price : {small, wide}) {
                const Vec2 size = price->getComponent<RectTransform>()->sizeDelta;
                coinIcon(scene, price, {-size.x / 2 + 28, 0}, 38);
                if (auto* rt = price->find("text")->getComponent<RectTransform>())
                    rt->place(kCentre, {18, 2}, {size.x - 56, size.y * 0.9f});
            }
            GameObject* lvl = badge(scene, l, "charLevel", {0.5f, 1.0f}, {0, 10}, {150, 52}, Palette::orange,
                                    Palette::orangeTop, "LVL 1", 34);
            return std::tuple{l, small, wide, lvl};
        };
        auto [lu, s1, w1, lvl1] = levelUpButton("levelup", Palette::pink, Palette::pinkTop);
        auto [luNew, s2, w2, lvl2] = levelUpButton("levelupNew", Palette::pink, Palette::pinkTop);
        luNew->setActive(false);
        GameObject* freeBadge = badge(scene, luNew, "rewardedModePanel", {1.0f, 1.0f}, {-10, -10}, {110, 50},
                                      Palette::orange, Palette::orangeTop, "FREE", 30);
        freeBadge->setActive(false);
        up->levelup = lu;
        up->levelupNew = luNew;
        up->upgradePriceAreaInGame1 = s1;
        up->upgradePriceAreaInGame2 = w1;
        up->upgradePriceAreaInGameNew1 = s2;
        up->upgradePriceAreaInGameNew2 = w2;
        up->inGamecharLevelTxtTM2 = lvl1->find("text");
        up->inGamecharLevelTxtTM = lvl2->find("text");
        up->rewardedModePanel = freeBadge;

        GameObject* fuelButton = button(scene, bar, "inGamefuelButton", "", kCentre, {370, 0}, {210, 230},
                                        Palette::blue, Palette::blueTop, 40);
        setCaption(fuelButton, "");
        label(scene, fuelButton, "title", "FUEL +20", kCentre, {0, 64}, {190, 50}, 38);
        canIcon(scene, fuelButton, "can", {-40, 6}, 64);
        up->inGameButtonBidonTxt = label(scene, fuelButton, "cans", "0", kCentre, {30, 6}, {80, 60}, 44, Palette::white,
                                         true, TextAlign::MiddleLeft);
        up->inGameButtonFuelSlider = slider(scene, fuelButton, "fuelBar", {0.5f, 0.0f}, {0, 92}, {170, 28}, 1.0f);
        GameObject* priceTag = node(scene, fuelButton, "price", {0.5f, 0.0f}, {0, 42}, {170, 56});
        coinIcon(scene, priceTag, {-45, 0}, 40);
        up->fuelPriceTxtInGameButtonTM = label(scene, priceTag, "text", "90", kCentre, {25, 2}, {110, 50}, 38,
                                               Palette::gold, true, TextAlign::MiddleLeft);
        bindButton(fuelButton, "GameButtonManager", "inGameRewardedGasButton");
        GameObject* fuelAd = iconButton(scene, bar, "inGamefuelAdButton2", ">", kCentre, {470, 120}, 86,
                                        Palette::orange, Palette::orangeTop);
        bindButton(fuelAd, "GameButtonManager", "inGameRewardedGasButtonSingle");
        GameObject* need = label(scene, bar, "needsFuelInGame", "NEED FUEL!", kCentre, {370, 150}, {260, 60}, 40,
                                 Palette::pink);
        need->setActive(false);
        up->needsFuelInGame = need;
        GameObject* fuelBlockNew = panel(scene, bar, "fuelupBlockNew", kCentre, {370, 0}, {220, 240},
                                         Color(20, 22, 70, 235), Color(40, 44, 120, 235), 44);
        fuelBlockNew->addComponent<Button>();
        label(scene, fuelBlockNew, "text", "FUEL\nAT LVL 2", kCentre, {0, 0}, {200, 160}, 40);
        up->fuelupBlockNew = fuelBlockNew;
        buttons->inGamefuelButton = fuelButton;
        buttons->inGamefuelAdButton2 = fuelAd;
    }

    // --- the in-level fuel button ---
    if (GameObject* fuelG = buttons->fuelGButton.get()) {
        bindButton(fuelG, "GameButtonManager", "inGameRewardedGasButton");
        GameObject* alert = badge(scene, fuelG, "fuelAlert", {1.0f, 1.0f}, {-6, -6}, {50, 50}, Palette::pink,
                                  Palette::pinkTop, "!", 36);
        alert->setActive(false);
        GameObject* adArea = badge(scene, fuelG, "fuelAdArea", {0.0f, 1.0f}, {10, -6}, {60, 40}, Palette::orange,
                                   Palette::orangeTop, "AD", 26);
        adArea->setActive(false);
        // The gauge stays inside the button, so it never reaches below the HUD band.
        up->inGameFuelSlider = slider(scene, fuelG, "inGameFuelSlider", {0.5f, 0.0f}, {0, 14}, {60, 12}, 1.0f);
        up->inGameBidonTxt = label(scene, fuelG, "inGameBidonTxt", "0", {0.0f, 0.0f}, {4, -4}, {40, 40}, 30);
        fuelG->addComponent<FuelAlertChecker>();
        buttons->fuelAlert = alert;
        buttons->fuelAdArea = adArea;
    }

    // --- the menu's free-fuel button and its effect ---
    if (GameObject* area = hub.mainRewardButtonArea.get()) {
        if (GameObject* gas = area->find("mainRewardedGasButton")) {
            bindButton(gas, "GameButtonManager", "mainRewardedGasButton");
            buttons->mainRewardGasButton = gas;
        }
    }
    GameObject* gasFx = scene.createTemplate("mainRewardGasEffect");
    gasFx->addComponent<RectTransform>()->place(kCentre, {0, 0}, {120, 150});
    canIcon(scene, gasFx, "can", {0, 0}, 120);
    gasFx->addComponent<DestroyAfter>()->seconds = 1.0f;
    buttons->mainRewardGasEffect = gasFx;
    up->bidonImg = hub.bidonImg;

    // --- the booster shop ---
    GameObject* shop = modal(scene, layer, "purchaseArea", {940, 1180}, "BOOSTER SHOP");
    GameObject* shopCard = shop->find("card");
    label(scene, shopCard, "intro", "Take gear into your next levels", kCentre, {0, 380}, {820, 70}, 44, Palette::white,
          false);
    GameObject* golded = node(scene, shopCard, "goldedPurchases", kCentre, {0, 40}, {860, 560});
    auto offer = [&](const std::string& name, int kind, const char* code, float y, const char* op) {
        const BoosterText text = boosterText(code);
        GameObject* row = panel(scene, golded, name, kCentre, {0, y}, {840, 240}, Palette::ink, Palette::panelBottom, 40);
        GameObject* well = shapeNode(scene, row, "well", {-300, 28}, {160, 160}, Shape::RoundedRectangle,
                                     Palette::panelBottom, Palette::panelTop);
        well->getComponent<Image>()->cornerRadius = 34;
        GameObject* pic = GameObject::instantiate(pictureTemplate(scene, name + "Pic", kind), well);
        pic->setActive(true);
        label(scene, row, "title", text.title, kCentre, {30, 60}, {420, 70}, 50);
        label(scene, row, "levels", "20 LEVELS", kCentre, {30, 0}, {420, 50}, 36, Palette::greyTop, false);
        label(scene, row, "line", text.line, kCentre, {0, -82}, {780, 50}, 32, Palette::white, false);
        GameObject* buy = button(scene, row, "buy", "", kCentre, {270, 20}, {260, 120}, Palette::green,
                                 Palette::greenTop, 44);
        setCaption(buy, "");
        coinIcon(scene, buy, {-70, 0}, 56);
        label(scene, buy, "price", "6000", kCentre, {30, 2}, {150, 80}, 48, Palette::gold);
        bindButton(buy, "GameButtonManager", op);
    };
    offer("mustaOffer", BoosterManager::MUSTA, "musta", 140, "buyMustaWithGoldFromMenu");
    offer("spearOffer", BoosterManager::SPEAR, "spear", -130, "buySpearWithGoldFromMenu");
    GameObject* shopClose = button(scene, shopCard, "closePurchaseArea", "CLOSE", {0.5f, 0.0f}, {0, 130}, {440, 140},
                                   Palette::grey, Palette::greyTop, 60);
    bindButton(shopClose, "BoosterManager", "closePurchaseArea");
    shop->setActive(false);
    boosters->purchaseArea = shop;
    boosters->goldedPurchases = golded;

    // --- out of boosters ---
    GameObject* runOut = modal(scene, layer, "runOutPanel", {900, 900}, "OUT OF GEAR");
    GameObject* runCard = runOut->find("card");
    label(scene, runCard, "text", "Your boosters are used up.\nGet more in the shop!", kCentre, {0, 120}, {800, 200}, 48,
          Palette::white, false)
        ->getComponent<Text>()->shrinkToFit = false;
    bindButton(button(scene, runCard, "toShop", "SHOP", {0.5f, 0.0f}, {0, 300}, {480, 150}, Palette::green,
                      Palette::greenTop, 70),
               "BoosterManager", "showPurchaseArea");
    bindButton(button(scene, runCard, "closeRunOut", "LATER", {0.5f, 0.0f}, {0, 130}, {400, 120}, Palette::grey,
                      Palette::greyTop, 56),
               "GameButtonManager", "closeRunOutPanel");
    runOut->setActive(false);
    buttons->runOutPanel = runOut;

    // The booster progress bar's level number.
    if (GameObject* ui = hub.gameui.get())
        if (GameObject* progress = ui->find("boosterprogress"))
            boosters->boosterProgressBarLevelText = label(scene, progress, "boosterLevelText", "1", kCentre, {0, 20},
                                                          {200, 44}, 38);
}

} // namespace zumbrel
