/*
 * Builds the game scene in code, from camera, ball and statues to the menu, in-level display and
 * dialogs, and wires the finished objects into the managers and the hub. Several steps return a
 * small struct of pointers that later steps use as parents or wiring targets, so the call order in
 * buildGameScene follows these needs. Managers go on the hub object before the screens exist, and
 * GlobalVariables joins them once the screens it points to are built. The order of creation under
 * the canvas decides what covers what, so empty layers are reserved early for screens that can
 * only be built with the hub. Many panels are built in full and then switched off, and the
 * managers or the hub keep pointers to them.
 */
#include "game/content/GameSceneBuilder.h"
#include "game/content/TreasureContent.h"

#include <string>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ConsentFormView.h"
#include "game/content/AdContent.h"
#include "game/content/FeelContent.h"
#include "game/content/GameplayContent.h"
#include "game/content/ContentKit.h"
#include "game/content/LevelContent.h"
#include "game/content/LevelEndContent.h"
#include "game/content/CollectableContent.h"
#include "game/content/EconomyContent.h"
#include "game/content/FuelGameContent.h"
#include "game/content/MenuContent.h"
#include "game/content/MissionContent.h"
#include "game/content/RankContent.h"
#include "game/content/ShareRateContent.h"
#include "game/content/SkinContent.h"
#include "game/content/TournamentContent.h"
#include "game/content/UiKit.h"
#include "game/ads/AdPolicy.h"
#include "game/ads/AppOpenManager.h"
#include "game/ads/ConsentStep.h"
#include "game/core/PermData.h"
#include "game/core/PopupController.h"
#include "game/flow/RemoteConfigStartup.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/ArmorManager.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/ProtectorManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/gameplay/TutorialManager.h"
#include "game/gameplay/WowManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/ColorManager.h"
#include "game/level/LevelBackGroundManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/FuelRecoverManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/ProgressManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/CollectableManager.h"
#include "game/meta/CountdownManager.h"
#include "game/meta/GiftManager.h"
#include "game/meta/MidTaskManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SkinManager.h"
#include "game/meta/TreasureManager.h"
#include "game/online/InternetManager.h"
#include "game/online/NetworkManager.h"
#include "game/online/RankManager.h"
#include "game/online/TournamentManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/rewards/BoosterMissionManager.h"
#include "game/rewards/RewardButtonManager.h"
#include "game/services/AttributionStart.h"
#include "game/services/EventController.h"
#include "game/services/LevelEventReporter.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/RateUsManager.h"
#include "game/services/SocialShareManager.h"
#include "game/services/SoundManager.h"
#include "game/core/GlobalVariables.h"
#include "game/flow/FloorHooks.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/gameplay/PlayEvents.h"
#include "game/menu/PanelBehaviours.h"

namespace zumbrel {

namespace {

using namespace UiKit;

SpriteRenderer* sprite(GameObject* obj, Shape shape, Vec2 size, Color color) {
    return ContentKit::sprite(obj, shape, size, color);
}

// A null parent is how buildWorld makes its top-level objects. Under a parent, pos is relative to
// that parent, which makeStatue relies on for its pedestal and figure.
GameObject* worldObject(Scene& scene, GameObject* parent, const std::string& name, Vec3 pos) {
    return ContentKit::child(scene, parent, name, pos);
}

// A statue on its pedestal: each level's has its own figure and colours.
GameObject* makeStatue(Scene& scene, GameObject* parent, const std::string& name, int index) {
    // Colour, shape and star points each cycle on their own from index. Index 8 gives colour 2,
    // shape 0 (the star) and 5 + 8 % 3 = 7 points. The look repeats after 12, the least common
    // multiple of 6, 4 and 3, so index 12 looks like index 0. The index must not be negative,
    // because % would then give a negative array position.
    static const Color kColours[] = {Color::hex(0xffd23f), Color::hex(0x7bdcff), Color::hex(0xff7bac),
                                     Color::hex(0x9dff6a), Color::hex(0xc49bff), Color::hex(0xffa24d)};
    const Color c = kColours[index % 6];
    GameObject* statue = worldObject(scene, parent, name, {0, -2.0f, 1});
    GameObject* base = worldObject(scene, statue, "pedestal", {0, -1.1f, 0});
    auto* b = sprite(base, Shape::RoundedRectangle, {2.4f, 0.7f}, Color::hex(0x8a8fb8));
    b->setColor("_Color2", Color::hex(0xc9cde8));
    b->shadowColor = Color(0, 0, 30, 70);
    GameObject* figure = worldObject(scene, statue, "figure", {0, 0.3f, 0});
    const Shape shapes[] = {Shape::Star, Shape::Circle, Shape::Triangle, Shape::RoundedRectangle};
    // The first colour is the statue's own colour darkened to 0.8 and the second is the full
    // colour, so one palette entry gives both ends of the figure's shading.
    auto* f = sprite(figure, shapes[index % 4], {1.8f, 1.8f}, c.scaled(0.8f));
    f->setColor("_Color2", c);
    f->starPoints = 5 + index % 3;
    f->outlineColor = Color(255, 255, 255, 140);
    f->outlineWidth = 0.06f;
    // Statues start hidden. Callers may still move and scale them afterwards, as addHub does with
    // the two small ones.
    statue->setActive(false);
    return statue;
}

// Makes a one-sprite template in a square of the given size. It sets no tag and no second colour,
// so an object that needs either has to add it itself, as the bonus item does.
GameObject* effectTemplate(Scene& scene, const std::string& name, Shape shape, Color color, float size) {
    GameObject* t = scene.createTemplate(name);
    sprite(t, shape, {size, size}, color);
    return t;
}

// Anchors are fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top right.
// Offsets from a top anchor therefore go down with a negative y, and offsets from a bottom anchor
// go up with a positive one.
constexpr Vec2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f};
constexpr Vec2 kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};

// The world's markers and containers, the hub object and the ball.
struct World {
    GameObject* camObj;
    GameObject* firstBottom;
    GameObject* statues;
    GameObject* hubObj;
    GameObject* ball;
    GameObject* areas;
    GameObject* enemies;
    // Serves two purposes: it is the effects container and also the generator's spawn area for
    // bullets.
    GameObject* effects;
    GameObject* bonusPlace;
};

