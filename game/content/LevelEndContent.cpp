// The screens of a level's end: the retry, booster-retry and revive panels, the level-complete
// panels (plain, skin-progress, rank, spin and golden path), the level-end booster offers, the
// boss area's gift pack, the castle's reward panels and the coin bursts.

#include "game/content/LevelEndContent.h"

#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/UiKit.h"
#include "game/content/WheelContent.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/GiftManager.h"
#include "game/rewards/RewardButtonManager.h"
#include "game/gameplay/GoldEffecter.h"
#include "game/menu/ContinueEnabled.h"
#include "game/menu/PanelBehaviours.h"
#include "game/meta/GoldenPathPanelController.h"
#include "game/rewards/MultiplierManager.h"
#include "game/menu/LevelEndPanels.h"

namespace zumbrel {

namespace {

using namespace UiKit;

// Anchors are fractions of the parent's rectangle with y growing upwards, so a child on kBottom
// needs a positive y to sit inside the card: the continue buttons use 140 from the bottom edge.
constexpr Vec2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f}, kCentre{0.5f, 0.5f};

// A bound button named after its handler.
GameObject* handlerButton(Scene& scene, GameObject* parent, const std::string& component, const std::string& handler,
                          const std::string& caption, Place place, ButtonStyle style = {}) {
    // The handler string does two jobs here: it becomes the object's name and it is what
    // bindButton connects. Several callers rename the object afterwards; the component and handler
    // names have been passed on by then, so rename after this call and not by changing `handler`.
    GameObject* btn = button(scene, parent, handler, caption, place, style);
    bindButton(btn, component, handler);
    return btn;
}

// The little "watch an ad" badge on a rewarded button.
void adBadge(Scene& scene, GameObject* btn) {
    // The badge is a child of the button, pinned to its top right corner, so it follows the button
    // when that is moved, resized or hidden. Add it only to buttons whose handler starts a
    // rewarded offer, as it is purely a picture and binds nothing.
    GameObject* badge = node(scene, btn, "adBadge", {.anchor = {1.0f, 1.0f}, .pos = {-20, -20}, .size = {84, 84}});
    auto* img = badge->addComponent<Image>();
    img->shape = Shape::Circle;
    img->setGradient(Palette::pink, Palette::pinkTop);
    img->outlineColor = Palette::white;
    img->outlineWidth = 5;
    label(scene, badge, {.name = "play", .text = "AD", .place = {.size = {70, 60}}, .style = {.fontSize = 34}});
}

// Base for the drawn pieces of these screens. Note the colour order, bottom before top, and the
// fixed translucent white outline. Settings that belong to one shape, such as star points or the
// corner radius, are not parameters: callers fetch the Image from the returned object and set them
// there.
GameObject* image(Scene& scene, GameObject* parent, const std::string& name, Shape shape, Place place, Color bottom,
                  Color top) {
    GameObject* obj = node(scene, parent, name, place);
    auto* img = obj->addComponent<Image>();
    img->shape = shape;
    img->setGradient(bottom, top);
    img->outlineColor = Color(255, 255, 255, 200);
    img->outlineWidth = 5;
    return obj;
}

// Differs from UiKit's coinIcon by taking a name and an anchor, and both are visible here through
// the using directive, so the argument list picks between them. The mark scales with the diameter:
// for d = 80 its box is 56 wide and the font size is 40.
GameObject* coinIcon(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, float d) {
    GameObject* c = image(scene, parent, name, Shape::Circle, {.anchor = anchor, .pos = pos, .size = {d, d}},
                          Palette::orange, Palette::gold);
    label(scene, c, {.name = "mark", .text = "$", .place = {.size = {d * 0.7f, d * 0.7f}},
                     .style = {.fontSize = d * 0.5f, .color = Color::hex(0xb35a00)}});
    return c;
}

// A booster's picture: its own colours and shape, with its initial.
GameObject* boosterIcon(Scene& scene, GameObject* parent, const std::string& name, const std::string& kind, Vec2 anchor,
                        Vec2 pos, float d) {
    // One row of the picture table: the key matched against `kind`, the outer shape, the bottom
    // and top colours of its gradient, and the letters written on it.
    struct Look {
        const char* kind;
        Shape shape;
        Color a, b;
        const char* mark;
    };
    // "twinspear" and "twspear" are two keys for the same look, because the level-end offers and
    // the gift pack ask for the first and the booster retry asks for the second. Keep both rows
    // alike.
    static const Look kLooks[] = {
        {"musta", Shape::Star, Color::hex(0xff7a1e), Color::hex(0xffd23f), "M"},
        {"spear", Shape::Triangle, Color::hex(0x2d8cff), Color::hex(0x9be3ff), "S"},
        {"twinspear", Shape::Triangle, Color::hex(0x7b3dff), Color::hex(0xc4a6ff), "2S"},
        {"twspear", Shape::Triangle, Color::hex(0x7b3dff), Color::hex(0xc4a6ff), "2S"},
        {"twinknive", Shape::Star, Color::hex(0xd8375a), Color::hex(0xff9ab0), "K"},
        {"protector", Shape::RoundedRectangle, Color::hex(0x1fae6b), Color::hex(0x8cf55a), "P"},
        {"protector2", Shape::RoundedRectangle, Color::hex(0x0f8a9e), Color::hex(0x7bf0ff), "P2"},
        {"shield", Shape::Circle, Color::hex(0x5060ff), Color::hex(0xa8c0ff), "+"},
    };
    // The first row is the fallback: a kind that matches no row is drawn as "musta" instead of
    // failing, so a mistyped key shows up as the wrong picture and not as an error.
    const Look* look = &kLooks[0];
    for (const Look& l : kLooks)
        if (kind == l.kind) look = &l;
    GameObject* icon =
        image(scene, parent, name, look->shape, {.anchor = anchor, .pos = pos, .size = {d, d}}, look->a, look->b);
    if (auto* img = icon->getComponent<Image>()) {
        // Set for every kind, whatever its shape, so the table needs no extra columns. The radius
        // follows the size: at d = 260 it is 57.2, at d = 200 it is 44.
        img->cornerRadius = d * 0.22f;
        img->starPoints = 6;
    }
    const std::string k = kind;
    // The two protectors get a drawn drone instead of letters. All its parts are children of the
    // icon and measured in fractions of d, so the same code serves the 200 unit retry pictures and
    // the 260 unit offers.
    if (k == "protector" || k == "protector2") {
        // A drone as it flies under the ball: wings across, guns pointing up (the second one has
        // two), a round body and the rotor on it.
        const Color metal = Palette::ink, steel = Color::hex(0x6b7396);
        image(scene, icon, "wings", Shape::RoundedRectangle, {.pos = {0, -d * 0.04f}, .size = {d * 0.8f, d * 0.17f}},
              Color::hex(0x8d98c4), Color::hex(0xf2f5ff));
        const int barrels = k == "protector2" ? 2 : 1;
        for (int i = 0; i < barrels; ++i) {
            // A single gun sits in the middle, a pair is spread evenly around it: with d = 260
            // "protector2" gets gun1 at x = -26 and gun2 at x = 26.
            const float x = barrels == 1 ? 0.0f : (i == 0 ? -d * 0.1f : d * 0.1f);
            image(scene, icon, "gun" + std::to_string(i + 1), Shape::RoundedRectangle,
                  {.pos = {x, d * 0.2f}, .size = {d * 0.09f, d * 0.3f}}, metal, steel);
        }
        image(scene, icon, "body", Shape::Circle, {.pos = {0, -d * 0.04f}, .size = {d * 0.4f, d * 0.4f}}, look->a,
              look->b);
        image(scene, icon, "rotor", Shape::Star, {.pos = {0, -d * 0.04f}, .size = {d * 0.24f, d * 0.24f}},
              Color::white(), Color::hex(0xc9cde8));
        // Leaves before the label below, so a drone carries no initial over its body.
        return icon;
    }
    label(scene, icon, {.name = "mark", .text = look->mark,
                        .place = {.pos = {0, -d * 0.04f}, .size = {d * 0.6f, d * 0.5f}},
                        .style = {.fontSize = d * 0.34f}});
    return icon;
}

// Declared ahead because goldenPanel builds a burst of its own, while the definition stands near
// the end of this namespace.
GameObject* burst(Scene& scene, GameObject* layer, const std::string& name, bool second);

// Makes a template with nothing but a centred RectTransform of the given size. Unlike the panels
// it is created through the scene and gets no parent; the caller adds the picture and stores the
// result where the spawning code can reach it.
GameObject* uiTemplate(Scene& scene, const std::string& name, Vec2 size) {
    GameObject* t = scene.createTemplate(name);
    auto* rt = t->addComponent<RectTransform>();
    rt->place(kCentre, {0, 0}, size);
    return t;
}

// A card panel on a dim backdrop, like every other dialog; the content node is the card's
// first child (the booster offer relies on that order).
struct Card {
    // The backdrop, and so the root of the whole dialog. This is the object the builders return
    // and register, and the one to switch on and off: hiding just the card would leave the screen
    // dimmed.
    GameObject* panel;
    GameObject* card;
    GameObject* content;
};

// Builds the frame shared by every dialog here and leaves it hidden. Callers add their own widgets
// to `content` and their behaviours to `panel` after that, while the dialog is still inactive. The
// ribbon scales with the card: a 940 wide card gets a 770.8 wide ribbon and a 733.2 wide title
// box.
Card endCard(Scene& scene, GameObject* layer, const std::string& name, const std::string& title, Vec2 size,
             Color ribbonA = Palette::orange, Color ribbonB = Palette::orangeTop) {
    GameObject* backdrop = dimBackdrop(scene, layer, name);
    GameObject* c = panel(scene, backdrop, "card", {.size = size});
    c->addComponent<OpenAnim>()->speed = 0.15f;
    // Has to be created before the ribbon, since it must stay the card's first child. Anything new
    // on the card itself belongs below this line.
    GameObject* content = fill(scene, c, "content");
    GameObject* ribbon =
        panel(scene, c, "ribbon", {.anchor = kTop, .size = {size.x * 0.82f, 160}}, ribbonA, ribbonB, 44);
    label(scene, ribbon, {.name = "title", .text = title, .place = {.pos = {0, 4}, .size = {size.x * 0.78f, 130}},
                          .style = {.fontSize = 80}});
    // Dialogs start hidden, and components added to the backdrop later in the build do not wake
    // until it is first shown. Wiring that must exist by then has to be done by the builder, as
    // goldenPanel does.
    backdrop->setActive(false);
    return {backdrop, c, content};
}

// The continue button of a won level's panel: it comes two seconds after the panel, then pays
// the level's gold with the coin burst and goes on.
void payingContinue(Scene& scene, const Card& c) {
    GameObject* cont = button(scene, c.content, "continueButton", "CONTINUE",
                              {.anchor = kBottom, .pos = {0, 140}, .size = {520, 150}}, {.fontSize = 70});
    Ref<GameObject> contRef(cont);
    // The listener passes the button itself to the gift manager. The hub is looked up at the
    // moment of the click, not when the panel is built, so the gift manager need not be set yet at
    // build time.
    cont->getComponent<Button>()->addListener([contRef] {
        theHub().giftManager->showGiftWithGoldDelay(contRef.get());
    });
    // Sits on the backdrop, the object that is activated, so that showing the panel is what starts
    // the wait for the button.
    c.panel->addComponent<LevelEndEnabled>()->continueButton = cont;
}

// Shared by the three retry dialogs. It takes the bottom left corner of the card, which is why
// their own bottom buttons are shifted 90 to the right of the centre; a new button placed there
// needs the same shift.
GameObject* menuButton(Scene& scene, GameObject* parent) {
    return handlerButton(scene, parent, "GameButtonManager", "backToMenu", "MENU",
                         {.anchor = {0.0f, 0.0f}, .pos = {150, 80}, .size = {230, 110}},
                         {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 50});
}

// The plain retry: a small spin for consolation gold, again at once, or again with a shield for an ad.
GameObject* buildPlainRetry(Scene& scene, GameObject* layer) {
    Card plain = endCard(scene, layer, "retryPanel", "LEVEL FAILED", {940, 1450}, Palette::pink, Palette::pinkTop);
    coinIcon(scene, plain.content, "coin", kCentre, {-70, 500}, 80);
    // The amount is fixed text, unlike the gold on the level-complete panels, which is read from
    // the UpgradeManager. A change to the consolation gold must be made by hand here and in the
    // booster retry's label.
    label(scene, plain.content, {.name = "consolation", .text = "+10", .place = {.pos = {60, 500}, .size = {200, 90}},
                                 .style = {.fontSize = 66, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    buildWheel(scene, plain.content, WheelKind::Retry, {0, 212}, 400, -100);
    GameObject* shieldRetry = handlerButton(scene, plain.content, "GameButtonManager", "showShieldRetry",
                                            "RETRY WITH SHIELD", {.pos = {0, -270}, .size = {700, 140}},
                                            {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 56});
    adBadge(scene, shieldRetry);
    GameObject* retry = handlerButton(scene, plain.content, "GameButtonManager", "retryWithNoAds", "RETRY",
                                      {.anchor = kBottom, .pos = {90, 200}, .size = {520, 170}}, {.fontSize = 80});
    // Replaces the name that handlerButton took from the handler; the click still goes to
    // retryWithNoAds. The dialogs here give a way onward this common name, so keep it when
    // changing the caption or the handler.
    retry->setName("continueButton");
    menuButton(scene, plain.content);
    return plain.panel;
}

// The booster retry: two rewarded offers drawn each time, or a plain retry.
GameObject* buildBoosterRetry(Scene& scene, GameObject* layer, RewardButtonManager& rewards) {
    Card boost = endCard(scene, layer, "retryPanel2", "LEVEL FAILED", {940, 1350}, Palette::pink, Palette::pinkTop);
    label(scene, boost.content, {.name = "message", .text = "TRY AGAIN WITH A BOOSTER",
                                 .place = {.pos = {0, 420}, .size = {820, 90}}, .style = {.fontSize = 56}});
    coinIcon(scene, boost.content, "coin", kCentre, {-90, 320}, 80);
    label(scene, boost.content, {.name = "consolation", .text = "+10", .place = {.pos = {50, 320}, .size = {200, 90}},
                                 .style = {.fontSize = 66, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    // Builds the left slot for i = 1 and the right one for i = 2. Their centres are 430 apart and
    // each is 380 wide, which leaves a gap of 50 between them. The slot and its button are handed
    // to the RewardButtonManager at the end of the pass.
    for (int i = 1; i <= 2; ++i) {
        const float x = i == 1 ? -215.0f : 215.0f;
        const std::string n = std::to_string(i);
        GameObject* slot = panel(scene, boost.content, "area" + n, {.pos = {x, 60}, .size = {380, 380}}, Palette::ink,
                                 Palette::panelBottom, 40);
        // The box is 200 by 200, the same size as the retryPicture templates made below, so change
        // the two together. It is also created before "thearea", which keeps it first among the
        // slot's own nodes added here.
        node(scene, slot, "item", {.pos = {0, 40}, .size = {200, 200}});
        fill(scene, slot, "thearea");
        // A plain button with no handler bound: what it does depends on the booster drawn for its
        // slot, so it is passed to the manager through area1Button or area2Button instead.
        GameObject* btn =
            button(scene, boost.content, "area" + n + "Button", "RETRY", {.pos = {x, -190}, .size = {360, 140}},
                   {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 60});
        adBadge(scene, btn);
        (i == 1 ? rewards.area1 : rewards.area2) = slot;
        (i == 1 ? rewards.area1Button : rewards.area2Button) = btn;
    }
    GameObject* noThanks =
        handlerButton(scene, boost.content, "GameButtonManager", "retryWithNoAds", "NO THANKS, RETRY",
                      {.anchor = kBottom, .pos = {90, 200}, .size = {560, 160}}, {.fontSize = 56});
    noThanks->setName("continueButton");
    menuButton(scene, boost.content);
    // This list and `slots` below run in parallel and are joined by index: entry 4, "musta", goes
    // to rewards.mallet. Adding or moving a booster means editing both lists in the same place and
    // the count of 7 in the loop.
    const char* kinds[] = {"shield", "spear", "twspear", "twinknive", "musta", "protector", "protector2"};
    Ref<GameObject>* slots[] = {&rewards.shield, &rewards.spear,     &rewards.twspear,   &rewards.twinknive,
                                &rewards.mallet,  &rewards.protector, &rewards.protector2};
    for (int i = 0; i < 7; ++i) {
        // Seven templates are made once, named for example "retryPicture_shield", each with its
        // icon and the booster's title under it. They are not placed in the dialog here, as the
        // two on offer change from one showing to the next.
        GameObject* t = uiTemplate(scene, std::string("retryPicture_") + kinds[i], {200, 200});
        boosterIcon(scene, t, "icon", kinds[i], kCentre, {0, 0}, 200);
        label(scene, t, {.name = "name", .text = boosterText(kinds[i]).title,
                         .place = {.pos = {0, -135}, .size = {340, 60}}, .style = {.fontSize = 44}});
        *slots[i] = t;
    }
    return boost.panel;
}

// The revive: ten seconds to continue the same level for an ad.
void buildRevive(Scene& scene, GameObject* layer, LevelGenerator& gen) {
    Card revive = endCard(scene, layer, "retryPanel3", "REVIVE?", {920, 1250}, Palette::blue, Palette::blueTop);
    label(scene, revive.content, {.name = "message", .text = "CONTINUE WHERE YOU FELL",
                                  .place = {.pos = {0, 380}, .size = {800, 90}}, .style = {.fontSize = 54}});
    GameObject* ring = image(scene, revive.content, "ring", Shape::Circle, {.pos = {0, 150}, .size = {280, 280}},
                             Palette::panelBottom, Palette::blue);
    // The text is a starting value; the label is handed to ContinueEnabled below, along with the
    // button's holder.
    GameObject* countdown =
        label(scene, ring, {.name = "countdown", .text = "9", .place = {.size = {240, 220}},
                            .style = {.fontSize = 170, .color = Palette::gold}});
    // The button is wrapped in a holder, and it is the holder that ContinueEnabled receives as its
    // reviveButton. Button and badge can thus be hidden or animated as one without touching the
    // button's own transform.
    GameObject* holder = node(scene, revive.content, "reviveHolder", {.pos = {0, -120}, .size = {640, 170}});
    GameObject* reviveBtn = handlerButton(scene, holder, "GameButtonManager", "reviveAds", "REVIVE",
                                          {.size = {600, 170}}, {.fontSize = 80});
    adBadge(scene, reviveBtn);
    GameObject* skip = handlerButton(scene, revive.content, "GameButtonManager", "retryWithNoAds", "NO THANKS",
                                     {.anchor = kBottom, .pos = {90, 190}, .size = {480, 140}},
                                     {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 56});
    skip->setName("continueButton");
    menuButton(scene, revive.content);
    auto* cont = revive.panel->addComponent<ContinueEnabled>();
    cont->countdown = countdown;
    cont->reviveButton = holder;
    gen.retryPanel3 = revive.panel;
}

// Builds the three failure dialogs and registers them, each with a different owner: the plain one
// with both the level generator and the hub, the booster one with the hub, and the revive one with
// the generator, inside buildRevive. A replaced plain panel must be set in both places.
void buildRetryPanels(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    auto& gen = ContentKit::manager<LevelGenerator>(hub.gameObject());
    GameObject* plain = buildPlainRetry(scene, layer);
    GameObject* boost = buildBoosterRetry(scene, layer, ContentKit::manager<RewardButtonManager>(hub.gameObject()));
    buildRevive(scene, layer, gen);
    gen.retryPanel = plain;
    hub.retryPanel = plain;
    hub.retryPanel2 = boost;
}

// A level-complete panel: the gold of the level, the time bonus and the multiplier offer; its
// continue button comes two seconds later and pays the gold with a coin burst.
GameObject* levelCompletePanel(Scene& scene, GlobalVariables& hub, GameObject* layer, const std::string& name,
                               const std::string& title, bool withBonus, const std::string& extra) {
    // The name is more than a label here: it is compared further down to decide which panel's
    // texts are registered with the hub and the ScoreManager. Renaming a panel at the call means
    // changing those comparisons as well, or the registration silently stops.
    Card c = endCard(scene, layer, name, title, {940, 1300}, Palette::green, Palette::greenTop);
    GameObject* stars = node(scene, c.content, "stars", {.pos = {0, 420}, .size = {600, 170}});
    for (int i = 0; i < 3; ++i) {
        // Lays the stars out around the middle one: x is -190, 0 and 190. The middle star is
        // larger, 170 against 130, and sits 30 higher.
        const float x = (i - 1) * 190.0f;
        const float s = i == 1 ? 170.0f : 130.0f;
        GameObject* star = image(scene, stars, "star" + std::to_string(i + 1), Shape::Star,
                                 {.pos = {x, i == 1 ? 20.0f : -10.0f}, .size = {s, s}}, Palette::orange, Palette::gold);
        if (auto* img = star->getComponent<Image>()) img->starPoints = 5;
    }
    GameObject* earned = panel(scene, c.content, "earnedPanel", {.pos = {0, 220}, .size = {560, 140}}, Palette::ink,
                               Palette::panelBottom, 60);
    coinIcon(scene, earned, "coin", {0.0f, 0.5f}, {80, 0}, 100);
    GameObject* earnedVal =
        label(scene, earned, {.name = "earnedVal",
                              .text = "+" + std::to_string(ContentKit::manager<UpgradeManager>(hub.gameObject()).getLevelEndEarn()),
                              .place = {.pos = {50, 0}, .size = {360, 110}},
                              .style = {.fontSize = 84, .color = Palette::gold}});
    // The hub writes the level's earning into the panel that shows by default.
    if (name == "levelCompPanel3Endplus") hub.earnText = earnedVal;
    if (withBonus) {
        label(scene, c.content, {.name = "bonusCaption", .text = "TIME BONUS",
                                 .place = {.pos = {0, 90}, .size = {600, 70}}, .style = {.fontSize = 48}});
        GameObject* bonus = label(scene, c.content, {.name = "bonusTextEndLevel", .text = "0",
                                                     .place = {.pos = {0, 20}, .size = {400, 90}},
                                                     .style = {.fontSize = 76, .color = Palette::gold}});
        // Of the panels built with this function, this one alone has its bonus label registered,
        // as the ScoreManager holds a single target for the text.
        if (name == "levelCompPanel3End") ContentKit::manager<ScoreManager>(hub.gameObject()).bonusTextEndLevel = bonus;
    }
    // The extra line takes the same spot as the bonus caption, y = 90, so a panel should ask for
    // one or the other. The calls below do so: the bonus with an empty extra, or an extra text
    // without the bonus.
    if (!extra.empty())
        label(scene, c.content, {.name = "extra", .text = extra, .place = {.pos = {0, 90}, .size = {760, 70}},
                                 .style = {.fontSize = 46, .color = Palette::gold}});
    MultiplierManager* bar = buildMultiplierBar(scene, c.content, {0, -110}, -270);
    auto& buttons = ContentKit::manager<LevelEndPanels>(hub.gameObject());
    // The first panel built fills the cursor and later ones leave it alone, so unless it was set
    // before, it is the bar of levelCompPanel3End. The order of the calls in buildLevelEndContent
    // therefore matters.
    if (!buttons.cursor) buttons.cursor = bar->gameObject();
    payingContinue(scene, c);
    return c.panel;
}

// The two spin dialogs differ in their name and wheel kind alone; the kind is passed on to
// buildWheel, and the way on is the same paying continue button as on the level-complete panels.
GameObject* spinPanel(Scene& scene, GameObject* layer, const std::string& name, WheelKind kind) {
    Card c = endCard(scene, layer, name, "LUCKY SPIN", {940, 1300}, Palette::orange, Palette::orangeTop);
    buildWheel(scene, c.content, kind, {0, 160}, 560, -250);
    payingContinue(scene, c);
    return c.panel;
}

// Does not use payingContinue: the continue click goes to the panel's own
// GoldenPathPanelController instead of the gift manager. It still adds LevelEndEnabled, so the
// button appears the same way as on the other panels.
GameObject* goldenPanel(Scene& scene, GameObject* layer) {
    Card c = endCard(scene, layer, "levelCompPanel3EndGolden", "GOLDEN PATH", {940, 1200}, Palette::orange,
                     Palette::gold);
    label(scene, c.content, {.name = "message", .text = "WHAT A HAUL!", .place = {.pos = {0, 360}, .size = {760, 100}},
                             .style = {.fontSize = 80, .color = Palette::gold}});
    coinIcon(scene, c.content, "coin", kCentre, {-120, 180}, 170);
    GameObject* earned = label(scene, c.content, {.name = "earnedText", .text = "+0",
                                                  .place = {.pos = {110, 180}, .size = {320, 130}},
                                                  .style = {.fontSize = 100, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    // The caption is left empty because it is made of three parts added below, side by side: the
    // word at x = -160, a coin at 50 and the amount at 180. A caption here would be written across
    // them.
    GameObject* claim =
        button(scene, c.content, "showRewardedDoubleGoldenPath", "", {.pos = {0, -60}, .size = {640, 170}},
               {.bottom = Palette::orange, .top = Palette::orangeTop});
    bindButton(claim, "GameButtonManager", "showRewardedDoubleGoldenPath");
    label(scene, claim, {.name = "claimCaption", .text = "CLAIM", .place = {.pos = {-160, 4}, .size = {240, 110}},
                         .style = {.fontSize = 64}});
    UiKit::coinIcon(scene, claim, {50, 4}, 80);
    GameObject* x4 = label(scene, claim, {.name = "x2Text", .text = "0", .place = {.pos = {180, 4}, .size = {220, 110}},
                                          .style = {.fontSize = 64, .color = Palette::gold}});
    adBadge(scene, claim);
    GameObject* cont = button(scene, c.content, "continueButton", "CONTINUE",
                              {.anchor = kBottom, .pos = {0, 140}, .size = {520, 150}}, {.fontSize = 70});
    c.panel->addComponent<LevelEndEnabled>()->continueButton = cont;
    auto* ctl = c.panel->addComponent<GoldenPathPanelController>();
    // The panel wakes only when first shown, so its button is wired to it here.
    Ref<GoldenPathPanelController> ctlRef(ctl);
    Ref<GameObject> contRef(cont);
    cont->getComponent<Button>()->addListener([ctlRef, contRef] { ctlRef->continueButton(contRef.get()); });
    // The controller gets its labels and its burst here, by reference and not by name. The burst
    // is a child of this card's content, so it goes away with the panel, while the bursts built at
    // the end of this namespace hang on the layer.
    ctl->x2Text = x4;
    ctl->earnedText = earned;
    ctl->goldArea = burst(scene, c.content, "goldArea", false);
    return c.panel;
}

// The level-end booster offer: the content's first child holds the four pictures.
GameObject* boosterOffer(Scene& scene, GameObject* layer, const std::string& name, const std::string& title) {
    Card c = endCard(scene, layer, name, title, {920, 1200}, Palette::pink, Palette::pinkTop);
    // Must be the first thing added to the content. A label or button created above this line
    // would take its place as first child, and the code that picks a picture would look in the
    // wrong node.
    GameObject* icons = node(scene, c.content, "icons", {.pos = {0, 230}, .size = {280, 280}});
    // Each picture carries its booster's name, so the one on offer is named with it.
    for (const char* kind : {"musta", "twinspear", "protector", "protector2"}) {
        GameObject* icon = boosterIcon(scene, icons, kind, kind, kCentre, {0, 0}, 260);
        label(scene, icon, {.name = "title", .text = boosterText(kind).title,
                            .place = {.pos = {0, -165}, .size = {700, 60}},
                            .style = {.fontSize = 50, .color = Palette::gold}});
        // The four pictures lie on top of each other and start hidden, so the offer is blank until
        // one of them is switched on.
        icon->setActive(false);
    }
    label(scene, c.content, {.name = "message", .text = "TAKE IT INTO THE NEXT LEVELS",
                             .place = {.pos = {0, -10}, .size = {800, 70}}, .style = {.fontSize = 44}});
    GameObject* claim = handlerButton(scene, c.content, "GlobalVariables", "claimLevelEndBooster", "CLAIM",
                                      {.pos = {0, -180}, .size = {560, 170}},
                                      {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 80});
    claim->setName("claim");
    adBadge(scene, claim);
    // The free claim has exactly the place and size of the rewarded one and starts hidden. They
    // are alternatives: whoever shows this one has to hide "claim", or the two buttons overlap.
    GameObject* free = handlerButton(scene, c.content, "GlobalVariables", "claimLevelEndBoosterFree", "CLAIM FREE",
                                     {.pos = {0, -180}, .size = {560, 170}}, {.fontSize = 74});
    free->setName("claim2");
    free->setActive(false);
    GameObject* no = handlerButton(scene, c.content, "GlobalVariables", "noThanksLevelEndBooster", "NO THANKS",
                                   {.anchor = kBottom, .pos = {0, 130}, .size = {440, 120}},
                                   {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 54});
    no->setName("continueButton");
    return c.panel;
}

// Builds the closed box, the five possible prizes and the three buttons, then hands them to the
// hub, which has no other link to them. The start state is box, open and lose buttons visible,
// prizes and continue button hidden.
void buildGiftPack(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    Card c = endCard(scene, layer, "giftPackPanel", "GIFT PACK", {920, 1250}, Palette::orange, Palette::orangeTop);
    // The pieces of the box share one parent, so the hub can animate or hide the whole gift
    // through giftPackImage. The prizes node below has the same position, which makes a prize
    // appear where the box was.
    GameObject* gift = node(scene, c.content, "giftPackImage", {.pos = {0, 170}, .size = {360, 360}});
    image(scene, gift, "box", Shape::RoundedRectangle, {.pos = {0, -40}, .size = {320, 240}}, Palette::pink,
          Palette::pinkTop);
    image(scene, gift, "lid", Shape::RoundedRectangle, {.pos = {0, 100}, .size = {360, 90}}, Color::hex(0xd8375a),
          Palette::pink);
    image(scene, gift, "ribbonV", Shape::Rectangle, {.pos = {0, -10}, .size = {60, 320}}, Palette::orange,
          Palette::gold);
    GameObject* prizes = node(scene, c.content, "prizes", {.pos = {0, 170}, .size = {320, 320}});
    hub.giftPackGold = coinIcon(scene, prizes, "giftPackGold", kCentre, {0, 0}, 260);
    // Fixed text, so it has to be kept equal to the gold that the pack pays.
    label(scene, hub.giftPackGold.get(), {.name = "amount", .text = "+250",
                                          .place = {.pos = {0, -190}, .size = {300, 90}},
                                          .style = {.fontSize = 76, .color = Palette::gold}});
    // A booster prize carries its name, as the gold carries its amount.
    auto boosterPrize = [&](const std::string& name, const std::string& kind) {
        GameObject* icon = boosterIcon(scene, prizes, name, kind, kCentre, {0, 0}, 260);
        label(scene, icon, {.name = "title", .text = boosterText(kind).title,
                            .place = {.pos = {0, -190}, .size = {700, 90}},
                            .style = {.fontSize = 76, .color = Palette::gold}});
        return icon;
    };
    hub.giftPackMallet = boosterPrize("giftPackMusta", "musta");
    hub.giftPacktwinspear = boosterPrize("giftPacktwinspear", "twinspear");
    hub.giftPackProtector = boosterPrize("giftPackProtector", "protector");
    hub.giftPackProtector2 = boosterPrize("giftPackProtector2", "protector2");
    for (auto* p : {&hub.giftPackGold, &hub.giftPackMallet, &hub.giftPacktwinspear, &hub.giftPackProtector,
                    &hub.giftPackProtector2})
        if (GameObject* o = p->get()) o->setActive(false);
    GameObject* open = handlerButton(scene, c.content, "GlobalVariables", "claimLevelEndGiftPack", "OPEN",
                                     {.pos = {0, -160}, .size = {560, 170}},
                                     {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 84});
    adBadge(scene, open);
    // Both ways on go through the boss area's reward panel, which hides the pack first.
    GameObject* lose = handlerButton(scene, c.content, "BuildingManager", "loseGiftButton", "LOSE IT",
                                     {.anchor = kBottom, .pos = {0, 130}, .size = {420, 120}},
                                     {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 54});
    lose->setName("giftPackloseitButton");
    // Takes almost the same spot as the lose button and starts hidden, so showing it goes together
    // with hiding "giftPackloseitButton".
    GameObject* cont = handlerButton(scene, c.content, "BuildingManager", "claim", "CONTINUE",
                                     {.anchor = kBottom, .pos = {0, 140}, .size = {520, 150}}, {.fontSize = 70});
    cont->setName("continueButton");
    cont->setActive(false);
    hub.giftPackPanel = c.panel;
    hub.giftPackImage = gift;
    hub.giftPackOpenButton = open;
    hub.giftPackloseitButton = lose;
    hub.giftPackContinueButton = cont;
}

// Builds the two castle dialogs and gives both to the BuildingManager. The first one's buttons use
// the handlers `claim` and `loseGiftButton`, which the gift pack's CONTINUE and LOSE IT also call,
// so a change to either handler touches both dialogs.
void buildCastleRewards(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    BuildingManager* building = &ContentKit::manager<BuildingManager>(hub.gameObject());
    Card reward = endCard(scene, layer, "rewardPanel", "CASTLE TAKEN!", {920, 1150});
    // The flag is a triangle given a quarter turn: its 260 by 220 box then covers 220 across and
    // 260 up.
    image(scene, reward.content, "flag", Shape::Triangle, {.pos = {0, 220}, .size = {260, 220}}, Palette::pink,
          Palette::pinkTop)
        ->setLocalRotation(-90);
    label(scene, reward.content, {.name = "message", .text = "ONE MORE FLAG FOR YOUR COLLECTION",
                                  .place = {.pos = {0, 20}, .size = {800, 80}}, .style = {.fontSize = 48}});
    GameObject* claim = handlerButton(scene, reward.content, "BuildingManager", "claim", "CLAIM",
                                      {.anchor = kBottom, .pos = {0, 300}, .size = {520, 160}}, {.fontSize = 76});
    claim->setName("continueButton");
    handlerButton(scene, reward.content, "BuildingManager", "loseGiftButton", "SKIP",
                  {.anchor = kBottom, .pos = {0, 130}, .size = {360, 110}},
                  {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 50});

    Card booster = endCard(scene, layer, "rewardPanel2", "CASTLE BOOSTER", {920, 1150}, Palette::pink,
                           Palette::pinkTop);
    boosterIcon(scene, booster.content, "musta", "musta", kCentre, {0, 200}, 280);
    // The title comes from boosterText, but the number of levels is written out here and in the
    // two button captions below. Change them together with the lengths the BuildingManager grants.
    label(scene, booster.content, {.name = "message", .text = std::string(boosterText("musta").title) + " FOR 3 LEVELS",
                                   .place = {.size = {800, 80}}, .style = {.fontSize = 52}});
    GameObject* ad = handlerButton(scene, booster.content, "BuildingManager", "claimCastleBoosterAdsToWatch",
                                   "CLAIM x3", {.anchor = kBottom, .pos = {0, 300}, .size = {520, 160}},
                                   {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 72});
    adBadge(scene, ad);
    GameObject* free =
        handlerButton(scene, booster.content, "BuildingManager", "claimCastleBoosterFree", "TAKE 1 LEVEL",
                      {.anchor = kBottom, .pos = {0, 130}, .size = {460, 120}}, {.fontSize = 52});
    free->setName("continueButton");
    building->rewardPanel = reward.panel;
    building->rewardPanel2 = booster.panel;
}

// A coin burst: the first child is the centre, the others where the coins land.
GameObject* burst(Scene& scene, GameObject* layer, const std::string& name, bool second) {
    GameObject* effect = fill(scene, layer, name);
    // Has to be created before the markers, since the burst is read by child order: index 0 is the
    // centre, 1 to 10 are the landing points.
    node(scene, effect, "centre", {.pos = {0, 200}, .size = {20, 20}});
    for (int i = 0; i < 10; ++i) {
        // Ten markers in steps of 36 degrees close a full circle, turned into radians for cos and
        // sin. The radius alternates so the coins land in a loose ring: marker1 is at (260, 200),
        // marker2 at about (145.6, 305.8), both around the centre at (0, 200).
        const float a = i * 36.0f * 3.14159265f / 180.0f;
        const float r = i % 2 == 0 ? 260.0f : 180.0f;
        node(scene, effect, "marker" + std::to_string(i + 1),
             {.pos = {std::cos(a) * r, 200 + std::sin(a) * r}, .size = {20, 20}});
    }
    // The two kinds share the same nodes and differ in the component that plays them. A caller
    // that needs to set the component up, as for flyArea, has to ask for the matching type.
    if (second) {
        effect->addComponent<GoldEffector2>();
    } else {
        effect->addComponent<GoldEffecter>();
    }
    effect->setActive(false);
    return effect;
}

} // namespace

// Runs once the hub object and the UI layer exist. It builds every dialog hidden and stores it in
// the manager that shows it, so nothing here appears by itself. The hub's goldButton has to be set
// before the call, because the last burst reads it.
void buildLevelEndContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    LevelGenerator* gen = &ContentKit::manager<LevelGenerator>(hub.gameObject());
    buildRetryPanels(scene, hub, layer);

    gen->levelCompPanel3End = levelCompletePanel(scene, hub, layer, "levelCompPanel3End", "LEVEL COMPLETE", true, "");
    gen->levelCompPanel3Endplus = levelCompletePanel(scene, hub, layer, "levelCompPanel3Endplus", "LEVEL COMPLETE",
                                                     false, "NEW SKINS COMING UP!");
    gen->levelCompPanel4 = levelCompletePanel(scene, hub, layer, "levelCompPanel4", "LEVEL COMPLETE", false,
                                              "CLIMBING THE WORLD RANK");
    // The object is called "levelCompPanelCark" while the field is levelCompPanelWheel, and the
    // next one differs likewise. Search for both spellings when tracing these panels.
    gen->levelCompPanelWheel = spinPanel(scene, layer, "levelCompPanelCark", WheelKind::LevelEnd);
    gen->levelCompPanel2Wheel = spinPanel(scene, layer, "levelCompPanel2Cark", WheelKind::LevelEndBooster);
    gen->levelCompPanel3EndGolden = goldenPanel(scene, layer);
    // Has no menu button, so its single button can stay centred. It calls the same retryWithNoAds
    // as the retry dialogs.
    Card restart = endCard(scene, layer, "restartPanel", "RESTART", {900, 800});
    GameObject* again = handlerButton(scene, restart.content, "GameButtonManager", "retryWithNoAds", "PLAY AGAIN",
                                      {.anchor = kBottom, .pos = {0, 150}, .size = {560, 160}}, {.fontSize = 70});
    again->setName("continueButton");
    gen->restartPanel = restart.panel;

    // Both offers come from the same builder and have the same pictures, buttons and handlers; the
    // name and title are what tells them apart.
    hub.levelEndBooster = boosterOffer(scene, layer, "levelEndBooster", "BOOSTER GIFT");
    hub.levelEndBooster2 = boosterOffer(scene, layer, "levelEndBooster2", "FREE BOOSTER");
    buildGiftPack(scene, hub, layer);
    buildCastleRewards(scene, hub, layer);

    // Coins for the bursts; the point template flies stars instead.
    GameObject* coin = uiTemplate(scene, "coinUi", {70, 70});
    auto* ci = coin->addComponent<Image>();
    ci->shape = Shape::Circle;
    ci->setGradient(Palette::orange, Palette::gold);
    ci->outlineColor = Color::hex(0xb35a00);
    ci->outlineWidth = 5;
    hub.coinTemplate = coin;
    GameObject* point = uiTemplate(scene, "pointUi", {70, 70});
    auto* pi = point->addComponent<Image>();
    pi->shape = Shape::Star;
    pi->setGradient(Palette::gold, Palette::white);
    hub.pointEffect = point;

    // Three separate bursts are made, so the hub's and the two of LevelEndPanels do not share
    // markers or an active state. Each is returned hidden and plays when its owner activates it.
    hub.goldEffect = burst(scene, layer, "goldEffect", false);
    auto& buttons = ContentKit::manager<LevelEndPanels>(hub.gameObject());
    buttons.goldEffect = burst(scene, layer, "levelEndGoldEffect", false);
    GameObject* second = burst(scene, layer, "levelEndGoldEffect2", true);
    // The target is read at this moment. If the gold button were built after this call, the burst
    // would keep an empty target.
    if (auto* e2 = second->getComponent<GoldEffector2>()) e2->flyArea = hub.goldButton;
    buttons.goldEffect2 = second;
}

} // namespace zumbrel
