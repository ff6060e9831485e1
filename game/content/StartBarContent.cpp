/*
 * Puts the means to buy a level or fuel during play onto objects that already exist, and hands the
 * pieces to UpgradeManager and FuelButtons, whose code can then show, hide and rewrite them.
 * Presses are tied to handlers by component and operation name, so those strings must match what
 * is registered. Several pieces share one spot as alternatives, with the spare ones switched off
 * at build time. The entry point reads its parent objects from the hub and from FuelButtons, so
 * those must be filled in before it is called.
 */
#include "game/content/StartBarContent.h"

#include <string>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/EconomyKit.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/menu/FuelAlertChecker.h"
#include "game/menu/FuelButtons.h"
#include "game/menu/UpgradeManager.h"

namespace zumbrel {

namespace {

using namespace UiKit;
using namespace economy_kit;

const Vec2 kCentre{0.5f, 0.5f};

// A level-up button of the level start bar with its two price badges and its level badge.
struct LevelUpButton {
    // Root of the button; the other three handles are its descendants and disappear with it when
    // it is deactivated.
    GameObject* button;
    // Price badge for short amounts, 150 wide and shown at first; it sits on the same spot as
    // `wide`, so one of the two has to be off.
    GameObject* small;
    GameObject* wide;
    // Badge showing the character level; callers look up its "text" child to get the label they
    // rewrite.
    GameObject* level;
};

// Builds one complete level-up button. `name` becomes the object's name and also selects the names
// of the price badges: "levelup" gives the plain pair, while any other value gives the "New" pair.
// A third variant would therefore repeat the second one's badge names unless this choice is
// extended.
LevelUpButton levelUpButton(Scene& scene, GameObject* bar, const std::string& name, Color a, Color b) {
    GameObject* l =
        button(scene, bar, name, "", {.pos = {-370, 0}, .size = {210, 230}}, {.bottom = a, .top = b, .fontSize = 40});
    setCaption(l, "");
    label(scene, l, {.name = "title", .text = "LEVEL UP", .place = {.pos = {0, 64}, .size = {190, 50}},
                     .style = {.fontSize = 38}});
    menuBall(scene, l, "icon", {0, 0}, 90, 2);
    // Both variants go to the same operation, so whichever one is showing, a press does the same
    // thing.
    bindButton(l, "UpgradeManager", "upgrade");
    GameObject* small = badge(scene, l, name == "levelup" ? "upgradePriceAreaInGame1" : "upgradePriceAreaInGameNew1",
                              {.anchor = {0.5f, 0.0f}, .pos = {0, 40}, .size = {150, 56}}, Palette::ink,
                              Palette::panelBottom, "500", 38);
    GameObject* wide = badge(scene, l, name == "levelup" ? "upgradePriceAreaInGame2" : "upgradePriceAreaInGameNew2",
                             {.anchor = {0.5f, 0.0f}, .pos = {0, 40}, .size = {196, 56}}, Palette::ink,
                             Palette::panelBottom, "1000", 38);
    // Starts off because it lies exactly over the small badge; longer amounts such as 1000 need
    // its 196 width.
    wide->setActive(false);
    // Prices read as gold: the coin at the badge's left, the amount beside it.
    for (GameObject* price : {small, wide}) {
        // Positions derive from the badge's own width, so one rule serves both. For the 150 wide
        // badge the coin goes to -75 + 28 = -47 and the text gets 150 - 56 = 94; for the 196 wide
        // one they are -70 and 140. The lookup below needs the badge's label to be called "text",
        // since its result is used directly.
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
    // The two variants are built at the same position, and the second is switched off so that they
    // don't overlap on screen.
    const LevelUpButton first = levelUpButton(scene, bar, "levelup", Palette::pink, Palette::pinkTop);
    const LevelUpButton second = levelUpButton(scene, bar, "levelupNew", Palette::pink, Palette::pinkTop);
    second.button->setActive(false);
    // Hangs on the second variant, so it can be seen only while that button is active as well,
    // whatever its own state.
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
    // The numbering runs against the button order: the field ending in TM2 belongs to the first
    // button, and the one ending in TM to the second. Swapping them would send level text to the
    // variant that is not showing.
    up->inGamecharLevelTxtTM2 = first.level->find("text");
    up->inGamecharLevelTxtTM = second.level->find("text");
    up->rewardedModePanel = freeBadge;
}

// The level start bar: fuel from inside a level.
void buildStartBarFuel(Scene& scene, UpgradeManager* up, FuelButtons* fuel, GameObject* bar) {
    // The button itself is built first because the can, gauge and price tag are its children. The
    // ad button, the warning and the cover are children of the bar instead, so hiding the fuel
    // button does not hide them.
    GameObject* fuelButton = button(scene, bar, "inGamefuelButton", "", {.pos = {370, 0}, .size = {210, 230}},
                                    {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 40});
    setCaption(fuelButton, "");
    label(scene, fuelButton, {.name = "title", .text = "FUEL +20", .place = {.pos = {0, 64}, .size = {190, 50}},
                              .style = {.fontSize = 38}});
    canIcon(scene, fuelButton, "can", {-40, 6}, 64);
    up->inGameButtonFuelCanTxt = label(scene, fuelButton, {.name = "cans", .text = "0",
                                                           .place = {.pos = {30, 6}, .size = {80, 60}},
                                                           .style = {.fontSize = 44, .align = TextAlign::MiddleLeft}});
    up->inGameButtonFuelSlider =
        slider(scene, fuelButton, "fuelBar", {.anchor = {0.5f, 0.0f}, .pos = {0, 92}, .size = {170, 28}}, 1.0f);
    GameObject* priceTag =
        node(scene, fuelButton, "price", {.anchor = {0.5f, 0.0f}, .pos = {0, 42}, .size = {170, 56}});
    coinIcon(scene, priceTag, {-45, 0}, 40);
    up->fuelPriceTxtInGameButtonTM = label(scene, priceTag, {.name = "text", .text = "90",
                                                             .place = {.pos = {25, 2}, .size = {110, 50}},
                                                             .style = {.fontSize = 38, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    bindButton(fuelButton, "GameButtonManager", "inGameRewardedGasButton");
    GameObject* fuelAd = iconButton(scene, bar, "inGamefuelAdButton2", ">", kCentre, {470, 120}, 86, Palette::orange,
                                    Palette::orangeTop);
    bindButton(fuelAd, "GameButtonManager", "inGameRewardedGasButtonSingle");
    GameObject* need = label(scene, bar, {.name = "needsFuelInGame", .text = "NEED FUEL!",
                                          .place = {.pos = {370, 150}, .size = {260, 60}},
                                          .style = {.fontSize = 40, .color = Palette::pink}});
    need->setActive(false);
    up->needsFuelInGame = need;
    // Covers the fuel button at the same centre, 220 by 240 over 210 by 230, which leaves a margin
    // of 5 on each side. It is added after that button so that it lies on top, and its own Button
    // component has no operation bound here. It is left active, unlike the warning above.
    GameObject* fuelBlockNew = panel(scene, bar, "fuelupBlockNew", {.pos = {370, 0}, .size = {220, 240}},
                                     Color(20, 22, 70, 235), Color(40, 44, 120, 235), 44);
    fuelBlockNew->addComponent<Button>();
    label(scene, fuelBlockNew, {.name = "text", .text = "FUEL\nAT LVL 2", .place = {.size = {200, 160}},
                                .style = {.fontSize = 40}});
    up->fuelupBlockNew = fuelBlockNew;
    fuel->inGamefuelButton = fuelButton;
    fuel->inGamefuelAdButton2 = fuelAd;
}

// The in-level fuel button's alert, ad mark and gauge.
void buildFuelGButton(Scene& scene, UpgradeManager* up, FuelButtons* fuel, GameObject* fuelG) {
    // Same operation as the start bar's fuel button, so a change to that handler affects both
    // places.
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
    up->inGameFuelCanTxt = label(scene, fuelG, {.name = "inGameBidonTxt", .text = "0",
                                                .place = {.anchor = {0.0f, 0.0f}, .pos = {4, -4}, .size = {40, 40}},
                                                .style = {.fontSize = 30}});
    fuelG->addComponent<FuelAlertChecker>();
    fuel->fuelAlert = alert;
    fuel->fuelAdArea = adArea;
}

// The menu's free-fuel button and its effect.
void buildFreeFuel(Scene& scene, GlobalVariables& hub, UpgradeManager* up, FuelButtons* fuel) {
    // The area and the button inside it are both optional. If either is absent just the binding is
    // skipped; the effect template below is still created.
    if (GameObject* area = hub.mainRewardButtonArea.get()) {
        if (GameObject* gas = area->find("mainRewardedGasButton")) {
            bindButton(gas, "GameButtonManager", "mainRewardedGasButton");
            fuel->mainRewardGasButton = gas;
        }
    }
    GameObject* gasFx = scene.createTemplate("mainRewardGasEffect");
    gasFx->addComponent<RectTransform>()->place(kCentre, {0, 0}, {120, 150});
    canIcon(scene, gasFx, "can", {0, 0}, 120);
    // The lifetime of one second is set on the template, so the code that shows the effect need
    // not carry a timer for it.
    gasFx->addComponent<DestroyAfter>()->seconds = 1.0f;
    fuel->mainRewardGasEffect = gasFx;
    // The handle is taken at this moment, so the hub's can image has to be assigned before this
    // runs.
    up->fuelCanImg = hub.fuelCanImg;
}

} // namespace

// Entry point for the menu and level setup. A missing start bar or in-level fuel button skips just
// its own section and leaves the matching handles in `up` and `fuel` as they were, while the
// free-fuel part runs regardless. `fuel.fuelGButton` is read here, not created, so it must be set
// beforehand.
void buildStartBarContent(Scene& scene, GlobalVariables& hub, UpgradeManager& up, FuelButtons& fuel) {
    // The level start bar: level up and fuel from inside a level.
    if (GameObject* bar = hub.levelStartBar.get()) {
        buildStartBarLevelUp(scene, &up, bar);
        buildStartBarFuel(scene, &up, &fuel, bar);
    }
    if (GameObject* fuelG = fuel.fuelGButton.get()) buildFuelGButton(scene, &up, &fuel, fuelG);
    buildFreeFuel(scene, hub, &up, &fuel);
}

} // namespace zumbrel