// Lays out the world by distance from the camera, which stands at z -10. The effects container is
// nearest at -2, then the ball at 0, the statues at 1, the ground at 2 and the backdrop at 50. A
// new object needs a z that fits this order.
World buildWorld(Scene& scene) {
    GameObject* camObj = worldObject(scene, nullptr, "Main Camera", {0, 0, -10});
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<Camera>();
    cam->orthographicSize = 8.0f;
    cam->backgroundColor = Color::hex(0x5b3df0);

    GameObject* backdrop = worldObject(scene, nullptr, "backdrop", {0, 20, 50});
    auto* sky = sprite(backdrop, Shape::Rectangle, {40, 120}, Palette::skyBottom);
    sky->setColor("_Color2", Palette::skyTop);

    // The ball takes its starting height from this marker a few lines down, so the marker must be
    // made first, and moving it moves the ball too. The x and z of the ball stay 0 whatever the
    // marker says.
    GameObject* startpoint = worldObject(scene, nullptr, "startpoint", {0, -3.5f, 0});
    worldObject(scene, nullptr, "camstartpoint", {0, 0, -10});
    GameObject* firstBottom = worldObject(scene, nullptr, "firstBottom", {0, -8, 0});
    GameObject* ground = worldObject(scene, nullptr, "ground", {0, -7.5f, 2});
    auto* g = sprite(ground, Shape::RoundedRectangle, {12, 3}, Color::hex(0x2f9e5a));
    g->setColor("_Color2", Color::hex(0x6fe08f));

    GameObject* statues = worldObject(scene, nullptr, "statues", {0, 0, 0});
    GameObject* hubObj = scene.createObject("GameManager");
    GameObject* ball = worldObject(scene, nullptr, "player", {0, startpoint->position().y, 0});
    ball->setTag("player");
    auto* ballSprite = sprite(ball, Shape::Circle, {0.8f, 0.8f}, Color::hex(0xff5a5f));
    ballSprite->setColor("_Color2", Color::hex(0xffb0a0));
    ballSprite->outlineColor = Color::white();
    ballSprite->outlineWidth = 0.06f;
    ballSprite->shadowColor = Color(0, 0, 40, 80);
    auto* trail = ball->addComponent<TrailRenderer>();
    trail->startColor = Color(255, 255, 255, 180);
    ball->addComponent<PlayerControl>();
    // The ball is switched off only after its sprite, trail and control are attached. Other code
    // can still reach it while it is hidden, through the hub's player pointer that addHub sets.
    ball->setActive(false);

    GameObject* areas = worldObject(scene, nullptr, "areas", {0, 0, 0});
    GameObject* enemies = worldObject(scene, nullptr, "enemies", {0, 0, 0});
    GameObject* effects = worldObject(scene, nullptr, "effects", {0, 0, -2});
    GameObject* bonusPlace = worldObject(scene, nullptr, "bonusItemPlace", {2.5f, 4, 0});
    // The values are matched to the fields of World by position alone, and they all have the same
    // type. Swapping two of them, or adding a field in the middle of the struct, still compiles
    // and silently wires the wrong object. The other structs of GameObject pointers here are
    // returned the same way.
    return {camObj, firstBottom, statues, hubObj, ball, areas, enemies, effects, bonusPlace};
}

// The managers the scene set-up wires screens into.
struct Managers {
    LevelGenerator* gen;
    TutorialManager* tutorial;
    GameButtonManager* buttons;
    ProgressManager* progress;
    GoldManager* gold;
    ScoreManager* score;
    RankManager* rank;
    AggressionManager* aggression;
    MissionManager* missions;
    TournamentManager* tournament;
};

// Every manager on the hub object. GlobalVariables is added later, last, so that every manager
// exists when it wakes.
Managers addManagers(GameObject* hubObj) {
    hubObj->addComponent<PermData>();
    auto* gen = hubObj->addComponent<LevelGenerator>();
    hubObj->addComponent<ColorManager>();
    auto* tutorial = hubObj->addComponent<TutorialManager>();
    auto* buttons = hubObj->addComponent<GameButtonManager>();
    auto* progress = hubObj->addComponent<ProgressManager>();
    auto* gold = hubObj->addComponent<GoldManager>();
    auto* score = hubObj->addComponent<ScoreManager>();
    hubObj->addComponent<SkinManager>();
    hubObj->addComponent<AdPolicy>();
    hubObj->addComponent<NetworkManager>();
    auto* rank = hubObj->addComponent<RankManager>();
    hubObj->addComponent<LevelEventReporter>();
    hubObj->addComponent<ProtectorManager>();
    hubObj->addComponent<RewardButtonManager>();
    hubObj->addComponent<GiftManager>();
    hubObj->addComponent<WowManager>();
    hubObj->addComponent<BoosterManager>();
    hubObj->addComponent<BoosterMissionManager>();
    hubObj->addComponent<RemoteConfigStartup>();
    hubObj->addComponent<SoundManager>();
    hubObj->addComponent<CountdownManager>();
    hubObj->addComponent<UpgradeManager>();
    hubObj->addComponent<ArmorManager>();
    hubObj->addComponent<CollectableManager>();
    hubObj->addComponent<EventController>();
    hubObj->addComponent<AttributionStart>();
    hubObj->addComponent<SocialShareManager>();
    hubObj->addComponent<RateUsManager>();
    hubObj->addComponent<FuelRecoverManager>();
    hubObj->addComponent<LocalNotificationManager>();
    hubObj->addComponent<BuildingManager>();
    hubObj->addComponent<InternetManager>();
    auto* aggression = hubObj->addComponent<AggressionManager>();
    hubObj->addComponent<MidTaskManager>();
    hubObj->addComponent<LevelBackGroundManager>();
    hubObj->addComponent<PopupController>();
    hubObj->addComponent<ComboManager>();
    hubObj->addComponent<TreasureManager>();
    auto* missions = hubObj->addComponent<MissionManager>();
    auto* tournament = hubObj->addComponent<TournamentManager>();
    hubObj->addComponent<ConsentStep>();
    hubObj->addComponent<AppOpenManager>();
    hubObj->addComponent<PlayEvents>();
    return {gen, tutorial, buttons, progress, gold, score, rank, aggression, missions, tournament};
}

// The level's containers, its templates and the aggression effect.
void buildLevelWorld(Scene& scene, const World& world, const Managers& m) {
    m.gen->spawnAreaEnvironment = world.areas;
    m.gen->spawnAreaEnemies = world.enemies;
    m.gen->spawnAreaBullets = world.effects;
    buildLevelContent(scene, world.hubObj, world.camObj);
    // The point has the same position as the startpoint marker, but as a separate literal.
    // Changing the ball's starting height means changing -3.5 in both places.
    m.tutorial->onTutorialAfterBlockPoint = worldObject(scene, nullptr, "tutorialStartPoint", {0, -3.5f, 0});

    // The dragon's trail hangs under the effect object, so switching this one parent shows or
    // hides the whole effect. AggressionManager keeps a pointer to it, since it starts hidden.
    GameObject* aggressionEffect = worldObject(scene, nullptr, "agressionEffect", {0, 0, -2});
    GameObject* dragon = worldObject(scene, aggressionEffect, "dragon", {0, 0, 0});
    dragon->addComponent<TrailRenderer>();
    aggressionEffect->setActive(false);
    m.aggression->aggressionEffect = aggressionEffect;
}

