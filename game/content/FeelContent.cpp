#include "game/content/FeelContent.h"

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/GameplayContent.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/ArmorManager.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/ProtectorManager.h"
#include "game/gameplay/WowManager.h"
#include "game/level/LevelGenerator.h"
#include "game/rewards/BoosterManager.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/PlayTidiers.h"
#include "game/menu/PanelBehaviours.h"

namespace zumbrel {

namespace {

using ContentKit::child;
using ContentKit::sprite;
using namespace UiKit;

constexpr Vec2 kCentre{0.5f, 0.5f}, kTopRight{1.0f, 1.0f};
// How far below the camera's middle the drones fly: a little under the ball.
constexpr float kProtectorDepth = kCameraLead + 1.4f;

template <typename T>
T* manager(GlobalVariables& hub) {
    return hub.gameObject()->getComponent<T>();
}

// --- combos and near misses ---

void buildComboBanner(Scene& scene, GlobalVariables& hub) {
    auto* combos = manager<ComboManager>(hub);
    GameObject* gameui = hub.gameui.get();
    if (!combos || !gameui) return;
    // Right of the column, under the HUD band: in sight, clear of the ball's path up the middle.
    GameObject* banner = node(scene, gameui, "comboobj", {.anchor = kTopRight, .pos = {-190, -HudBand::height - 170}, .size = {340, 220}});
    combos->text = label(scene, banner, {.name = "comboText", .text = "DOUBLE",
                                         .place = {.pos = {0, 30}, .size = {340, 120}},
                                         .style = {.fontSize = 96, .color = Palette::gold}});
    combos->subText = label(scene, banner, {.name = "comboWord", .text = "HIT",
                                            .place = {.pos = {0, -62}, .size = {340, 70}}, .style = {.fontSize = 56}});
    banner->setLocalScale({0, 0, 0});
    combos->comboobj = banner;
}

void buildWow(Scene& scene, GlobalVariables& hub, GameObject* ball) {
    auto* wow = manager<WowManager>(hub);
    if (!wow) return;
    // The exclamation: a burst behind a word, drawn over play; its text two levels down.
    GameObject* tmpl = scene.createTemplate("wowAnim");
    tmpl->addComponent<TimeAndDestroy>()->destroyTime = 1.1f;
    GameObject* body = child(scene, tmpl, "popup", {0, 1.6f, 0});
    auto* star = sprite(body, Shape::Star, {4.4f, 2.6f}, Color::hex(0xff7a1e), Color::hex(0xffd23f));
    star->outlineColor = Color(255, 255, 255, 220);
    star->outlineWidth = 0.08f;
    GameObject* word = child(scene, body, "text", {0, 0, -0.01f});
    auto* t = word->addComponent<Text>();
    t->fontSize = 1.0f;
    t->bold = true;
    t->outlineColor = Color(30, 20, 70, 255);
    t->outlineWidth = 0.08f;
    wow->wowAnim = tmpl;

    // The near-miss zone: a ring around the ball that enemy bullets fly into before they hit or
    // pass. Its own body, so what enters it is not taken for a touch of the ball.
    GameObject* zone = child(scene, ball, "wowZone", {0, 0, 0});
    zone->setTag("wow");
    auto* rb = zone->addComponent<Rigidbody2D>();
    rb->setBodyType(BodyType2D::Kinematic);
    auto* c = zone->addComponent<CircleCollider2D>();
    c->setRadius(1.15f);
    c->setIsTrigger(true);
}

// Fallen building pieces are removed once they drop out of sight under the view.
void buildPieceCatcher(Scene& scene, GameObject* camera) {
    GameObject* catcher = child(scene, camera, "pieceCatcher", {0, -11.5f, 10});
    auto* rb = catcher->addComponent<Rigidbody2D>();
    rb->setBodyType(BodyType2D::Kinematic);
    auto* c = catcher->addComponent<BoxCollider2D>();
    c->setSize({14, 2});
    c->setIsTrigger(true);
    catcher->addComponent<ParticleDestroyer>();
}

// --- protectors ---

GameObject* allyBullet(Scene& scene) {
    GameObject* b = scene.createTemplate("allyBullet");
    b->setTag("allybullet");
    auto* s = sprite(b, Shape::Capsule, {0.16f, 0.42f}, Color::hex(0x2d8cff), Color::hex(0xe6f6ff));
    s->outlineColor = Color(255, 255, 255, 200);
    s->outlineWidth = 0.03f;
    auto* body = b->addComponent<Rigidbody2D>();
    body->setGravityScale(0);
    body->setContinuousCollision(true);
    body->setFreezeRotation(true);
    // A trigger: it passes through the ball that it starts under and hits only enemies.
    auto* c = b->addComponent<CircleCollider2D>();
    c->setRadius(0.13f);
    c->setIsTrigger(true);
    b->addComponent<BulletMover>();
    b->addComponent<AllyBullet>();
    return b;
}

// Guns and rotor on a drone, under `parts` (the drone itself, or a turned frame of it); barrels
// fan out from the parts' up.
void arm(Scene& scene, GameObject* drone, GameObject* parts, GameObject* bullet, int barrels, float interval) {
    auto* ai = drone->getComponent<ProtectorAI>();
    if (!ai) ai = drone->addComponent<ProtectorAI>();
    ai->bullet = bullet;
    ai->guns.count = barrels;
    ai->startTimeBtwShots = interval;
    ai->bulletSpeed = 12;
    ai->moveSpeed = 6;
    for (int i = 0; i < barrels; ++i) {
        const float x = barrels == 1 ? 0.0f : (i - (barrels - 1) * 0.5f) * 0.28f;
        const float lean = x * 0.35f;
        GameObject* gun = child(scene, parts, "namlu" + std::to_string(i + 1), {x, 0.1f, 0.02f});
        sprite(gun, Shape::RoundedRectangle, {0.12f, 0.4f}, Palette::ink, Color::hex(0x6b7396));
        ai->guns.barrel[i] = gun;
        ai->guns.firePoint[i] = child(scene, parts, "firePoint" + std::to_string(i + 1), {x + lean, 0.6f, 0});
    }
    GameObject* rotor = child(scene, parts, "rotor", {0, -0.05f, -0.02f});
    sprite(rotor, Shape::Star, {0.34f, 0.34f}, Color::white(), Color::hex(0xc9cde8));
    rotor->addComponent<ProtectorRotator>()->rotationsPerMinute = 240;
}

// A protector to spawn: it is laid on its side, as it comes turned up by a quarter turn.
GameObject* droneTemplate(Scene& scene, const std::string& name, Color a, Color b, GameObject* bullet, int barrels) {
    GameObject* d = scene.createTemplate(name);
    GameObject* frame = child(scene, d, "frame", {0, 0, 0});
    frame->setLocalRotation(-90);
    GameObject* wings = child(scene, frame, "wings", {0, 0, 0.05f});
    sprite(wings, Shape::Capsule, {0.9f, 0.22f}, Color::hex(0x8d98c4), Color::hex(0xf2f5ff));
    GameObject* body = child(scene, frame, "body", {0, 0, 0});
    auto* bs = sprite(body, Shape::Circle, {0.5f, 0.5f}, a, b);
    bs->outlineColor = Color::white();
    bs->outlineWidth = 0.03f;
    arm(scene, d, frame, bullet, barrels, 0.7f);
    return d;
}

void buildProtectors(Scene& scene, GlobalVariables& hub, GameObject* camera) {
    // Under the ball's usual place in the view (the camera leads the ball by 4).
    child(scene, camera, "protectorpoint", {0, -kProtectorDepth, 10});
    GameObject* bullet = allyBullet(scene);
    if (auto* boosters = manager<BoosterManager>(hub)) {
        if (GameObject* d = boosters->inGameProtector.get()) arm(scene, d, d, bullet, 1, 0.6f);
        if (GameObject* d = boosters->inGameProtector2.get()) arm(scene, d, d, bullet, 2, 0.7f);
    }
    auto* protectors = manager<ProtectorManager>(hub);
    if (!protectors) return;
    protectors->protector1 = droneTemplate(scene, "protector1", Palette::blue, Palette::blueTop, bullet, 1);
    protectors->protector2 = droneTemplate(scene, "protector2", Palette::pink, Palette::pinkTop, bullet, 2);
    protectors->protector3 = droneTemplate(scene, "protector3", Palette::green, Palette::greenTop, bullet, 3);
    protectors->protector4 = droneTemplate(scene, "protector4", Palette::orange, Palette::gold, bullet, 4);
    protectors->container = scene.createObject("protectors");
}

// --- the upgrade reminder ---

void buildUpgradeReminder(Scene& scene, GlobalVariables& hub) {
    auto* armor = manager<ArmorManager>(hub);
    GameObject* bar = hub.levelStartBar.get();
    if (!armor || !bar) return;
    GameObject* reminder = label(scene, bar, {.name = "upgradeReminder", .text = "UPGRADE YOUR ARMOR!",
                                              .place = {.anchor = {0.5f, 1.0f}, .pos = {0, 50}, .size = {900, 80}},
                                              .style = {.fontSize = 58, .color = Palette::gold}});
    reminder->addComponent<OpenAnim>()->speed = 0.2f;
    reminder->setActive(false);
    armor->upgradeReminder = reminder;
}

// --- the level-end panels ---

GameObject* content(GameObject* panel) {
    GameObject* card = panel ? panel->find("card") : nullptr;
    return card ? card->find("content") : nullptr;
}

void levelComp3(GameObject* panel, bool plus) {
    GameObject* c = content(panel);
    if (!c) return;
    // The continue button keeps the panel's plain two-second wait (LevelEndEnabled); the
    // entrance brings in the rest.
    auto* anim = panel->addComponent<LevelComp3Anim>();
    anim->plus = plus;
    anim->earnedPanel = c->find("earnedPanel");
    anim->multiplierPanel = c->find("multiplierPanel");
    anim->multiplierButton = c->find("showRewardedDouble");
    anim->cursor = c->findDeep("cursor");
    anim->skinProgress = c->find("extra");
}

void levelComp4(Scene& scene, GameObject* panel) {
    GameObject* c = content(panel);
    if (!c) return;
    GameObject* earned = c->find("earnedPanel");
    // The rank row: the player's world rank counts in under the earnings.
    GameObject* rankRow = node(scene, c, "rankRow", {.pos = {0, 20}, .size = {600, 100}});
    GameObject* rankIcon = node(scene, rankRow, "rankIcon", {.anchor = {0.0f, 0.5f}, .pos = {60, 0}, .size = {90, 90}});
    if (auto* img = rankIcon->addComponent<Image>()) {
        img->shape = Shape::Star;
        img->starPoints = 5;
        img->setGradient(Palette::blue, Palette::blueTop);
        img->outlineColor = Color(255, 255, 255, 200);
        img->outlineWidth = 5;
    }
    GameObject* rankText = label(scene, rankRow, {.name = "rankText", .text = "RANK",
                                                  .place = {.anchor = {0.0f, 0.5f}, .pos = {200, 0}, .size = {200, 70}},
                                                  .style = {.fontSize = 50}});
    GameObject* rankVal = label(scene, rankRow, {.name = "rankVal", .text = "# - ",
                                                 .place = {.anchor = {1.0f, 0.5f}, .pos = {-130, 0}, .size = {260, 90}},
                                                 .style = {.fontSize = 70, .color = Palette::gold}});
    if (GameObject* extra = c->find("extra"))
        if (auto* rt = extra->getComponent<RectTransform>()) rt->place(kCentre, {0, 105}, {760, 70});
    auto* anim = panel->addComponent<LevelComp4Anim>();
    anim->earnedVal = earned ? earned->find("earnedVal") : nullptr;
    anim->goldIcon = earned ? earned->find("coin") : nullptr;
    anim->earnedText = c->find("extra");
    anim->rankVal = rankVal;
    anim->rankIcon = rankIcon;
    anim->rankText = rankText;
    anim->rankTextVal = rankVal;
}

// The booster offers count as a gift popup and hold NO THANKS back for a moment; their parts
// come in one after another.
void boosterOffer(Scene& scene, GameObject* panel) {
    GameObject* c = content(panel);
    if (!c) return;
    GameObject* rules = node(scene, panel, "LevelEndBooster3", {.size = {1, 1}});
    auto* ctl = rules->addComponent<PanelObjectController>();
    ctl->continueButton = c->find("continueButton");
    ctl->butonDelay = 1.5f;
    auto* entrance = panel->addComponent<PanelOpenAnim>();
    // Not the claim buttons: the offer itself chooses which of them shows.
    for (const char* name : {"icons", "message"})
        if (GameObject* o = c->find(name)) entrance->objects.emplace_back(o);
}

// The spin wheel's panel: wheel, pointer and note in turn (its button keeps its own wait).
void spinEntrance(GameObject* panel) {
    GameObject* c = content(panel);
    if (!c) return;
    auto* entrance = panel->addComponent<PanelOpenAnim>();
    for (const char* name : {"wheel", "pointer", "note"})
        if (GameObject* o = c->find(name)) entrance->objects.emplace_back(o);
}

// The dialogs pop in as the level-end cards do. (The consent step, the tournament with its own
// row entrance, the short "one moment" note and the two dialogs that open on a nick field keep
// still: the field is where the finger goes at once.)
void dialogEntrances(Scene& scene) {
    static const char* const kDialogs[] = {
        "purchaseArea",   "runOutPanel",      "fuelGamePanel",      "offlineEarningPanel", "goldenPathMainArea",
        "skinPanel",      "newSkinPanel",     "mainSpinner",        "goldenPathPanel",     "boosterBuyArea",
        "notEnoughGoldPanel", "rateUsPanel",  "quitpanel",          "quitpanelMain",       "scoreboardArea",
        "failPanel",
    };
    for (const char* name : kDialogs)
        for (GameObject* dialog : scene.findAllByName(name)) {
            GameObject* card = dialog->find("card");
            if (card && !card->getComponent<OpenAnim>()) card->addComponent<OpenAnim>()->speed = 0.15f;
        }
    // The skin screen shows the chosen skin afresh each time it opens.
    for (GameObject* skins : scene.findAllByName("newSkinPanel")) skins->addComponent<OpenSkinInit>();
}

void buildPanelFeel(Scene& scene, GlobalVariables& hub) {
    dialogEntrances(scene);
    auto* gen = manager<LevelGenerator>(hub);
    if (!gen) return;
    if (GameObject* p = gen->levelCompPanel3End.get()) levelComp3(p, false);
    if (GameObject* p = gen->levelCompPanel3Endplus.get()) levelComp3(p, true);
    if (GameObject* p = gen->levelCompPanel4.get()) levelComp4(scene, p);
    for (GameObject* p : {gen->levelCompPanelWheel.get(), gen->levelCompPanel2Wheel.get()})
        if (p) spinEntrance(p);
    for (GameObject* p : {hub.levelEndBooster.get(), hub.levelEndBooster2.get()})
        if (p) boosterOffer(scene, p);
}

} // namespace

void buildFeelContent(Scene& scene, GlobalVariables& hub, GameObject* camera, GameObject* ball) {
    buildComboBanner(scene, hub);
    buildWow(scene, hub, ball);
    buildPieceCatcher(scene, camera);
    buildProtectors(scene, hub, camera);
    buildUpgradeReminder(scene, hub);
    buildPanelFeel(scene, hub);
}

} // namespace zumbrel
