#include "game/content/MissionContent.h"

#include <string>

#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/GoldEffecter.h"
#include "game/menu/GameButtonManager.h"
#include "game/meta/MidTaskManager.h"
#include "game/meta/MidTaskOnEnable.h"
#include "game/meta/MissionManager.h"

namespace zumbrel {

namespace {

using namespace UiKit;

const Vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.0f}, kTopRight{1.0f, 1.0f}, kLeft{0.0f, 0.5f};
constexpr Color kTick = Color::hex(0x37d86b), kTickTop = Color::hex(0x8cf55a);
constexpr Color kLock = Color::hex(0x5a6285), kLockTop = Color::hex(0x8b93b8);

// The list, played in this order from level 15 on; after its end, random entries with random
// goals. Combo missions name a rank word of the combo banner.
struct MissionSpec {
    int gold, points;
    const char* combo;
    const char* enemy;
    int combos, minutes, hunts, flags, goldenPaths, fuelGames;
};
constexpr MissionSpec kList[] = {
    {200, 100, "", "enemy1", 0, 0, 10, 0, 0, 0},
    {300, 0, "", "", 0, 0, 0, 2, 0, 0},
    {250, 150, "", "", 0, 10, 0, 0, 0, 0},
    {0, 300, "AWESOME", "", 3, 0, 0, 0, 0, 0},
    {300, 0, "", "twogunner", 0, 0, 5, 0, 0, 0},
    {400, 200, "", "", 0, 0, 0, 0, 1, 0},
    {350, 0, "", "", 0, 0, 0, 0, 0, 2},
    {400, 250, "", "hitterenemy2", 0, 0, 5, 0, 0, 0},
};

// A round badge with the kind's sign, left of the mission text.
void kindBadge(Scene& scene, GameObject* area, const MissionSpec& m) {
    Color a = Palette::pink, b = Palette::pinkTop;
    Shape sign = Shape::Star;
    if (m.minutes > 0) a = Palette::blue, b = Palette::blueTop, sign = Shape::Ring;
    else if (m.flags > 0) a = Palette::orange, b = Palette::orangeTop, sign = Shape::Triangle;
    else if (m.combos > 0) a = Palette::gold, b = Palette::white, sign = Shape::Star;
    else if (m.goldenPaths > 0) a = Palette::orange, b = Palette::gold, sign = Shape::Star;
    else if (m.fuelGames > 0) a = Color::hex(0xff3b3b), b = Color::hex(0xff8a8a), sign = Shape::RoundedRectangle;
    else a = Color::hex(0xff5a5f), b = Color::hex(0xffa29a), sign = Shape::Circle;
    GameObject* badge = shapeNode(scene, area, "badge", {.anchor = kLeft, .pos = {120, 0}, .size = {170, 170}},
                                  Shape::Circle, Palette::ink, Palette::panelBottom);
    if (auto* img = badge->getComponent<Image>()) {
        img->outlineColor = Color::white();
        img->outlineWidth = 6;
    }
    GameObject* s = shapeNode(scene, badge, "sign", {.pos = {0, 0}, .size = {100, 100}}, sign, a, b);
    if (auto* img = s->getComponent<Image>()) {
        img->ringThickness = 0.35f;
        img->outlineColor = Color(20, 16, 60, 160);
        img->outlineWidth = 4;
    }
}

GameObject* missionArea(Scene& scene, GameObject* card, int index, const MissionSpec& m) {
    GameObject* area = panel(scene, card, "missionArea" + std::to_string(index + 1), {.anchor = kCentre, .pos = {0, 210}, .size = {840, 300}}, Palette::ink, Palette::panelBottom, 50);
    kindBadge(scene, area, m);
    GameObject* text = label(scene, area, "missiontext", "", {.anchor = kLeft, .pos = {510, 45}, .size = {540, 170}},
                             {.fontSize = 54, .align = TextAlign::MiddleLeft});
    if (auto* t = text->getComponent<Text>()) t->shrinkToFit = false;
    label(scene, area, "missionval", "0/0", {.anchor = kLeft, .pos = {510, -85}, .size = {540, 80}},
          {.fontSize = 62, .color = Palette::gold, .align = TextAlign::MiddleLeft});
    area->setActive(false);
    return area;
}

// A prize line: the coin and/or the star with their amounts.
GameObject* prizeArea(Scene& scene, GameObject* card, const std::string& name, bool gold, bool points) {
    GameObject* area = node(scene, card, name, {.anchor = kCentre, .pos = {0, -100}, .size = {840, 140}});
    const float goldX = points ? -190.0f : 0.0f, pointX = gold ? 190.0f : 0.0f;
    if (gold) {
        GameObject* pill = panel(scene, area, "goldpill", {.anchor = kCentre, .pos = {goldX, 0}, .size = {360, 120}}, Palette::ink, Palette::panelBottom, 60);
        coinIcon(scene, pill, {-115, 0}, 86);
        label(scene, pill, "goldtxt", "0", {.pos = {45, 0}, .size = {230, 96}}, {.fontSize = 70, .color = Palette::gold});
    }
    if (points) {
        GameObject* pill = panel(scene, area, "pointpill", {.anchor = kCentre, .pos = {pointX, 0}, .size = {360, 120}}, Palette::ink, Palette::panelBottom, 60);
        GameObject* star = shapeNode(scene, pill, "star", {.pos = {-120, 0}, .size = {86, 86}}, Shape::Star, Palette::gold, Palette::white);
        if (auto* img = star->getComponent<Image>()) {
            img->outlineColor = Color::hex(0xb35a00);
            img->outlineWidth = 4;
        }
        label(scene, pill, "pointtxt", "0pts", {.pos = {45, 0}, .size = {230, 96}}, {.fontSize = 62});
    }
    area->setActive(false);
    return area;
}

// The tick of a finished mission with a burst of light behind it.
void completedLook(Scene& scene, MissionManager& mm, GameObject* card) {
    GameObject* shining = shapeNode(scene, card, "shining", {.pos = {-255, 270}, .size = {200, 200}}, Shape::Star, Color(255, 230, 120, 90), Color(255, 255, 255, 170));
    if (auto* img = shining->getComponent<Image>()) {
        img->starPoints = 12;
        img->starInnerRatio = 0.6f;
    }
    shining->setActive(false);
    mm.shining = shining;
    GameObject* tick = shapeNode(scene, card, "completedIconTick", {.pos = {-255, 270}, .size = {100, 100}}, Shape::Circle, kTick, kTickTop);
    if (auto* img = tick->getComponent<Image>()) {
        img->outlineColor = Color::white();
        img->outlineWidth = 8;
        img->shadowColor = Palette::shadow;
    }
    // The tick mark itself: a short and a long stroke.
    GameObject* mark = shapeNode(scene, tick, "mark", {.pos = {0, 0}, .size = {68, 68}}, Shape::Polygon, Color::white(), Color::white());
    if (auto* img = mark->getComponent<Image>())
        img->points = {{0.08f, 0.55f}, {0.22f, 0.68f}, {0.40f, 0.48f}, {0.80f, 0.88f}, {0.94f, 0.74f}, {0.40f, 0.20f}};
    tick->setActive(false);
    mm.completedIconTick = tick;
}

void buildMissionPanel(Scene& scene, MissionManager& mm, GameObject* layer) {
    GameObject* panelObj = modal(scene, layer, "missionPanel", {940, 1100}, "MISSION");
    GameObject* card = panelObj->find("card");
    for (size_t i = 0; i < std::size(kList); ++i) {
        const MissionSpec& s = kList[i];
        Mission m;
        m.index = static_cast<int>(i);
        m.goldReward = s.gold;
        m.pointReward = s.points;
        m.comboname = s.combo;
        m.enemyname = s.enemy;
        m.targetCombo = s.combos;
        m.targetPlaytime = s.minutes;
        m.targetHunt = s.hunts;
        m.targetCastleCollect = s.flags;
        m.targetCompleteGoldenPath = s.goldenPaths;
        m.targetCompleteFuelGame = s.fuelGames;
        m.missionArea = missionArea(scene, card, static_cast<int>(i), s);
        mm.missions.push_back(m);
    }
    completedLook(scene, mm, card);
    label(scene, card, "prizeCaption", "PRIZE", {.pos = {0, 5}, .size = {400, 70}}, {.fontSize = 50});
    mm.prizeArea1 = prizeArea(scene, card, "prizeArea1", true, true);
    mm.prizeArea2 = prizeArea(scene, card, "prizeArea2", false, true);
    mm.prizeArea3 = prizeArea(scene, card, "prizeArea3", true, false);
    GameObject* claim = button(scene, card, "claimButton", "CLAIM", {.anchor = kBottom, .pos = {-215, 140}, .size = {380, 160}},
                               {.fontSize = 70});
    GameObject* claimAd = button(scene, card, "claimButtonAd", "x2 CLAIM",
                                 {.anchor = kBottom, .pos = {215, 140}, .size = {380, 160}},
                                 {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 62});
    label(scene, claimAd, "adTag", "AD", {.anchor = {1, 1}, .pos = {-30, -10}, .size = {80, 50}},
          {.fontSize = 34, .color = Palette::ink});
    GameObject* gotIt = button(scene, card, "gotItButton", "GOT IT", {.anchor = kBottom, .pos = {0, 140}, .size = {520, 160}},
                               {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 70});
    bindButton(claim, "MissionManager", "closeMissionPanel");
    bindButton(claimAd, "MissionManager", "closeMissionPanelAds");
    bindButton(gotIt, "MissionManager", "closeMissionPanel");
    bindButton(iconButton(scene, card, "closeMissionPanelX", "X", kTopRight, {-40, -40}, 100, Palette::grey,
                          Palette::greyTop),
               "MissionManager", "closeMissionPanel");
    for (GameObject* o : {claim, claimAd}) o->setActive(false);
    mm.claimButton = claim;
    mm.claimButtonAd = claimAd;
    mm.gotItButton = gotIt;
    panelObj->setActive(false);
    mm.missionPanel = panelObj;
    // The stars of a points prize fly to the score on the menu.
    GameObject* burst = fill(scene, layer, "missionPointEffect");
    node(scene, burst, "centre", {.anchor = kCentre, .pos = {0, 0}, .size = {20, 20}});
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
        node(scene, burst, "marker" + std::to_string(i + 1), {.anchor = kCentre, .pos = {std::cos(a) * 230, std::sin(a) * 230}, .size = {20, 20}});
    }
    auto* e = burst->addComponent<GoldEffector2>();
    e->point = true;
    burst->setActive(false);
    mm.pointEffect = burst;
}