// In-level overlay: everything the player sees during play lives under infoCanvas.
struct Hud {
    GameObject* infoCanvas;
    GameObject* gameui;
    GameObject* awardPanel;
    GameObject* progressBarText;
    GameObject* goup;
};

// Builds the in-level display and hands its sliders and texts straight to the progress and score
// managers. Only the objects that later steps need as parents or for the hub come back in Hud.
Hud buildHud(Scene& scene, GameObject* canvasObj, ProgressManager* progress, ScoreManager* score) {
    GameObject* infoCanvas = fill(scene, canvasObj, "infoCanvas");
    GameObject* gameui = fill(scene, infoCanvas, "gameui");
    // A faint strip behind the band sets the HUD apart from the play under it.
    GameObject* band = node(scene, gameui, "hudBand",
                            {.anchor = kTop, .pos = {0, -HudBand::height / 2}, .size = {0, HudBand::height}});
    // node was given a single anchor point, so the anchors are spread here along the top edge from
    // left to right. The band's width of 0 then adds nothing to that span and the strip is as wide
    // as gameui. Its centre sits half its height below the top, so it covers exactly the height of
    // the band.
    if (auto* rt = band->getComponent<RectTransform>()) {
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
    }
    band->addComponent<Image>()->setGradient(Color(10, 12, 50, 150), Color(10, 12, 50, 90));
    // The HUD keeps to the band along the top (UiKit's HudBand); the camera frames play below it.
    const Vec2 barSize{HudBand::levelBarWidth, HudBand::topHeight};
    GameObject* progressArea =
        panel(scene, gameui, "progressarea", {.anchor = kTop, .pos = {0, HudBand::topRow}, .size = barSize});
    GameObject* progressBarText = label(scene, progressArea, "progressBarText", "LEVEL 1",
                                        {.pos = {0, 20}, .size = {HudBand::levelBarWidth - 40, 44}}, {.fontSize = 38});
    // Caption and slider share the bar without touching. About the panel's middle, the caption box
    // runs from -2 to 42 and the slider from -32 to -8, which leaves 6 units between them.
    GameObject* levelProgress =
        slider(scene, progressArea, "levelProgress", {.pos = {0, -20}, .size = {HudBand::levelBarWidth - 50, 24}});
    // Just under the band, clear of the start area's star and of the ball's start.
    GameObject* goup =
        label(scene, gameui, "goup", "GO UP!", {.anchor = kTop, .pos = {0, -HudBand::height - 80}, .size = {800, 130}},
              {.fontSize = 100, .color = Palette::gold});
    // The hint has its own switch, separate from infoCanvas, and addHub stores it as goUpText. Its
    // box is 130 high and centred 80 below the band, so it starts 15 units under the band's lower
    // edge.
    goup->setActive(false);
    // Has the same anchor, position and size as progressarea, so the booster bar takes the place
    // of the level bar instead of sitting beside it. ProgressManager holds both sliders, while
    // this panel starts hidden.
    GameObject* boosterProgress =
        panel(scene, gameui, "boosterprogress", {.anchor = kTop, .pos = {0, HudBand::topRow}, .size = barSize},
              Palette::orange, Palette::orangeTop);
    progress->progressBarSlider = levelProgress;
    progress->progressBarSliderBooster = slider(scene, boosterProgress, "boosterProgressSlider",
                                                {.pos = {0, -20}, .size = {HudBand::levelBarWidth - 50, 24}});
    boosterProgress->setActive(false);
    // The level's points on the left, its running time bonus on the right: the level's award.
    GameObject* awardPanel = fill(scene, gameui, "awardPanel");
    // Both boxes hang under awardPanel, so the hub can show or hide the points and the bonus
    // together with one switch.
    GameObject* scoreBox = panel(
        scene, awardPanel, "scoreBox",
        {.anchor = kTop, .pos = {HudBand::scoreX, HudBand::midRow}, .size = {HudBand::scoreWidth, HudBand::midHeight}},
        Palette::ink, Palette::panelBottom, 38);
    score->scoreText =
        label(scene, scoreBox, "scoreText", "0", {.size = {HudBand::scoreWidth - 30, 60}}, {.fontSize = 44});
    GameObject* bonusBox = panel(
        scene, awardPanel, "bonusBox",
        {.anchor = kTop, .pos = {HudBand::bonusX, HudBand::midRow}, .size = {HudBand::bonusWidth, HudBand::midHeight}},
        Palette::ink, Palette::panelBottom, 38);
    // The caption is right-aligned and its value left-aligned, so they stay side by side whatever
    // the number's length. The caption box ends at x 1 and the value box runs from 12 to 108, so
    // the bonus box has to be at least 216 wide to hold it.
    label(scene, bonusBox, "bonusCaption", "BONUS", {.pos = {-52, 0}, .size = {106, 60}},
          {.fontSize = 28, .align = TextAlign::MiddleRight});
    score->bonusText = label(scene, bonusBox, "bonusText", "700", {.pos = {60, 0}, .size = {96, 60}},
                             {.fontSize = 42, .color = Palette::gold, .align = TextAlign::MiddleLeft});
    // Hiding the parent hides the whole display while gameui and the award boxes stay switched on
    // themselves. One switch therefore brings them back, but goup and boosterprogress were
    // switched off on their own and need a switch each.
    infoCanvas->setActive(false);
    return {infoCanvas, gameui, awardPanel, progressBarText, goup};
}

// The main menu's band: gold, fuel, collectables, settings and the running total.
struct MenuBand {
    GameObject* menuPanel;
    GameObject* environmentPanel;
    GameObject* goldButton;
    GameObject* shieldButton;
    GameObject* fuelCanImg;
    GameObject* settings;
    GameObject* eggs;
    GameObject* scorePanel;
};

