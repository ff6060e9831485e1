/*
 * Builds the mission interface from a fixed table and hands the pieces to the managers that run
 * it: a panel with one area per table entry, a locked notice, the two looks of the menu's mission
 * button, a star burst for points prizes and the level-group strips. The helpers create nodes,
 * mostly hidden, and return handles; buildMissionContent calls them and stores the results in
 * MissionManager and MidTaskManager. It adds to objects made elsewhere, so the mission button, the
 * skin screen's marker and both level-complete panels must be set before it runs.
 */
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
#include "game/level/LevelGenerator.h"
#include "game/menu/SkinScreen.h"
#include "game/meta/MidTaskManager.h"
#include "game/meta/MidTaskOnEnable.h"
#include "game/meta/MissionManager.h"

namespace zumbrel {

namespace {

using namespace UiKit;

// An offset from kLeft runs from the parent's left edge: 120 in an area 840 wide lies 300 left of
// its middle.
const Vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.0f}, kTopRight{1.0f, 1.0f}, kLeft{0.0f, 0.5f};
constexpr Color kTick = Color::hex(0x37d86b), kTickTop = Color::hex(0x8cf55a);
constexpr Color kLock = Color::hex(0x5a6285), kLockTop = Color::hex(0x8b93b8);

// The list, played in this order from level 15 on; after its end, random entries with random
// goals. Combo missions name a rank word of the combo banner.
struct MissionSpec {
    // Rows are filled by position, so a new field in the middle would shift the numbers of every
    // row in kList. The counts are goals, and zero means the mission does not ask for that thing.
    int gold, points;
    const char* combo;
    const char* enemy;
    int combos, minutes, hunts, flags, goldenPaths, fuelGames;
};
// Each row sets exactly one count, which decides its badge and its goal. For example, the fourth
// row gives no gold and 300 points for 3 combos of rank GREAT. A hunt row must also name its
// enemy.
constexpr MissionSpec kList[] = {
    {200, 100, "", "enemy1", 0, 0, 5, 0, 0, 0},
    {300, 0, "", "", 0, 0, 0, 2, 0, 0},
    {250, 150, "", "", 0, 10, 0, 0, 0, 0},
    {0, 300, "GREAT", "", 3, 0, 0, 0, 0, 0},
    {300, 0, "", "twogunner", 0, 0, 5, 0, 0, 0},
    {400, 200, "", "", 0, 0, 0, 0, 1, 0},
    {350, 0, "", "", 0, 0, 0, 0, 0, 2},
    {400, 250, "", "hitterenemy2", 0, 0, 5, 0, 0, 0},
};

// A round badge with the kind's sign, left of the mission text.
void kindBadge(Scene& scene, GameObject* area, const MissionSpec& m) {
    // Starting values only: one branch of the chain below runs for every mission and replaces all
    // three.
    Color a = Palette::pink, b = Palette::pinkTop;
    Shape sign = Shape::Star;
    // Each branch is a single statement joined by commas, so colours and sign change together
    // without braces. The first count above zero wins; hunts are not tested and fall through to
    // the last else, where a row with no goal would land too.
    if (m.minutes > 0) a = Palette::blue, b = Palette::blueTop, sign = Shape::Ring;
    else if (m.flags > 0) a = Palette::orange, b = Palette::orangeTop, sign = Shape::Triangle;
    else if (m.combos > 0) a = Palette::gold, b = Palette::white, sign = Shape::Star;
    else if (m.goldenPaths > 0) a = Palette::orange, b = Palette::gold, sign = Shape::Star;
    else if (m.fuelGames > 0) a = Color::hex(0xff3b3b), b = Color::hex(0xff8a8a), sign = Shape::RoundedRectangle;
    else a = Color::hex(0xff5a5f), b = Color::hex(0xffa29a), sign = Shape::Circle;
    // The centre lies 120 from the area's left edge with a radius of 85, so the badge ends at 205,
    // clear of the text that begins at 240.
    GameObject* badge = shapeNode(scene, area, "badge", {.anchor = kLeft, .pos = {120, 0}, .size = {170, 170}},
                                  Shape::Circle, Palette::ink, Palette::panelBottom);
    if (auto* img = badge->getComponent<Image>()) {
        img->outlineColor = Color::white();
        img->outlineWidth = 6;
    }
    GameObject* s = shapeNode(scene, badge, "sign", {.pos = {0, 0}, .size = {100, 100}}, sign, a, b);
    // Ring thickness is set whatever the shape, so the minutes mission needs no branch of its own
    // here.
    if (auto* img = s->getComponent<Image>()) {
        img->ringThickness = 0.35f;
        img->outlineColor = Color(20, 16, 60, 160);
        img->outlineWidth = 4;
    }
}

// All areas lie on the same spot of the card and start hidden, so one at a time can be shown.
// Names count from 1 while index counts from 0: index 0 gives "missionArea1".
GameObject* missionArea(Scene& scene, GameObject* card, int index, const MissionSpec& m) {
    GameObject* area =
        panel(scene, card, "missionArea" + std::to_string(index + 1),
              {.anchor = kCentre, .pos = {0, 210}, .size = {840, 300}}, Palette::ink, Palette::panelBottom, 50);
    kindBadge(scene, area, m);
    // Left empty because the wording depends on the mission; the "0/0" below is likewise just a
    // starting value.
    GameObject* text = label(scene, area, {.name = "missiontext", .text = "",
                                           .place = {.anchor = kLeft, .pos = {510, 45}, .size = {540, 170}},
                                           .style = {.fontSize = 54, .align = TextAlign::MiddleLeft}});
    // Keeps the letters at size 54 for long and short missions alike, instead of scaling them down
    // to the box.
    if (auto* t = text->getComponent<Text>()) t->shrinkToFit = false;
    label(scene, area, {.name = "missionval", .text = "0/0",
                        .place = {.anchor = kLeft, .pos = {510, -85}, .size = {540, 80}},
                        .style = {.fontSize = 62, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    area->setActive(false);
    return area;
}

// A prize line: the coin and/or the star with their amounts.
GameObject* prizeArea(Scene& scene, GameObject* card, const std::string& name, bool gold, bool points) {
    // The three prize lines share this position, so they are alternatives and each starts hidden.
    GameObject* area = node(scene, card, name, {.anchor = kCentre, .pos = {0, -100}, .size = {840, 140}});
    // A pill that stands alone is centred. With both, the centres go to -190 and 190; at a width
    // of 360 the pills span -370 to -10 and 10 to 370, a gap of 20.
    const float goldX = points ? -190.0f : 0.0f, pointX = gold ? 190.0f : 0.0f;
    if (gold) {
        GameObject* pill = panel(scene, area, "goldpill", {.anchor = kCentre, .pos = {goldX, 0}, .size = {360, 120}},
                                 Palette::ink, Palette::panelBottom, 60);
        coinIcon(scene, pill, {-115, 0}, 86);
        label(scene, pill, {.name = "goldtxt", .text = "0", .place = {.pos = {45, 0}, .size = {230, 96}},
                            .style = {.fontSize = 70, .color = Palette::gold}});
    }
    // The name "pointtxt" is created only in lines with points, as "goldtxt" is only in lines with
    // gold, so a lookup has to match the kind of line.
    if (points) {
        GameObject* pill = panel(scene, area, "pointpill", {.anchor = kCentre, .pos = {pointX, 0}, .size = {360, 120}},
                                 Palette::ink, Palette::panelBottom, 60);
        GameObject* star = shapeNode(scene, pill, "star", {.pos = {-120, 0}, .size = {86, 86}}, Shape::Star,
                                     Palette::gold, Palette::white);
        if (auto* img = star->getComponent<Image>()) {
            img->outlineColor = Color::hex(0xb35a00);
            img->outlineWidth = 4;
        }
        label(scene, pill, {.name = "pointtxt", .text = "0pts", .place = {.pos = {45, 0}, .size = {230, 96}},
                            .style = {.fontSize = 62}});
    }
    area->setActive(false);
    return area;
}

// The tick of a finished mission with a burst of light behind it, on the mission's badge.
struct CompletedLook {
    GameObject* tick;
    GameObject* shining;
};
// Both shapes share one centre on the card and sit outside the mission areas, so a single pair
// serves every mission. The light is created first so that the tick draws over it.
CompletedLook completedLook(Scene& scene, GameObject* card) {
    GameObject* shining = shapeNode(scene, card, "shining", {.pos = {-255, 270}, .size = {200, 200}}, Shape::Star,
                                    Color(255, 230, 120, 90), Color(255, 255, 255, 170));
    if (auto* img = shining->getComponent<Image>()) {
        // Many points with a shallow inner radius turn the ordinary star into a burst.
        img->starPoints = 12;
        img->starInnerRatio = 0.6f;
    }
    shining->setActive(false);
    GameObject* tick = shapeNode(scene, card, "completedIconTick", {.pos = {-255, 270}, .size = {100, 100}},
                                 Shape::Circle, kTick, kTickTop);
    if (auto* img = tick->getComponent<Image>()) {
        img->outlineColor = Color::white();
        img->outlineWidth = 8;
        img->shadowColor = Palette::shadow;
    }
    // The tick mark itself: a short and a long stroke.
    GameObject* mark = shapeNode(scene, tick, "mark", {.size = {68, 68}}, Shape::Polygon, Color::white(),
                                 Color::white());
    // Corners are fractions of the square with y upwards, listed around the outline: down the
    // short stroke's upper side to the inner corner (0.40, 0.48), up to the long stroke's end,
    // then back to the lowest tip at (0.40, 0.20). Keep the order, or the outline crosses itself.
    if (auto* img = mark->getComponent<Image>())
        img->points = {{0.08f, 0.55f}, {0.22f, 0.68f}, {0.40f, 0.48f}, {0.80f, 0.88f}, {0.94f, 0.74f}, {0.40f, 0.20f}};
    tick->setActive(false);
    return {tick, shining};
}

// The list's records, each shown in its own area.
std::vector<Mission> missionList(const std::vector<GameObject*>& areas) {
    // Turns the table into Mission records. It needs at least as many areas as kList has rows, in
    // the same order, since areas are taken by index without a check; buildMissionPanel makes
    // exactly one per row.
    std::vector<Mission> list;
    for (size_t i = 0; i < std::size(kList); ++i) {
        const MissionSpec& s = kList[i];
        Mission m;
        // The position in the table, counted from 0.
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
        m.missionArea = areas[i];
        list.push_back(m);
    }
    return list;
}

// The mission panel: one area per list entry (the current one shows), the finished look, the
// three prize lines and the ways out (claim, claim twice over after an ad, or got it).
struct MissionPanel {
    GameObject* panel;
    std::vector<GameObject*> areas;
    CompletedLook done;
    GameObject *prize1, *prize2, *prize3;
    GameObject *claim, *claimAd, *gotIt;
};
// Creates everything inside the card and returns the handles without touching MissionManager.
// Creation order matters for overlaps: the finished look comes after the areas so that it lies on
// top of their badges.
MissionPanel buildMissionPanel(Scene& scene, GameObject* layer) {
    // The braces set all pointers to null before they are filled one by one.
    MissionPanel p{};
    p.panel = modal(scene, layer, "missionPanel", {940, 1100}, "MISSION");
    GameObject* card = p.panel->find("card");
    for (size_t i = 0; i < std::size(kList); ++i)
        p.areas.push_back(missionArea(scene, card, static_cast<int>(i), kList[i]));
    p.done = completedLook(scene, card);
    label(scene, card, {.name = "prizeCaption", .text = "PRIZE", .place = {.pos = {0, 5}, .size = {400, 70}},
                        .style = {.fontSize = 50}});
    // One line for each combination of prizes: both, points alone, gold alone. In kList, 200 gold
    // with 100 points fits the first, 0 with 300 the second and 300 with 0 the third.
    p.prize1 = prizeArea(scene, card, "prizeArea1", true, true);
    p.prize2 = prizeArea(scene, card, "prizeArea2", false, true);
    p.prize3 = prizeArea(scene, card, "prizeArea3", true, false);
    // The claim pair stands side by side: 380 wide at -215 and 215, the buttons reach from -405 to
    // -25 and from 25 to 405.
    p.claim = button(scene, card, "claimButton", "CLAIM", {.anchor = kBottom, .pos = {-215, 140}, .size = {380, 160}},
                     {.fontSize = 70});
    p.claimAd = button(scene, card, "claimButtonAd", "x2 CLAIM",
                       {.anchor = kBottom, .pos = {215, 140}, .size = {380, 160}},
                       {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 62});
    label(scene, p.claimAd, {.name = "adTag", .text = "AD",
                             .place = {.anchor = {1, 1}, .pos = {-30, -10}, .size = {80, 50}},
                             .style = {.fontSize = 34, .color = Palette::ink}});
    // Spans -260 to 260 and so overlaps both claim buttons. It is the choice shown at first, and
    // must be hidden when the claim pair is shown.
    p.gotIt = button(scene, card, "gotItButton", "GOT IT", {.anchor = kBottom, .pos = {0, 140}, .size = {520, 160}},
                     {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 70});
    // Claim, got it and the X all call the same method, so the handler cannot tell from the call
    // which one was pressed. Only the ad button has a method of its own.
    bindButton(p.claim, "MissionManager", "closeMissionPanel");
    bindButton(p.claimAd, "MissionManager", "closeMissionPanelAds");
    bindButton(p.gotIt, "MissionManager", "closeMissionPanel");
    bindButton(iconButton(scene, card, "closeMissionPanelX", "X", kTopRight, {-40, -40}, 100, Palette::grey,
                          Palette::greyTop),
               "MissionManager", "closeMissionPanel");
    // The panel opens in the state of an unfinished mission: no claim buttons, just the
    // acknowledgement.
    for (GameObject* o : {p.claim, p.claimAd}) o->setActive(false);
    p.panel->setActive(false);
    return p;
}

// The stars of a points prize, flown out from the middle of the screen.
GameObject* buildPointEffect(Scene& scene, GameObject* layer) {
    // Beyond the component, this holds plain nodes without images: a centre and eight markers that
    // give the effect its positions.
    GameObject* burst = fill(scene, layer, "missionPointEffect");
    node(scene, burst, "centre", {.size = {20, 20}});
    for (int i = 0; i < 8; ++i) {
        // Eighths of a full turn in radians. Marker 1 lies at (230, 0) and marker 3, at 90
        // degrees, at about (0, 230), so all are equally far from the centre.
        const float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
        node(scene, burst, "marker" + std::to_string(i + 1),
             {.pos = {std::cos(a) * 230, std::sin(a) * 230}, .size = {20, 20}});
    }
    // The flag selects the points variant of the shared effect component. It is set while the
    // burst is being built, before anything can start it.
    burst->addComponent<GoldEffector2>()->point = true;
    burst->setActive(false);
    return burst;
}

// A notice that stands apart from the mission panel, with its own card and its own closing method
// in MissionManager.
GameObject* buildLockedPanel(Scene& scene, GameObject* layer) {
    GameObject* panelObj = modal(scene, layer, "missionLockedPanel", {900, 900}, "MISSIONS");
    GameObject* card = panelObj->find("card");
    GameObject* lock = shapeNode(scene, card, "padlock", {.pos = {0, 150}, .size = {190, 160}},
                                 Shape::RoundedRectangle, kLock, kLockTop);
    // The ring is centred 105 above the middle of a body that reaches up to 80. Its lower edge at
    // 40 therefore overlaps the body, and the two read as one padlock.
    GameObject* shackle = shapeNode(scene, lock, "shackle", {.pos = {0, 105}, .size = {130, 130}}, Shape::Ring, kLock,
                                    kLockTop);
    if (auto* img = shackle->getComponent<Image>()) img->ringThickness = 0.28f;
    shapeNode(scene, lock, "keyhole", {.size = {40, 60}}, Shape::Capsule, Palette::ink, Palette::ink);
    // The level comes from kUnlockLevel, as on the button's locked look, so both texts follow when
    // the constant changes.
    GameObject* text = label(scene, card, {.name = "lockedLine",
                                           .text = "REACH LEVEL " + std::to_string(MissionManager::kUnlockLevel) + " TO OPEN MISSIONS",
                                           .place = {.pos = {0, -110}, .size = {780, 160}}, .style = {.fontSize = 56}});
    if (auto* t = text->getComponent<Text>()) t->shrinkToFit = false;
    bindButton(button(scene, card, "closeLockedPanel", "OK", {.anchor = kBottom, .pos = {0, 140}, .size = {420, 150}},
                      {.fontSize = 70}),
               "MissionManager", "closeLockedPanel");
    panelObj->setActive(false);
    return panelObj;
}

// The menu's mission button: open (its star and the red marker of a new mission) or locked
// (grey, a padlock and the level that opens it).
struct ButtonLooks {
    GameObject *unlockback, *unlockimg, *lockback, *lockimg, *locktext, *redAlert;
};
// Adds both looks as children of an existing button b and binds its click once. The same handler
// serves the open and the locked state, so it has to decide which panel to open.
ButtonLooks buildButtonLooks(Scene& scene, GameObject* b) {
    ButtonLooks l{};
    bindButton(b, "MissionManager", "buttonClickEvent");
    // A bare node with no image: the button's own face shows through, and the node serves to group
    // what belongs to the open look.
    l.unlockback = node(scene, b, "unlockback", {.size = {300, 130}});
    // A child of the button and not of unlockback, so it has to be switched separately when the
    // look changes.
    l.unlockimg = shapeNode(scene, b, "unlockimg", {.pos = {-118, 48}, .size = {70, 70}}, Shape::Star, Palette::gold,
                            Palette::white);
    if (auto* img = l.unlockimg->getComponent<Image>()) {
        img->outlineColor = Color::hex(0xb35a00);
        img->outlineWidth = 4;
    }
    // As large as the button and created after the open look, so when active it covers the face
    // and its caption.
    l.lockback = panel(scene, b, "lockback", {.size = {300, 130}}, kLock, kLockTop, 36);
    l.lockimg = shapeNode(scene, l.lockback, "lockimg", {.pos = {-95, 0}, .size = {60, 52}}, Shape::RoundedRectangle,
                          Palette::ink, Palette::grey);
    GameObject* shackle = shapeNode(scene, l.lockimg, "shackle", {.pos = {0, 34}, .size = {44, 44}}, Shape::Ring,
                                    Palette::ink, Palette::grey);
    if (auto* img = shackle->getComponent<Image>()) img->ringThickness = 0.3f;
    l.locktext = label(scene, l.lockback, {.name = "locktext",
                                           .text = "LVL " + std::to_string(MissionManager::kUnlockLevel),
                                           .place = {.pos = {35, 0}, .size = {190, 90}}, .style = {.fontSize = 48}});
    // The new-mission marker belongs to the open look.
    l.redAlert = shapeNode(scene, l.unlockback, "redAlert", {.pos = {135, 55}, .size = {56, 56}}, Shape::Circle,
                           Color::hex(0xe8283c), Color::hex(0xff6b6b));
    if (auto* img = l.redAlert->getComponent<Image>()) {
        img->outlineColor = Color::white();
        img->outlineWidth = 4;
    }
    label(scene, l.redAlert, {.name = "mark", .text = "!", .place = {.size = {50, 50}}, .style = {.fontSize = 40}});
    // Each of the three has its own flag, although the icon and the text lie inside lockback.
    // Turning on lockback alone would show an empty grey plate, so all three must be switched on.
    for (GameObject* o : {l.lockback, l.lockimg, l.locktext}) o->setActive(false);
    return l;
}

// One strip of the level group under a level-complete card: four numbered stops joined by a
// track, each with a tick mark once reached, and the group's gift at the end. It fills itself
// whenever its panel opens.
struct GroupStrip {
    GameObject* holder;
    std::vector<Ref<GameObject>> levels, marks;
};
// Builds one strip near the bottom of levelPanel, which must not be null. The two vectors run in
// step: marks[i] is the reached mark of levels[i].
GroupStrip groupStrip(Scene& scene, GameObject* levelPanel, const std::string& name) {
    GroupStrip g;
    g.holder = node(scene, levelPanel, name, {.anchor = kBottom, .pos = {0, 245}, .size = {820, 130}});
    GameObject* strip = panel(scene, g.holder, "strip", {.size = {820, 130}}, Palette::ink, Palette::panelBottom, 55);
    // Drawn before the stops so that they cover it. It runs from -310 to 220, beginning under the
    // centre of the first stop and ending just past that of the last.
    shapeNode(scene, strip, "track", {.pos = {-45, 0}, .size = {530, 14}}, Shape::RoundedRectangle, Palette::grey,
              Palette::greyTop);
    for (int i = 0; i < 4; ++i) {
        // Gives centres at -310, -135, 40 and 215; with stops 96 wide, 79 of track stays visible
        // between neighbours.
        const float x = -310.0f + 175.0f * static_cast<float>(i);
        GameObject* stop = shapeNode(scene, strip, "level" + std::to_string(i + 1), {.pos = {x, 0}, .size = {96, 96}},
                                     Shape::Circle, Palette::panelBottom, Palette::panelTop);
        // A child of the stop with the same size, so it covers the plain disc completely. The
        // number is added after it and therefore stays readable on a reached stop.
        GameObject* done = shapeNode(scene, stop, "completed", {.size = {96, 96}}, Shape::Circle, kTick, kTickTop);
        for (GameObject* o : {stop, done})
            if (auto* img = o->getComponent<Image>()) {
                img->outlineColor = Color::white();
                img->outlineWidth = 6;
            }
        done->setActive(false);
        label(scene, stop, {.name = "text", .text = std::to_string(i + 1), .place = {.size = {86, 70}},
                            .style = {.fontSize = 48}});
        g.levels.emplace_back(stop);
        g.marks.emplace_back(done);
    }
    // The gift starts at 293, which leaves 30 after the last stop's edge at 263.
    GameObject* gift = shapeNode(scene, strip, "gift", {.pos = {335, -8}, .size = {84, 72}}, Shape::RoundedRectangle,
                                 Palette::pink, Palette::pinkTop);
    shapeNode(scene, gift, "ribbon", {.size = {18, 72}}, Shape::Rectangle, Palette::gold, Palette::gold);
    shapeNode(scene, gift, "bow", {.pos = {0, 42}, .size = {50, 28}}, Shape::Circle, Palette::gold, Palette::white);
    // Placed on the panel itself and not on the strip, because the opening of the panel is what
    // should trigger the filling.
    levelPanel->addComponent<MidTaskOnEnable>();
    return g;
}

} // namespace

// Run this once, after the menu, the skin screen and the level-complete panels have been built and
// their handles stored in the managers; it reads those handles and would have no parents to build
// on without them.
void buildMissionContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    MissionManager& mm = ContentKit::manager<MissionManager>(hub.gameObject());
    const MissionPanel p = buildMissionPanel(scene, layer);
    // The areas come from the panel just built, so this has to follow buildMissionPanel.
    mm.missions = missionList(p.areas);
    mm.missionPanel = p.panel;
    mm.completedIconTick = p.done.tick;
    mm.shining = p.done.shining;
    mm.prizeArea1 = p.prize1;
    mm.prizeArea2 = p.prize2;
    mm.prizeArea3 = p.prize3;
    mm.claimButton = p.claim;
    mm.claimButtonAd = p.claimAd;
    mm.gotItButton = p.gotIt;
    // Created after the mission panel under the same layer, so the stars fly over the panel and
    // not behind it.
    mm.pointEffect = buildPointEffect(scene, layer);
    mm.missionLockedPanel = buildLockedPanel(scene, layer);
    // The button was built with the menu page; here it only gets its looks, as children.
    const ButtonLooks looks = buildButtonLooks(scene, mm.missionButton.get());
    mm.unlockback = looks.unlockback;
    mm.unlockimg = looks.unlockimg;
    mm.lockback = looks.lockback;
    mm.lockimg = looks.lockimg;
    mm.locktext = looks.locktext;
    mm.redAlert = looks.redAlert;
    // Shares the skin screen's object instead of making another. The handle is copied at this
    // moment, so the skin screen must have set its own first.
    mm.menuSkinNotLoadedYet = ContentKit::manager<SkinScreen>(hub.gameObject()).menuSkinNotLoadedYet;

    // The strip goes under the two level-complete panels that carry it.
    MidTaskManager& mid = ContentKit::manager<MidTaskManager>(hub.gameObject());
    LevelGenerator& gen = ContentKit::manager<LevelGenerator>(hub.gameObject());
    // Two separate strips, since a node can have just one parent; the names differ so that each
    // can be told apart.
    GroupStrip plain = groupStrip(scene, gen.levelCompPanel3End.get(), "progressPanel");
    GroupStrip plus = groupStrip(scene, gen.levelCompPanel3Endplus.get(), "progressPanelNew");
    mid.progressPanel = plain.holder;
    // Stops and marks are handed over as whole lists in step, one pair of lists for each strip, so
    // the same index means the same level in all four.
    mid.levelObject = plain.levels;
    mid.completedObject = plain.marks;
    mid.levelObjectNew = plus.levels;
    mid.completedObjectNew = plus.marks;
}

} // namespace zumbrel
