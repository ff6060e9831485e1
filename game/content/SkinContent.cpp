// The skins' part of the scene: a template per skin (its look on the ball), the ball's pattern
// layer, the skin screens (the older page and the tabbed grid), the earn offer after a level, the
// level end's way to the next skin and the not-enough-gold sign.
#include "game/content/SkinContent.h"

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/meta/SkinManager.h"
#include "game/rewards/BoosterMissionManager.h"
#include "game/gameplay/KeepUpright.h"
#include "game/meta/SkinLooks.h"
#include "game/meta/SkinPanels.h"
#include "game/menu/SkinScreen.h"

namespace zumbrel {

namespace {

using namespace UiKit;

const Vec2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f}, kCentre{0.5f, 0.5f}, kTopRight{1.0f, 1.0f};

// The ball's size in the world (its sprite is built with the scene).
constexpr float kBallDiameter = 0.8f;
// Where each skin is reached and what it costs, until remote values say otherwise; the first
// skin is free from the start.
constexpr int kUnlockLevels[] = {0, 7, 14, 21, 30, 40, 50, 60, 70, 80, 90, 100, 110, 125, 140, 155, 170, 200};
constexpr int kPrices[] = {0, 500, 600, 700, 800, 900, 1000, 1200, 1300, 1400, 1500, 1600, 2000, 2100, 2200, 2300,
                           2400, 2500};

GameObject* bound(GameObject* obj, const std::string& component, const std::string& operation) {
    if (obj)
        if (auto* b = obj->getComponent<Button>()) HandlerRegistry::bind(b, component, operation);
    return obj;
}

GameObject* closeButton(Scene& scene, GameObject* card, const std::string& handler) {
    return bound(iconButton(scene, card, handler, "X", kTopRight, {-40, -40}, 100, Palette::grey, Palette::greyTop),
                 "GameButtonManager", handler);
}

// A square UI object that holds a skin's picture.
GameObject* pictureHolder(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos, float side) {
    return node(scene, parent, name, {.pos = pos, .size = {side, side}});
}

void adBadge(Scene& scene, GameObject* btn) {
    GameObject* badge = node(scene, btn, "adBadge", {.anchor = {1.0f, 1.0f}, .pos = {-18, -18}, .size = {80, 80}});
    shapeImage(badge, Shape::Circle, Palette::pink, Palette::pinkTop);
    label(scene, badge, {.name = "text", .text = "AD", .place = {.size = {70, 60}}, .style = {.fontSize = 34}});
}

// The UI sign popped over a skin (or a mission's unlock) that costs more gold than the player
// has; its first grandchild is the text.
GameObject* notEnoughGoldSign(Scene& scene) {
    GameObject* t = scene.createTemplate("notEnoughGoldPopup");
    t->addComponent<RectTransform>()->place(kCentre, {0, 0}, {460, 200});
    GameObject* pill = panel(scene, t, "pill", {.size = {460, 200}}, Palette::pink, Palette::pinkTop, 60);
    label(scene, pill, {.name = "text", .text = "NOT ENOUGH\nGOLD!", .place = {.size = {420, 170}},
                        .style = {.fontSize = 58}});
    return t;
}

// One skin's button on the grid: its picture, name, the chosen ring and the price tag.
GameObject* skinCell(Scene& scene, GameObject* area, const SkinLook& look, int price, Vec2 pos) {
    GameObject* cell = panel(scene, area, look.key, {.pos = pos, .size = {260, 320}}, Palette::panelBottom, Palette::panelTop,
                             40);
    cell->addComponent<Button>();
    GameObject* selected = panel(scene, cell, "selected", {.size = {276, 336}}, Palette::gold,
                                 Color::hex(0xfff3b0), 46);
    // The ring sits behind the cell's own face: the face is redrawn over it.
    panel(scene, selected, "face", {.size = {250, 310}}, Palette::panelBottom, Palette::panelTop, 38);
    // A chosen skin is always unlocked, so its mark takes the price tag's place.
    label(scene, selected, {.name = "inUse", .text = "IN USE",
                            .place = {.anchor = kBottom, .pos = {0, 46}, .size = {220, 60}},
                            .style = {.fontSize = 44, .color = Palette::gold}});
    selected->setActive(false);
    GameObject* img = pictureHolder(scene, cell, "Image", {0, 52}, 160);
    paintSkinPicture(scene, img, look);
    label(scene, cell, {.name = "name", .text = look.title,
                        .place = {.anchor = kBottom, .pos = {0, 100}, .size = {240, 44}}, .style = {.fontSize = 36}});
    GameObject* tag = button(scene, cell, "price", "", {.anchor = kBottom, .pos = {0, 40}, .size = {220, 68}},
                             {.bottom = Palette::green, .top = Palette::greenTop, .fontSize = 40});
    coinIcon(scene, tag, {-66, 0}, 50);
    label(scene, tag, {.name = "pricetext", .text = std::to_string(price), .place = {.pos = {22, 2}, .size = {140, 60}},
                       .style = {.fontSize = 42}});
    // The first skin is never sold.
    tag->setActive(look.key != "default");
    return cell;
}

// The older skin page: reached only from the menu, back goes to the menu page.
GameObject* oldSkinPage(Scene& scene, GameObject* layer, SkinManager& skins) {
    GameObject* skinPanel = modal(scene, layer, "skinPanel", {940, 1000}, "SKINS");
    GameObject* c = skinPanel->find("card");
    GameObject* preview = pictureHolder(scene, c, "ballPreview", {0, 150}, 280);
    skins.choicePreviews.emplace_back(preview);
    label(scene, c, {.name = "skinText", .text = "Pick a look for your ball.\nNew skins unlock as you play.",
                     .place = {.pos = {0, -110}, .size = {820, 200}}, .style = {.fontSize = 50, .bold = false}});
    bound(button(scene, c, "backFromSkinMenu", "BACK", {.anchor = kBottom, .pos = {0, 150}, .size = {480, 150}},
                 {.fontSize = 70}),
          "GameButtonManager", "backFromSkinMenu");
    skinPanel->setActive(false);
    return skinPanel;
}

struct Tab {
    const char* handler;
    const char* caption;
    const char* bg;
    const char* area;
    Color bottom, top;
};

GameObject* newSkinScreen(Scene& scene, GameObject* layer, SkinScreen& buttons, SkinManager& skins) {
    GameObject* newSkinPanel = modal(scene, layer, "newSkinPanel", {960, 1460}, "SKINS");
    GameObject* c = newSkinPanel->find("card");
    closeButton(scene, c, "closeNewSkinPanel");
    const Tab tabs[] = {
        {"skinPanelnoobClick", "NOOB", "buttonbg1", "area1", Palette::green, Palette::greenTop},
        {"skinPanelproClick", "PRO", "buttonbg2", "area2", Palette::blue, Palette::blueTop},
        {"skinPanelvipClick", "VIP", "buttonbg3", "area3", Palette::pink, Palette::pinkTop},
    };
    Ref<GameObject>* bgs[] = {&buttons.buttonbg1, &buttons.buttonbg2, &buttons.buttonbg3};
    Ref<GameObject>* areas[] = {&buttons.area1, &buttons.area2, &buttons.area3};
    const std::vector<SkinLook>& looks = skinLooks();
    for (int i = 0; i < 3; ++i) {
        const float x = -290.0f + 290.0f * static_cast<float>(i);
        // The highlight sits behind its tab, so it is made first.
        GameObject* bg = panel(scene, c, tabs[i].bg, {.anchor = kTop, .pos = {x, -215}, .size = {280, 150}}, Palette::gold, Color::hex(0xfff3b0),
                               52);
        *bgs[i] = bg;
        bound(button(scene, c, tabs[i].handler, tabs[i].caption, {.anchor = kTop, .pos = {x, -215}, .size = {250, 120}},
                     {.bottom = tabs[i].bottom, .top = tabs[i].top, .fontSize = 58}),
              "GameButtonManager", tabs[i].handler);
        GameObject* area = node(scene, c, tabs[i].area, {.pos = {0, 45}, .size = {900, 720}});
        shapeImage(area, Shape::RoundedRectangle, Color(10, 12, 50, 90), Color(10, 12, 50, 90))->cornerRadius = 40;
        // Six skins a tab, in list order: three across, two down.
        int slot = 0;
        for (size_t k = 0; k < looks.size(); ++k) {
            if (looks[k].tab != i) continue;
            const Vec2 pos{-285.0f + 285.0f * static_cast<float>(slot % 3), slot < 3 ? 180.0f : -180.0f};
            GameObject* cell = skinCell(scene, area, looks[k], kPrices[k], pos);
            skins.skinModels[k]->buttonNew2 = cell;
            ++slot;
        }
        *areas[i] = area;
        if (i != 0) {
            bg->setActive(false);
            area->setActive(false);
        }
    }
    // The skin worn now, and the gold an ad gives towards the next one.
    GameObject* footer = panel(scene, c, "footer", {.anchor = kBottom, .pos = {0, 330}, .size = {880, 150}}, Palette::ink,
                               Palette::panelBottom, 50);
    GameObject* worn = pictureHolder(scene, footer, "currentSkinPreview", {-360, 5}, 120);
    skins.choicePreviews.emplace_back(worn);
    label(scene, footer, {.name = "wornCaption", .text = "YOUR BALL", .place = {.pos = {-170, 0}, .size = {260, 60}},
                          .style = {.fontSize = 42, .align = TextAlign::MiddleLeft}});
    coinIcon(scene, footer, {170, 0}, 80);
    skins.skinMenuGoldText = label(scene, footer, {.name = "skinMenuGoldText",
                                                   .text = "+" + std::to_string(skins.skinMenuGoldReward),
                                                   .place = {.pos = {300, 2}, .size = {200, 90}},
                                                   .style = {.fontSize = 64, .color = Palette::gold}});
    GameObject* reward = bound(button(scene, c, "skinMenuReward", "FREE GOLD",
                                      {.anchor = kBottom, .pos = {0, 140}, .size = {560, 150}},
                                      {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 62}),
                               "GameButtonManager", "skinMenuReward");
    adBadge(scene, reward);
    newSkinPanel->setActive(false);
    return newSkinPanel;
}

// The offer after a level: the skin just reached, for an ad.
void earnOffer(Scene& scene, GameObject* layer, SkinManager& skins) {
    GameObject* offer = modal(scene, layer, "levelEndBoosterSkin", {920, 1200}, "NEW SKIN!");
    GameObject* c = offer->find("card");
    GameObject* glow = node(scene, c, "glow", {.pos = {0, 230}, .size = {520, 520}});
    auto* ray = shapeImage(glow, Shape::Star, Color(255, 176, 0, 200), Color(255, 236, 140, 230));
    ray->starPoints = 12;
    ray->starInnerRatio = 0.62f;
    GameObject* img = pictureHolder(scene, c, "earnedSkinImg", {0, 230}, 380);
    GameObject* name = label(scene, c, {.name = "earnedSkinName", .text = "",
                                        .place = {.pos = {0, -40}, .size = {760, 100}},
                                        .style = {.fontSize = 76, .color = Palette::gold}});
    label(scene, c, {.name = "earnText", .text = "Watch an ad and it's yours!",
                     .place = {.pos = {0, -140}, .size = {800, 80}}, .style = {.fontSize = 48, .bold = false}});
    GameObject* get = bound(button(scene, c, "sendItToAdForEarnSkin", "GET IT",
                                   {.anchor = kBottom, .pos = {0, 320}, .size = {600, 160}},
                                   {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 72}),
                            "SkinManager", "sendItToAdForEarnSkin");
    adBadge(scene, get);
    bound(button(scene, c, "loseSkinButton", "NO, THANKS", {.anchor = kBottom, .pos = {0, 140}, .size = {480, 130}},
                 {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 56}),
          "SkinManager", "loseSkinButton");
    // Hidden first: the offer fills itself each time it is shown, not while it is built.
    offer->setActive(false);
    auto* action = offer->addComponent<SkinEarnAction>();
    action->earnedSkinImg = img;
    action->earnedSkinName = name;
    skins.levelEndBoosterSkin = offer;
}

// The level end's way to the next skin, on the panel that shows skin progress.
void skinProgress(Scene& scene, GlobalVariables& hub, SkinManager& skins) {
    LevelGenerator& gen = ContentKit::manager<LevelGenerator>(hub.gameObject());
    GameObject* panel = gen.levelCompPanel3Endplus.get();
    skins.levelCompPanel3Backup = gen.levelCompPanel3End;
    GameObject* c = panel ? panel->find("card") : nullptr;
    if (!c) return;
    GameObject* content = c->find("content");
    GameObject* at = content ? content : c;
    GameObject* bar = slider(scene, at, "skinSlider", {.pos = {-50, 25}, .size = {540, 50}});
    if (auto* s = bar->getComponent<Slider>()) {
        s->fillColor = Palette::orange;
        s->fillColor2 = Palette::gold;
    }
    skins.skinSlider = bar;
    skins.percentText = label(scene, at, {.name = "percentText", .text = "0%",
                                          .place = {.pos = {290, 25}, .size = {160, 70}},
                                          .style = {.fontSize = 54, .color = Palette::gold}});
    panel->addComponent<SkinProcessManager>();
}

} // namespace

void buildSkinContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    SkinManager& skins = ContentKit::manager<SkinManager>(hub.gameObject());
    SkinScreen& buttons = ContentKit::manager<SkinScreen>(hub.gameObject());

    // The list: one template per look, in order.
    const std::vector<SkinLook>& looks = skinLooks();
    for (size_t i = 0; i < looks.size(); ++i) {
        auto m = std::make_shared<SkinModel>();
        m->key = looks[i].key;
        m->id = static_cast<int>(i);
        m->unlockLevel = kUnlockLevels[i];
        m->price = kPrices[i];
        GameObject* t = scene.createTemplate("skin_" + looks[i].key);
        buildSkinTemplate(scene, t, looks[i], kBallDiameter);
        m->skinTemplate = t;
        skins.skinModels.push_back(m);
    }
    // The ball's pattern layer: over the ball, under its damage cracks.
    if (GameObject* ball = hub.player.get()) {
        GameObject* square = scene.createObject("Square", ball);
        square->setLocalPosition({0, 0, -0.05f});
        square->addComponent<KeepUpright>();
        square->setActive(false);
    }

    buttons.skinPanel = oldSkinPage(scene, layer, skins);
    buttons.newSkinPanel = newSkinScreen(scene, layer, buttons, skins);
    earnOffer(scene, layer, skins);
    skinProgress(scene, hub, skins);
    // The same sign tells a booster mission's unlock that gold is short.
    GameObject* sign = notEnoughGoldSign(scene);
    hub.notEnoughGoldPopupTemplate = sign;
    ContentKit::manager<BoosterMissionManager>(hub.gameObject()).wowAnim = sign;

    // The menu's skins buttons wear the chosen skin as a badge.
    for (GameObject* b : {hub.menuButton1.get(), hub.menuButton2.get()}) {
        if (!b) continue;
        GameObject* badge = pictureHolder(scene, b, "skinBadge", {-118, 48}, 96);
        skins.choicePreviews.emplace_back(badge);
    }
}

} // namespace zumbrel