// The band hangs under environmentPanel, which is a child of menuPanel. For gold, fuel and
// settings to stay visible in a level, menuPanel has to stay active, and leaving the menu must
// hide startPanel instead.
MenuBand buildMenuBand(Scene& scene, GameObject* canvasObj, GoldManager* gold, ScoreManager* score) {
    GameObject* menuPanel = fill(scene, canvasObj, "menuPanel");
    GameObject* environmentPanel = fill(scene, menuPanel, "environmentPanel");
    // Gold, fuel, collectables and settings stay on in a level, so they keep to the HUD band too.
    GameObject* goldButton = panel(scene, environmentPanel, "goldButton",
                                   {.anchor = kTopLeft,
                                    .pos = {HudBand::pillX, HudBand::topRow},
                                    .size = {HudBand::pillWidth, HudBand::topHeight}},
                                   Palette::ink, Palette::panelBottom, 45);
    GameObject* goldText = label(scene, goldButton, "goldText", "0", {.pos = {30, 0}, .size = {170, 70}},
                                 {.fontSize = 50, .color = Palette::gold});
    gold->goldText = goldText;
    // Offsets count from the middle of the pill, so half its width is taken off to reach the left
    // end. At 42 from that end, a 64-wide coin covers 10 to 74 and leaves the space to its right
    // for the amount.
    coinIcon(scene, goldButton, {-HudBand::pillWidth / 2 + 42, 0}, 64);
    GameObject* shieldButton = panel(scene, environmentPanel, "shieldButton",
                                     {.anchor = kTopLeft,
                                      .pos = {HudBand::pillX, HudBand::midRow},
                                      .size = {HudBand::pillWidth, HudBand::midHeight}},
                                     Palette::ink, Palette::panelBottom, 38);
    // This label is not kept in MenuBand. Code that changes it has to look it up under
    // shieldButton by the name "fuelText", so the name must stay as it is. The same holds for
    // "eggText" under the egg area.
    label(scene, shieldButton, "fuelText", "FUEL 100", {.pos = {-24, 0}, .size = {180, 60}}, {.fontSize = 32});
    // Mirrors the coin at the other end of the pill: the centre is 28 from the right edge and the
    // icon is 46 wide, so it ends 5 units inside the edge.
    GameObject* fuelCanImg = canIcon(scene, shieldButton, "bidonImg", {HudBand::pillWidth / 2 - 28, 0}, 46);
    GameObject* settings =
        iconButton(scene, environmentPanel, "mainsettingsButton", "II", kTopRight,
                   {HudBand::fromRight(0), HudBand::topRow}, HudBand::buttonSize, Palette::blue, Palette::blueTop);
    GameObject* eggs = panel(scene, environmentPanel, "mainEggArea",
                             {.anchor = kTopRight,
                              .pos = {HudBand::fromRight(1), HudBand::topRow},
                              .size = {HudBand::buttonSize, HudBand::buttonSize}},
                             Palette::pink, Palette::pinkTop, HudBand::buttonSize / 2);
    label(scene, eggs, "eggText", "0/4", {.size = {76, 50}}, {.fontSize = 32});
    // This parent is only for the moment: buildStartPage moves the panel under startPanel. Both
    // parents are made with fill, so the top anchor and the offset of -560 mean the same place
    // under either one.
    GameObject* scorePanel =
        panel(scene, environmentPanel, "scorePanel", {.anchor = kTop, .pos = {0, -560}, .size = {520, 100}},
              Palette::ink, Palette::panelBottom, 50);
    label(scene, scorePanel, "scoreCaption", "SCORE", {.pos = {-110, 0}, .size = {240, 80}},
          {.fontSize = 52, .align = TextAlign::MiddleRight});
    // The value box runs from x 25 to 245 in a panel that reaches 260 on each side. A longer total
    // has 15 units to spare before it meets the edge.
    score->hiScoreText = label(scene, scorePanel, "hiScoreText", "0", {.pos = {135, 0}, .size = {220, 80}},
                               {.fontSize = 52, .color = Palette::gold, .align = TextAlign::MiddleLeft});
    return {menuPanel, environmentPanel, goldButton, shieldButton, fuelCanImg, settings, eggs, scorePanel};
}

// The menu page: title, level, the start buttons and the menu's buttons; then the tournament's panel.
struct StartPage {
    GameObject* startPanel;
    GameObject* levelText;
    GameObject* normalStart;
    GameObject* tapToStart;
    GameObject* tapToStartText;
    GameObject* rewardArea;
    GameObject* menuButton1;
    GameObject* menuButton2;
    GameObject* startMenu;
    GameObject* tournamentButton;
    GameObject* lockedText;
    GameObject* missionButton;
    GameObject* tournamentPanel;
};

// Must run after buildMenuBand, whose menuPanel becomes the parent of the page and whose score
// panel is moved onto it. Whatever hangs under startPanel disappears with the page when a level
// begins.
StartPage buildStartPage(Scene& scene, GameObject* canvasObj, const MenuBand& band) {
    GameObject* menuPanel = band.menuPanel;
    GameObject* scorePanel = band.scorePanel;
    GameObject* startPanel = fill(scene, menuPanel, "startPanel");
    // The running total belongs to the menu page; in a level the level's own points show there.
    scorePanel->setParent(startPanel, false);
    label(scene, startPanel, "title", "ZUMBREL", {.anchor = kTop, .pos = {0, -420}, .size = {1000, 220}},
          {.fontSize = 180, .color = Palette::gold});
    label(scene, startPanel, "levelCaption", "LEVEL", {.anchor = kBottom, .pos = {-70, 700}, .size = {300, 100}},
          {.fontSize = 80});
    // The caption's box ends at x 80 and this one starts at 90, and the text is left-aligned, so a
    // number with more digits grows to the right, away from the word.
    GameObject* levelText =
        label(scene, startPanel, "levelText", "1", {.anchor = kBottom, .pos = {190, 700}, .size = {200, 110}},
              {.fontSize = 90, .color = Palette::gold, .align = TextAlign::MiddleLeft});
    GameObject* normalStart = button(scene, startPanel, "normalStartButton", "PLAY",
                                     {.anchor = kBottom, .pos = {0, 520}, .size = {620, 200}}, {.fontSize = 110});
    // Stands in the same place as PLAY and starts hidden, so one of the two is meant to show at a
    // time. buildGameScene binds both to the same handler, so the choice between them changes the
    // look and not what a press does.
    GameObject* tapToStart = button(scene, startPanel, "tapToStartButton", "TAP TO START",
                                    {.anchor = kBottom, .pos = {0, 520}, .size = {720, 200}},
                                    {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 80});
    tapToStart->setActive(false);
    GameObject* tapToStartText = label(scene, startPanel, "tapToStartText", "TAP TO START",
                                       {.anchor = kBottom, .pos = {0, 400}, .size = {700, 90}}, {.fontSize = 56});
    tapToStartText->setActive(false);
    // The area is a plain holder around the button. The hub keeps the area, so the offer is shown
    // or hidden through it, and the button inside is reached by its name.
    GameObject* rewardArea =
        node(scene, startPanel, "mainRewardButtonArea", {.anchor = kBottom, .pos = {0, 820}, .size = {700, 160}});
    button(scene, rewardArea, "mainRewardedGasButton", "FREE FUEL", {.size = {520, 140}},
           {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 60});
    rewardArea->setActive(false);
    GameObject* menuButton1 =
        button(scene, startPanel, "menuButton1", "SKINS", {.anchor = kBottom, .pos = {-340, 270}, .size = {300, 130}},
               {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 54});
    // The two SKINS buttons share place, size and caption and differ in colour. The grey one is
    // visible at first because menuButton1 is hidden below. Code that swaps them has to switch
    // both, or they lie on top of each other.
    GameObject* menuButton2 =
        button(scene, startPanel, "menuButton2", "SKINS", {.anchor = kBottom, .pos = {-340, 270}, .size = {300, 130}},
               {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 54});
    menuButton1->setActive(false);

    // Under the menu page, so leaving the page for a level takes the menu's buttons along.
    GameObject* startMenu =
        node(scene, startPanel, "startMenu", {.anchor = kBottom, .pos = {0, 270}, .size = {1000, 150}});
    // RACE is centred in startMenu, TASKS is 340 to its right, and the SKINS buttons are 340 to
    // the left at the same height on the page. With buttons 300 wide, this makes one row with gaps
    // of 40, although SKINS has a different parent.
    GameObject* tournamentButton = button(scene, startMenu, "tournamentButton", "RACE", {.size = {300, 130}},
                                          {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 54});
    GameObject* lockedText = label(scene, tournamentButton, "lockedText", "UNLOCK \nLVL 1",
                                   {.anchor = {0.5f, 1.0f}, .pos = {0, 40}, .size = {300, 90}}, {.fontSize = 36});
    lockedText->setActive(false);
    GameObject* missionButton =
        button(scene, startMenu, "missionButton", "TASKS", {.pos = {340, 0}, .size = {300, 130}},
               {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 54});
    // TASKS is hidden twice, by its own switch and by startMenu below. Showing the row alone
    // brings up RACE but not TASKS, which waits for a switch through the pointer that
    // MissionManager holds.
    missionButton->setActive(false);
    startMenu->setActive(false);

    // Hangs directly under the canvas, so hiding the start page does not take it along.
    // TournamentManager gets the pointer in wireManagers.
    GameObject* tournamentPanel = modal(scene, canvasObj, "tournamentPanel", {940, 1300}, "TOURNAMENT");
    tournamentPanel->setActive(false);
    return {startPanel,  levelText, normalStart,      tapToStart, tapToStartText, rewardArea,     menuButton1,
            menuButton2, startMenu, tournamentButton, lockedText, missionButton,  tournamentPanel};
}