void buildLockedPanel(Scene& scene, MissionManager& mm, GameObject* layer) {
    GameObject* panelObj = modal(scene, layer, "missionLockedPanel", {900, 900}, "MISSIONS");
    GameObject* card = panelObj->find("card");
    GameObject* lock = shapeNode(scene, card, "padlock", {.pos = {0, 150}, .size = {190, 160}}, Shape::RoundedRectangle, kLock, kLockTop);
    GameObject* shackle = shapeNode(scene, lock, "shackle", {.pos = {0, 105}, .size = {130, 130}}, Shape::Ring, kLock, kLockTop);
    if (auto* img = shackle->getComponent<Image>()) img->ringThickness = 0.28f;
    shapeNode(scene, lock, "keyhole", {.pos = {0, 0}, .size = {40, 60}}, Shape::Capsule, Palette::ink, Palette::ink);
    GameObject* text = label(scene, card, "lockedLine",
                             "REACH LEVEL " + std::to_string(MissionManager::kUnlockLevel) + " TO OPEN MISSIONS",
                             {.pos = {0, -110}, .size = {780, 160}}, {.fontSize = 56});
    if (auto* t = text->getComponent<Text>()) t->shrinkToFit = false;
    bindButton(button(scene, card, "closeLockedPanel", "OK", {.anchor = kBottom, .pos = {0, 140}, .size = {420, 150}},
                      {.fontSize = 70}),
               "MissionManager", "closeLockedPanel");
    panelObj->setActive(false);
    mm.missionLockedPanel = panelObj;
}