// The settings button's off marks and the round buttons of the HUD band.
struct InLevelButtons {
    GameObject* vibrationOff;
    GameObject* soundsOff;
    GameObject* skinButton;
    GameObject* spinnerButton;
    GameObject* boosterButton;
    GameObject* fuelGButton;
    GameObject* rankButton;
    GameObject* rankAnim;
};

// Joins two screens: the off marks go on the menu band's settings button, and the round buttons go
// under gameui. Both must therefore be built first.
InLevelButtons buildInLevelButtons(Scene& scene, GameObject* settings, GameObject* gameui) {
    // Settings icons that show the off state, on the settings button.
    GameObject* vibrationOff = label(scene, settings, "vibrationOff", "x", {.anchor = {1.0f, 0.0f}, .size = {50, 50}},
                                     {.fontSize = 40, .color = Palette::pink});
    vibrationOff->setActive(false);
    // The two marks sit at opposite bottom corners of the button, so sound and vibration can be
    // shown as off at the same time.
    GameObject* soundsOff = label(scene, settings, "soundsOff", "x", {.anchor = {0.0f, 0.0f}, .size = {50, 50}},
                                  {.fontSize = 40, .color = Palette::pink});
    soundsOff->setActive(false);

    // In-level buttons: on the band's button row, out of the ball's way (home, S, W, G from the left;
    // shop, B, F, R from the right).
    const float d = HudBand::buttonSize, row = HudBand::buttonRow;
    // Slots are counted from 0 at each edge. The buttons here take 1 and 2 from the left and 1 to
    // 3 from the right. Slot 0 on both sides and slot 3 on the left stay free for home, shop and
    // G, so a new button must not use those.
    GameObject* skinButton = iconButton(scene, gameui, "inGameSkinButton", "S", kTopLeft, {HudBand::fromLeft(1), row},
                                        d, Palette::pink, Palette::pinkTop);
    GameObject* spinnerButton = iconButton(scene, gameui, "inGameSpinnerButton", "W", kTopLeft,
                                           {HudBand::fromLeft(2), row}, d, Palette::orange, Palette::orangeTop);
    GameObject* boosterButton = iconButton(scene, gameui, "inGameboosterButton", "B", kTopRight,
                                           {HudBand::fromRight(1), row}, d, Palette::green, Palette::greenTop);
    // B, F and R start hidden, while S and W appear as soon as gameui does. Slots are fixed, so a
    // hidden button leaves a gap and the others do not move up.
    boosterButton->setActive(false);
    GameObject* fuelGButton = iconButton(scene, gameui, "fuelGButton", "F", kTopRight, {HudBand::fromRight(2), row}, d,
                                         Palette::blue, Palette::blueTop);
    fuelGButton->setActive(false);
    GameObject* rankButton = iconButton(scene, gameui, "rankButtonInGame", "R", kTopRight, {HudBand::fromRight(3), row},
                                        d, Palette::blue, Palette::blueTop);
    rankButton->setActive(false);
    // The mark is a child of the rank button, so it shows only when both are switched on.
    // RankManager holds a pointer to each of them.
    GameObject* rankAnim = label(scene, rankButton, "rankButtonInGamePosAnim", "!",
                                 {.anchor = {1, 1}, .size = {60, 60}}, {.fontSize = 50, .color = Palette::gold});
    rankAnim->setActive(false);
    return {vibrationOff, soundsOff, skinButton, spinnerButton, boosterButton, fuelGButton, rankButton, rankAnim};
}

// Tutorial captions, the level start bar, victory and the fuel mini-game.
struct PlayPanels {
    GameObject* tutorialPanel;
    GameObject* levelStartBar;
    GameObject* victoryAnim;
    GameObject* fuelGamePanel;
};

PlayPanels buildPlayPanels(Scene& scene, GameObject* canvasObj) {
    GameObject* tutorialPanel = fill(scene, canvasObj, "tutorialPanel");
    // The practice captions sit just under the HUD band, clear of the start area's star, the
    // ball and the upward aim marker.
    label(scene, tutorialPanel, "hold", "HOLD TO SLOW TIME",
          {.anchor = kTop, .pos = {0, -HudBand::height - 70}, .size = {900, 90}}, {.fontSize = 60});
    // Both captions occupy the same spot, from 25 to 115 units below the band, so they must not be
    // visible together. Here only the panel around them is hidden, and each caption is left
    // switched on.
    label(scene, tutorialPanel, "aim", "DRAG UP, THEN LET GO",
          {.anchor = kTop, .pos = {0, -HudBand::height - 70}, .size = {900, 90}}, {.fontSize = 60});
    tutorialPanel->setActive(false);

    // Level start bar, victory, award and fuel mini-game.
    GameObject* levelStartBar =
        panel(scene, canvasObj, "levelStartBar", {.anchor = kBottom, .pos = {0, 330}, .size = {980, 300}});
    // buildGameScene looks this button up by the name "startButton" to bind its handler, because
    // PlayPanels returns the bar and not the button. Renaming it here means changing the lookup
    // there.
    button(scene, levelStartBar, "startButton", "START", {.size = {520, 170}}, {.fontSize = 90});
    levelStartBar->addComponent<LevelStartBarController>();
    // The ball waits for START.
    levelStartBar->addComponent<PlayerMoveController>()->letMoveOnDisable = true;
    levelStartBar->setActive(false);
    // Under the HUD band on every supported screen, so the level's points stay readable.
    GameObject* victoryAnim = label(scene, canvasObj, "victoryAnim", "VICTORY!", {.pos = {0, 300}, .size = {900, 200}},
                                    {.fontSize = 150, .color = Palette::gold});
    victoryAnim->setActive(false);
    // Only the frame is made here. buildFuelGameContent fills it later and finds it through the
    // hub, so the panel has to exist before addHub runs.
    GameObject* fuelGamePanel = modal(scene, canvasObj, "fuelGamePanel", {940, 1400}, "FILL THE TANK");
    fuelGamePanel->setActive(false);
    return {tutorialPanel, levelStartBar, victoryAnim, fuelGamePanel};
}

// Offline earnings: the offer made to a player who comes back after a while.
void buildOfflineEarnings(Scene& scene, GameObject* canvasObj, GoldManager* gold) {
    GameObject* offlinePanel = modal(scene, canvasObj, "offlineEarningPanel", {920, 1000}, "WELCOME BACK!");
    // modal keeps its content under a child named "card". The widgets are attached to that child,
    // so their anchors and offsets count from the card and not from the whole screen.
    GameObject* offlineCard = offlinePanel->find("card");
    label(scene, offlineCard, "offlineCaption", "YOU EARNED WHILE AWAY", {.pos = {0, 230}, .size = {820, 90}},
          {.fontSize = 52});
    gold->offlineEarningVal = label(scene, offlineCard, "offlineEarningVal", "0", {.pos = {0, 90}, .size = {600, 160}},
                                    {.fontSize = 130, .color = Palette::gold});
    // The handler is given as two strings, component and method. The compiler does not check them,
    // so renaming the method or the class in GoldManager has to be repeated here. From the card's
    // bottom, this button covers 250 to 410 and CLAIM covers 80 to 220, which leaves a gap of 30.
    bindButton(button(scene, offlineCard, "claimOfflineEarningAd", "x2 WATCH AD",
                      {.anchor = kBottom, .pos = {0, 330}, .size = {600, 160}},
                      {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 70}),
               "GoldManager", "claimOfflineEarningAd");
    bindButton(button(scene, offlineCard, "claimOfflineEarningNormal", "CLAIM",
                      {.anchor = kBottom, .pos = {0, 150}, .size = {480, 140}}),
               "GoldManager", "claimOfflineEarningNormal");
    bindButton(iconButton(scene, offlineCard, "closeOfflineearningPanel", "X", kTopRight, {-40, -40}, 100,
                          Palette::grey, Palette::greyTop),
               "GoldManager", "closeOfflineearningPanel");
    offlinePanel->setActive(false);
    gold->offlineEarningPanel = offlinePanel;
}

// The golden path's entry: free when its countdown has run out, otherwise through an ad.
void buildGoldenPathEntry(Scene& scene, GameObject* canvasObj, GoldManager* gold) {
    // GoldManager receives the countdown texts, both buttons and the area itself, since each of
    // them has to change with the state of the countdown. The starts go to GameButtonManager,
    // while closing the overlay goes to GoldManager.
    GameObject* gpArea = modal(scene, canvasObj, "goldenPathMainArea", {920, 1000}, "GOLDEN PATH");
    GameObject* gpCard = gpArea->find("card");
    gold->nextfreetext =
        label(scene, gpCard, "nextfreetext", "NEXT FREE IN", {.pos = {0, 200}, .size = {700, 80}}, {.fontSize = 52});
    gold->timetext = label(scene, gpCard, "timetext", "00:00", {.pos = {0, 90}, .size = {500, 130}},
                           {.fontSize = 110, .color = Palette::gold});
    // What the card is for, under the countdown (which a free entry hides).
    label(scene, gpCard, "gpReadyText", "The golden level is ready.\nGrab all the gold you can!",
          {.pos = {0, -70}, .size = {820, 150}}, {.fontSize = 50, .bold = false});
    gold->gpFreeButton = button(scene, gpCard, "gpFreeButton", "PLAY FREE",
                                {.anchor = kBottom, .pos = {0, 240}, .size = {560, 160}}, {.fontSize = 70});
    // The manager's field wraps the pointer, so get() takes the plain pointer out for bindButton.
    bindButton(gold->gpFreeButton.get(), "GameButtonManager", "startGoldenPathFree");
    // Lies exactly over PLAY FREE, at the same anchor, offset and size. Neither button is hidden
    // here, so one has to be switched off through GoldManager's fields before the card is shown.
    gold->gpAdButton =
        button(scene, gpCard, "gpAdButton", "PLAY WITH AD", {.anchor = kBottom, .pos = {0, 240}, .size = {560, 160}},
               {.bottom = Palette::orange, .top = Palette::orangeTop});
    bindButton(gold->gpAdButton.get(), "GameButtonManager", "startGoldenPathWithAd");
    // Closing the overlay gives up the golden path for a normal level, not a level with a held ball.
    bindButton(iconButton(scene, gpCard, "cancelGoldenPathMain", "X", kTopRight, {-40, -40}, 100, Palette::grey,
                          Palette::greyTop),
               "GoldManager", "cancelGoldenPathMain");
    gpArea->setActive(false);
    gold->goldenPathMainArea = gpArea;
}

// The loading overlay sits over everything until the first screen is ready.
struct Preparing {
    GameObject* preparing;
    GameObject* prepareSlider;
};