// The menu's mission button: open (a clipboard with a star) or locked (grey, a padlock and the
// level that opens it), and the red marker of a new mission.
void buildButtonLooks(Scene& scene, MissionManager& mm) {
    GameObject* b = mm.missionButton.get();
    if (!b) return;
    bindButton(b, "MissionManager", "buttonClickEvent");
    GameObject* unlockback = node(scene, b, "unlockback", {.anchor = kCentre, .pos = {0, 0}, .size = {300, 130}});
    (void)unlockback;
    GameObject* unlockimg = shapeNode(scene, b, "unlockimg", {.pos = {-118, 48}, .size = {70, 70}}, Shape::Star, Palette::gold, Palette::white);
    if (auto* img = unlockimg->getComponent<Image>()) {
        img->outlineColor = Color::hex(0xb35a00);
        img->outlineWidth = 4;
    }
    GameObject* lockback = panel(scene, b, "lockback", {.anchor = kCentre, .pos = {0, 0}, .size = {300, 130}}, kLock, kLockTop, 36);
    GameObject* lockimg = shapeNode(scene, lockback, "lockimg", {.pos = {-95, 0}, .size = {60, 52}}, Shape::RoundedRectangle, Palette::ink, Palette::grey);
    GameObject* shackle = shapeNode(scene, lockimg, "shackle", {.pos = {0, 34}, .size = {44, 44}}, Shape::Ring, Palette::ink, Palette::grey);
    if (auto* img = shackle->getComponent<Image>()) img->ringThickness = 0.3f;
    GameObject* locktext = label(scene, lockback, "locktext", "LVL " + std::to_string(MissionManager::kUnlockLevel),
                                 {.pos = {35, 0}, .size = {190, 90}}, {.fontSize = 48});
    // The new-mission marker belongs to the open look.
    GameObject* alert = shapeNode(scene, unlockback, "redAlert", {.pos = {135, 55}, .size = {56, 56}}, Shape::Circle, Color::hex(0xe8283c), Color::hex(0xff6b6b));
    if (auto* img = alert->getComponent<Image>()) {
        img->outlineColor = Color::white();
        img->outlineWidth = 4;
    }
    label(scene, alert, "mark", "!", {.size = {50, 50}}, {.fontSize = 40});
    mm.unlockback = unlockback;
    mm.unlockimg = unlockimg;
    mm.lockback = lockback;
    mm.lockimg = lockimg;
    mm.locktext = locktext;
    mm.redAlert = alert;
    for (GameObject* o : {lockback, lockimg, locktext}) o->setActive(false);
}