Preparing buildPreparing(Scene& scene, GameObject* canvasObj) {
    GameObject* preparing = fill(scene, canvasObj, "preparing");
    auto* prepBg = preparing->addComponent<Image>();
    // A plain rectangle covers the screen right into its corners. As a raycast target it also
    // catches touches, so the menu underneath cannot be pressed while the game is still loading.
    prepBg->shape = Shape::Rectangle;
    prepBg->setGradient(Palette::skyBottom, Palette::skyTop);
    prepBg->raycastTarget = true;
    label(scene, preparing, "title", "ZUMBREL", {.pos = {0, 300}, .size = {1000, 240}},
          {.fontSize = 200, .color = Palette::gold});
    GameObject* prepBall = node(scene, preparing, "ball", {.pos = {0, 20}, .size = {180, 180}});
    auto* pb = prepBall->addComponent<Image>();
    pb->shape = Shape::Circle;
    pb->setGradient(Color::hex(0xff5a5f), Color::hex(0xffb0a0));
    pb->outlineColor = Color::white();
    pb->outlineWidth = 8;
    GameObject* prepareSlider = slider(scene, preparing, "prepereSlider", {.pos = {0, -260}, .size = {760, 70}});
    label(scene, preparing, "loadingText", "LOADING...", {.pos = {0, -370}, .size = {700, 90}}, {.fontSize = 56});
    // The overlay is built switched off. The hub gets both the overlay and its slider in addHub,
    // which is how it is shown and its progress moved.
    preparing->setActive(false);
    return {preparing, prepareSlider};
}

// The consent form, above the loading overlay.
void buildConsentForm(Scene& scene, GameObject* canvasObj) {
    GameObject* consentPanel = modal(scene, canvasObj, "consentForm", {940, 1100}, "YOUR PRIVACY");
    GameObject* consentCard = consentPanel->find("card");
    // The title that modal already made in the ribbon is reused, so the view can change its
    // wording. The path depends on the way modal nests its objects and must change with it.
    GameObject* consentTitle = consentPanel->find("card/ribbon/title");
    // The text box reaches down to 140 below the card's middle. The top of ACCEPT is at 380 - 550
    // = -170 on a card 1100 high, so 30 units stay free. A taller box or a higher button would use
    // them up.
    GameObject* consentBody = label(scene, consentCard, "consentText", "", {.pos = {0, 120}, .size = {820, 520}},
                                    {.fontSize = 48, .bold = false});
    // Body copy wraps over several lines instead of shrinking onto one.
    consentBody->getComponent<Text>()->shrinkToFit = false;
    GameObject* accept =
        button(scene, consentCard, "consentAccept", "ACCEPT", {.anchor = kBottom, .pos = {0, 300}, .size = {560, 160}});
    GameObject* refuse = button(scene, consentCard, "consentRefuse", "NO, THANKS",
                                {.anchor = kBottom, .pos = {0, 120}, .size = {560, 130}},
                                {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 56});
    bindButton(accept, "ConsentFormView", "accept");
    bindButton(refuse, "ConsentFormView", "refuse");
    consentPanel->setActive(false);
    // The view sits on the canvas and not on the panel. The panel has just been switched off, and
    // a component on it would be switched off as well.
    auto* consentView = canvasObj->addComponent<ConsentFormView>();
    consentView->panel = consentPanel;
    consentView->titleText = consentTitle;
    consentView->bodyText = consentBody;
}

// The screens' objects the managers hold.
void wireManagers(const Managers& m, const Hud& hud, const StartPage& start, const InLevelButtons& inLevel) {
    m.buttons->startPanel = start.startPanel;
    m.buttons->infoCanvas = hud.infoCanvas;
    m.buttons->vibrationOff = inLevel.vibrationOff;
    m.buttons->soundsOff = inLevel.soundsOff;
    m.buttons->inGameSkinButton = inLevel.skinButton;
    m.buttons->inGameSpinnerButton = inLevel.spinnerButton;
    m.buttons->inGameboosterButton = inLevel.boosterButton;
    m.buttons->fuelGButton = inLevel.fuelGButton;
    m.rank->rankButtonInGame = inLevel.rankButton;
    m.rank->rankButtonInGamePosAnim = inLevel.rankAnim;
    m.missions->missionButton = start.missionButton;
    m.tournament->tournamentButton = start.tournamentButton;
    m.tournament->tournamentPanel = start.tournamentPanel;
    m.tournament->lockedText = start.lockedText;
}

// The hub goes on last: its panels, the statues and the effect templates.
GlobalVariables& addHub(Scene& scene, const World& world, const Hud& hud, const MenuBand& band, const StartPage& start,
                        const PlayPanels& play, const Preparing& prep) {
    auto* hub = world.hubObj->addComponent<GlobalVariables>();
    hub->player = world.ball;
    hub->firstBottom = world.firstBottom;
    // The names count from 1 and the list from 0, so "levelStatue1" is statues[0]. Sixteen statues
    // go past the cycle of 12 looks, so the last four look like the first four.
    for (int i = 0; i < 16; ++i)
        hub->statues.push_back(makeStatue(scene, world.statues, "levelStatue" + std::to_string(i + 1), i));
    // The small pair replaces the position that makeStatue set. At scale 0.6 the pedestal's foot
    // is 1.45 * 0.6 = 0.87 below the statue's origin, so y -2.6 puts it at -3.47, level with the
    // full-size foot at -2 - 1.45 = -3.45. Changing the scale means working out y again.
    hub->statue1 = makeStatue(scene, world.statues, "statue1", 2);
    hub->statue1->setLocalPosition({-3.2f, -2.6f, 1});
    hub->statue1->setLocalScale({0.6f, 0.6f, 1});
    hub->statue2 = makeStatue(scene, world.statues, "statue2", 5);
    hub->statue2->setLocalPosition({3.2f, -2.6f, 1});
    hub->statue2->setLocalScale({0.6f, 0.6f, 1});
    // From here the hub copies pointers out of the screen structs. A panel that is rebuilt or
    // replaced later has to be set here again, or the hub keeps pointing at the old one.
    hub->menuPanel = band.menuPanel;
    hub->startMenu = start.startMenu;
    hub->environmentPanel = band.environmentPanel;
    hub->tutorialPanel = play.tutorialPanel;
    hub->preparing = prep.preparing;
    hub->prepareSlider = prep.prepareSlider;
    hub->awardPanel = hud.awardPanel;
    hub->scorePanel = band.scorePanel;
    hub->victoryAnim = play.victoryAnim;
    hub->fuelGamePanel = play.fuelGamePanel;
    hub->levelStartBar = play.levelStartBar;
    hub->gameui = hud.gameui;
    // The level-1 hint is the text that goes once the climb has begun.
    hub->goUpText = hud.goup;
    hub->levelText = start.levelText;
    hub->progressBarText = hud.progressBarText;
    hub->menuButton1 = start.menuButton1;
    hub->menuButton2 = start.menuButton2;
    hub->normalStartButton = start.normalStart;
    hub->tapToStartButton = start.tapToStart;
    hub->tapToStartText = start.tapToStartText;
    hub->mainRewardButtonArea = start.rewardArea;
    hub->mainEggArea = band.eggs;
    hub->mainsettingsButton = band.settings;
    hub->goldButton = band.goldButton;
    hub->shieldButton = band.shieldButton;
    hub->fuelCanImg = band.fuelCanImg;
    hub->goldPopupTemplate = effectTemplate(scene, "goldPopup", Shape::Circle, Palette::gold, 0.5f);
    hub->notEnoughGoldPopupTemplate = effectTemplate(scene, "notEnoughGoldPopup", Shape::RoundedRectangle,
                                                     Palette::pink, 0.6f);
    hub->flagEffect = effectTemplate(scene, "flagEffect", Shape::Triangle, Palette::pink, 0.6f);
    hub->injuryEffect = effectTemplate(scene, "injuryEffect", Shape::Star, Color::hex(0xff3b3b), 0.9f);
    hub->bonusItemPlace = world.bonusPlace;
    // Built by hand because effectTemplate gives neither a tag nor a second colour. The tag
    // belongs to the template itself, so it has to be set here and not on the sprite.
    GameObject* bonusItem = scene.createTemplate("bonusItem");
    bonusItem->setTag("bonus");
    auto* bonusSprite = sprite(bonusItem, Shape::Star, {0.9f, 0.9f}, Palette::orange);
    bonusSprite->setColor("_Color2", Palette::gold);
    hub->bonusItemTemplate = bonusItem;
    // Gives back a reference to the component on the hub object, which the content builders use.
    // It is valid as long as that object and its component exist.
    return *hub;
}