// One strip of the level group: four numbered stops joined by a track, each with a tick mark
// once reached, and the group's gift at the end.
void groupStrip(Scene& scene, GameObject* parent, const std::string& name, std::vector<Ref<GameObject>>& levels,
                std::vector<Ref<GameObject>>& marks) {
    GameObject* strip = panel(scene, parent, name, {.anchor = kCentre, .pos = {0, 0}, .size = {820, 130}}, Palette::ink, Palette::panelBottom, 55);
    GameObject* track = shapeNode(scene, strip, "track", {.pos = {-45, 0}, .size = {530, 14}}, Shape::RoundedRectangle, Palette::grey, Palette::greyTop);
    (void)track;
    for (int i = 0; i < 4; ++i) {
        const float x = -310.0f + 175.0f * static_cast<float>(i);
        GameObject* stop = shapeNode(scene, strip, "level" + std::to_string(i + 1), {.pos = {x, 0}, .size = {96, 96}}, Shape::Circle, Palette::panelBottom, Palette::panelTop);
        if (auto* img = stop->getComponent<Image>()) {
            img->outlineColor = Color::white();
            img->outlineWidth = 6;
        }
        GameObject* done = shapeNode(scene, stop, "completed", {.pos = {0, 0}, .size = {96, 96}}, Shape::Circle, kTick, kTickTop);
        if (auto* img = done->getComponent<Image>()) {
            img->outlineColor = Color::white();
            img->outlineWidth = 6;
        }
        done->setActive(false);
        label(scene, stop, "text", std::to_string(i + 1), {.size = {86, 70}}, {.fontSize = 48});
        levels.emplace_back(stop);
        marks.emplace_back(done);
    }
    GameObject* gift = shapeNode(scene, strip, "gift", {.pos = {335, -8}, .size = {84, 72}}, Shape::RoundedRectangle, Palette::pink, Palette::pinkTop);
    shapeNode(scene, gift, "ribbon", {.pos = {0, 0}, .size = {18, 72}}, Shape::Rectangle, Palette::gold, Palette::gold);
    shapeNode(scene, gift, "bow", {.pos = {0, 42}, .size = {50, 28}}, Shape::Circle, Palette::gold, Palette::white);
}

// The strip sits under the card of each level-complete panel that carries it.
void buildGroupStrips(Scene& scene, GlobalVariables& hub) {
    MidTaskManager* mid = &ContentKit::manager<MidTaskManager>(hub.gameObject());
    GameObject* plain = scene.find("levelCompPanel3End");
    GameObject* plus = scene.find("levelCompPanel3Endplus");
    if (plain) {
        GameObject* holder = node(scene, plain, "progressPanel", {.anchor = kBottom, .pos = {0, 245}, .size = {820, 130}});
        groupStrip(scene, holder, "strip", mid->levelObject, mid->completedObject);
        mid->progressPanel = holder;
        plain->addComponent<MidTaskOnEnable>();
    }
    if (plus) {
        GameObject* holder = node(scene, plus, "progressPanelNew", {.anchor = kBottom, .pos = {0, 245}, .size = {820, 130}});
        groupStrip(scene, holder, "strip", mid->levelObjectNew, mid->completedObjectNew);
        plus->addComponent<MidTaskOnEnable>();
    }
}

} // namespace

void buildMissionContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    MissionManager* mm = &ContentKit::manager<MissionManager>(hub.gameObject());
    buildMissionPanel(scene, *mm, layer);
    buildLockedPanel(scene, *mm, layer);
    buildButtonLooks(scene, *mm);
    mm->menuSkinNotLoadedYet = ContentKit::manager<GameButtonManager>(hub.gameObject()).menuSkinNotLoadedYet;
    buildGroupStrips(scene, hub);
}

} // namespace zumbrel