// The "+n" popup of a hit or kill, drawn over the enemies; its text sits two levels down.
GameObject* scoreAnimTemplate(Scene& scene) {
    GameObject* scoreAnim = scene.createTemplate("scoreAnim");
    // Limits the popup to 0.9 seconds. The component is on the root, so the body and the text
    // below it go at the same time.
    scoreAnim->addComponent<DestroyAfter>()->seconds = 0.9f;
    GameObject* popupBody = worldObject(scene, scoreAnim, "popup", {0, 0.6f, 0});
    GameObject* popupLabel = worldObject(scene, popupBody, "text", {0, 0, 0});
    auto* popupText = popupLabel->addComponent<Text>();
    // This text has no canvas above it, so its size is in world units: 0.7 is a little less than
    // the ball's 0.8. The font sizes of 28 to 200 elsewhere count in canvas units and would be
    // huge here.
    popupText->fontSize = 0.7f;
    popupText->bold = true;
    popupText->outlineColor = Color(30, 20, 70, 255);
    popupText->outlineWidth = 0.06f;
    return scoreAnim;
}

}  // namespace

// Runs in three stages: the world and its managers, then the screens under one canvas, then the
// hub and the content that needs it. Moving a call across these stages breaks the build or the
// layering, because each stage uses pointers from the one before.
void buildGameScene(Scene& scene) {
    const World world = buildWorld(scene);
    const Managers m = addManagers(world.hubObj);
    buildLevelWorld(scene, world, m);

    // --- the screens ---
    GameObject* canvasObj = scene.createObject("canvas");
    canvasObj->addComponent<Canvas>();
    // The canvas root is stretched before any screen is added, since the screens made with fill
    // take their size from their parent.
    canvasObj->addComponent<RectTransform>()->stretch();
    const Hud hud = buildHud(scene, canvasObj, m.progress, m.score);
    const MenuBand band = buildMenuBand(scene, canvasObj, m.gold, m.score);
    const StartPage start = buildStartPage(scene, canvasObj, band);
    const InLevelButtons inLevel = buildInLevelButtons(scene, band.settings, hud.gameui);
    const PlayPanels play = buildPlayPanels(scene, canvasObj);
    buildOfflineEarnings(scene, canvasObj, m.gold);
    buildGoldenPathEntry(scene, canvasObj, m.gold);

    // Layers for the screens built further down, once the hub exists: the level's end under the
    // upgrade and booster screens, the menu's dialogs over both.
    GameObject* levelEndLayer = fill(scene, canvasObj, "levelEndScreens");
    // These layers are empty for now and only hold their place among the canvas's children.
    // Content added to them after the hub exists still lands under the loading overlay and the
    // consent form, which are created next. Added directly to the canvas at that point, it would
    // cover them.
    GameObject* economyLayer = fill(scene, canvasObj, "economyScreens");
    // The skin screens: over the upgrade screen, under the menu's dialogs (a quit question may come
    // up over an open skin page).
    GameObject* skinLayer = fill(scene, canvasObj, "skinScreens");
    GameObject* menuLayer = fill(scene, canvasObj, "menuScreens");

    const Preparing prep = buildPreparing(scene, canvasObj);
    buildConsentForm(scene, canvasObj);

    // Ads, the banner and reminder notices draw over everything else.
    buildAdContent(scene, canvasObj);

    // PLAY and TAP TO START lead to the same method, so a start takes the same path whichever
    // button is showing.
    bindButton(start.normalStart, "GameButtonManager", "startWithInternetCheck");
    bindButton(start.tapToStart, "GameButtonManager", "startWithInternetCheck");
    bindButton(play.levelStartBar->find("startButton"), "GameButtonManager", "closeLevelStartBarWithLevelUsage");

    // --- wiring the hub ---
    wireManagers(m, hud, start, inLevel);
    // Needs every struct built above except the in-level buttons, which went to the managers. The
    // content builders below take the reference it returns, so none of those can move above this
    // line.
    GlobalVariables& hub = addHub(scene, world, hud, band, start, play, prep);
    m.score->scoreAnim = scoreAnimTemplate(scene);

    // Takes the hub object and not the hub reference, so it has to look up any component it needs
    // there. Like the calls after it, it runs when the managers, the hub and the first screens are
    // in place.
    buildGameplayContent(scene, world.hubObj, world.camObj, world.ball, canvasObj);
    buildLevelEndContent(scene, hub, levelEndLayer);
    buildEconomyContent(scene, hub, economyLayer);
    buildMenuContent(scene, hub, menuLayer);
    // Called after the menu content, yet its screens stay below the menu's dialogs, because the
    // layer and not the order of these calls decides that.
    buildSkinContent(scene, hub, skinLayer);
    buildFuelGameContent(scene, hub);
    // Treasure, rank, missions and collectables share menuLayer with the menu's own dialogs.
    // Within one layer a later addition comes out on top, so the order of these calls matters
    // among themselves.
    buildTreasureContent(scene, hub, menuLayer);
    buildRankContent(scene, hub, menuLayer);
    buildFeelContent(scene, hub, world.camObj, world.ball);
    buildShareRateContent(scene, hub);
    // Receives the canvas itself and not a layer, so anything it adds directly there comes after
    // the overlays made earlier.
    buildTournamentContent(scene, hub, canvasObj, world.camObj);
    buildMissionContent(scene, hub, menuLayer);
    buildCollectableContent(scene, hub, menuLayer);
    // Comes last, when the hub object carries its managers and GlobalVariables and the content
    // builders have finished.
    plugFloorHooks(scene, world.hubObj);
}

} // namespace zumbrel
