#include "game/content/GameSceneBuilder.h"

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
#include "game/content/GameplayContent.h"
#include "game/content/ContentKit.h"
#include "game/content/LevelContent.h"
#include "game/content/LevelEndContent.h"
#include "game/content/EconomyContent.h"
#include "game/content/MenuContent.h"
#include "game/content/RankContent.h"
#include "game/content/TournamentContent.h"
#include "game/content/UiKit.h"
#include "game/core/Managers.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/menu/PanelBehaviours.h"

namespace zumbrel {

namespace {

using namespace UiKit;

SpriteRenderer* sprite(GameObject* obj, Shape shape, Vec2 size, Color color) {
    return ContentKit::sprite(obj, shape, size, color);
}

GameObject* worldObject(Scene& scene, GameObject* parent, const std::string& name, Vec3 pos) {
    return ContentKit::child(scene, parent, name, pos);
}

// A statue on its pedestal: each level's has its own figure and colours.
GameObject* makeStatue(Scene& scene, GameObject* parent, const std::string& name, int index) {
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
    auto* f = sprite(figure, shapes[index % 4], {1.8f, 1.8f}, c.scaled(0.8f));
    f->setColor("_Color2", c);
    f->starPoints = 5 + index % 3;
    f->outlineColor = Color(255, 255, 255, 140);
    f->outlineWidth = 0.06f;
    statue->setActive(false);
    return statue;
}

GameObject* effectTemplate(Scene& scene, const std::string& name, Shape shape, Color color, float size) {
    GameObject* t = scene.createTemplate(name);
    sprite(t, shape, {size, size}, color);
    return t;
}

} // namespace

void buildGameScene(Scene& scene) {
    // --- the world ---
    GameObject* camObj = worldObject(scene, nullptr, "Main Camera", {0, 0, -10});
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<Camera>();
    cam->orthographicSize = 8.0f;
    cam->backgroundColor = Color::hex(0x5b3df0);

    GameObject* backdrop = worldObject(scene, nullptr, "backdrop", {0, 20, 50});
    auto* sky = sprite(backdrop, Shape::Rectangle, {40, 120}, Palette::skyBottom);
    sky->setColor("_Color2", Palette::skyTop);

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
    ball->setActive(false);

    GameObject* areas = worldObject(scene, nullptr, "areas", {0, 0, 0});
    GameObject* enemies = worldObject(scene, nullptr, "enemies", {0, 0, 0});
    GameObject* effects = worldObject(scene, nullptr, "effects", {0, 0, -2});
    GameObject* bonusPlace = worldObject(scene, nullptr, "bonusItemPlace", {2.5f, 4, 0});

    // --- the hub and its managers ---
    // GlobalVariables goes last so that every manager exists when it wakes.
    auto* perm = hubObj->addComponent<PermData>();
    (void)perm;
    auto* gen = hubObj->addComponent<LevelGenerator>();
    hubObj->addComponent<ColorManager>();
    auto* tutorial = hubObj->addComponent<TutorialManager>();
    auto* buttons = hubObj->addComponent<GameButtonManager>();
    auto* progress = hubObj->addComponent<ProgressManager>();
    auto* gold = hubObj->addComponent<GoldManager>();
    auto* score = hubObj->addComponent<ScoreManager>();
    hubObj->addComponent<SkinManager>();
    hubObj->addComponent<AdmostManager>();
    hubObj->addComponent<NetworkManager>();
    auto* rank = hubObj->addComponent<RankManager>();
    hubObj->addComponent<FBManager>();
    hubObj->addComponent<ProtectorManager>();
    hubObj->addComponent<RewardButtonManager>();
    hubObj->addComponent<GiftManager>();
    hubObj->addComponent<WowManager>();
    hubObj->addComponent<BoosterManager>();
    hubObj->addComponent<BoosterMissionManager>();
    hubObj->addComponent<FBaseManager>();
    hubObj->addComponent<SoundManager>();
    hubObj->addComponent<CountdownManager>();
    hubObj->addComponent<UpgradeManager>();
    hubObj->addComponent<ArmorManager>();
    hubObj->addComponent<CollectableManager>();
    hubObj->addComponent<EventController>();
    hubObj->addComponent<FuelRecoverManager>();
    hubObj->addComponent<LocalNotificationManager>();
    hubObj->addComponent<BuildingManager>();
    hubObj->addComponent<InternetManager>();
    auto* aggression = hubObj->addComponent<AgressionManager>();
    hubObj->addComponent<MidTaskManager>();
    hubObj->addComponent<LevelBackGroundManager>();
    hubObj->addComponent<PopupController>();
    hubObj->addComponent<ComboManager>();
    hubObj->addComponent<TreasureManager>();
    auto* missions = hubObj->addComponent<MissionManager>();
    auto* tournament = hubObj->addComponent<TournamentManager>();
    hubObj->addComponent<UMPManager>();
    hubObj->addComponent<AppOpenManager>();

    gen->spawnAreaEnvironment = areas;
    gen->spawnAreaEnemies = enemies;
    gen->spawnAreaBullets = effects;
    buildLevelContent(scene, hubObj, camObj);
    tutorial->onTutorialAfterBlockPoint = worldObject(scene, nullptr, "tutorialStartPoint", {0, -3.5f, 0});

    GameObject* agressionEffect = worldObject(scene, nullptr, "agressionEffect", {0, 0, -2});
    GameObject* dragon = worldObject(scene, agressionEffect, "dragon", {0, 0, 0});
    dragon->addComponent<TrailRenderer>();
    agressionEffect->setActive(false);
    aggression->agressionEffect = agressionEffect;

    // --- the screens ---
    GameObject* canvasObj = scene.createObject("canvas");
    canvasObj->addComponent<Canvas>();
    canvasObj->addComponent<RectTransform>()->stretch();
    const Vec2 top{0.5f, 1.0f}, bottom{0.5f, 0.0f}, centre{0.5f, 0.5f};
    const Vec2 topLeft{0.0f, 1.0f}, topRight{1.0f, 1.0f};

    // In-level overlay: everything the player sees during play lives under infoCanvas.
    GameObject* infoCanvas = fill(scene, canvasObj, "infoCanvas");
    GameObject* gameui = fill(scene, infoCanvas, "gameui");
    // A faint strip behind the band sets the HUD apart from the play under it.
    GameObject* band = node(scene, gameui, "hudBand", top, {0, -HudBand::height / 2}, {0, HudBand::height});
    if (auto* rt = band->getComponent<RectTransform>()) {
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
    }
    band->addComponent<Image>()->setGradient(Color(10, 12, 50, 150), Color(10, 12, 50, 90));
    // The HUD keeps to the band along the top (UiKit's HudBand); the camera frames play below it.
    const Vec2 barSize{HudBand::levelBarWidth, HudBand::topHeight};
    GameObject* progressArea = panel(scene, gameui, "progressarea", top, {0, HudBand::topRow}, barSize);
    GameObject* progressBarText = label(scene, progressArea, "progressBarText", "LEVEL 1", centre, {0, 20},
                                        {HudBand::levelBarWidth - 40, 44}, 38);
    GameObject* levelProgress = slider(scene, progressArea, "levelProgress", centre, {0, -20},
                                       {HudBand::levelBarWidth - 50, 24});
    // Just under the band, clear of the start area's star and of the ball's start.
    GameObject* goup = label(scene, gameui, "goup", "GO UP!", top, {0, -HudBand::height - 80}, {800, 130}, 100,
                             Palette::gold);
    goup->setActive(false);
    GameObject* boosterProgress = panel(scene, gameui, "boosterprogress", top, {0, HudBand::topRow}, barSize,
                                        Palette::orange, Palette::orangeTop);
    progress->progressBarSlider = levelProgress;
    progress->progressBarSliderBooster = slider(scene, boosterProgress, "boosterProgressSlider", centre, {0, -20},
                                                {HudBand::levelBarWidth - 50, 24});
    boosterProgress->setActive(false);
    // The level's points on the left, its running time bonus on the right: the level's award.
    GameObject* awardPanel = fill(scene, gameui, "awardPanel");
    GameObject* scoreBox = panel(scene, awardPanel, "scoreBox", top, {HudBand::scoreX, HudBand::midRow},
                                 {HudBand::scoreWidth, HudBand::midHeight}, Palette::ink, Palette::panelBottom, 38);
    score->scoreText = label(scene, scoreBox, "scoreText", "0", centre, {0, 0}, {HudBand::scoreWidth - 30, 60}, 44,
                             Palette::white);
    GameObject* bonusBox = panel(scene, awardPanel, "bonusBox", top, {HudBand::bonusX, HudBand::midRow},
                                 {HudBand::bonusWidth, HudBand::midHeight}, Palette::ink, Palette::panelBottom, 38);
    label(scene, bonusBox, "bonusCaption", "BONUS", centre, {-52, 0}, {106, 60}, 28, Palette::white, true,
          TextAlign::MiddleRight);
    score->bonusText = label(scene, bonusBox, "bonusText", "700", centre, {60, 0}, {96, 60}, 42, Palette::gold,
                             true, TextAlign::MiddleLeft);
    infoCanvas->setActive(false);

    // Main menu.
    GameObject* menuPanel = fill(scene, canvasObj, "menuPanel");
    GameObject* environmentPanel = fill(scene, menuPanel, "environmentPanel");
    // Gold, fuel, collectables and settings stay on in a level, so they keep to the HUD band too.
    GameObject* goldButton = panel(scene, environmentPanel, "goldButton", topLeft, {HudBand::pillX, HudBand::topRow},
                                   {HudBand::pillWidth, HudBand::topHeight}, Palette::ink, Palette::panelBottom, 45);
    GameObject* goldText = label(scene, goldButton, "goldText", "0", {0.5f, 0.5f}, {30, 0}, {170, 70}, 50,
                                 Palette::gold);
    gold->goldText = goldText;
    coinIcon(scene, goldButton, {-HudBand::pillWidth / 2 + 42, 0}, 64);
    GameObject* shieldButton = panel(scene, environmentPanel, "shieldButton", topLeft,
                                     {HudBand::pillX, HudBand::midRow}, {HudBand::pillWidth, HudBand::midHeight},
                                     Palette::ink, Palette::panelBottom, 38);
    label(scene, shieldButton, "fuelText", "FUEL 100", {0.5f, 0.5f}, {-24, 0}, {180, 60}, 32);
    GameObject* bidonImg = canIcon(scene, shieldButton, "bidonImg", {HudBand::pillWidth / 2 - 28, 0}, 46);
    GameObject* settings = iconButton(scene, environmentPanel, "mainsettingsButton", "II", topRight,
                                      {HudBand::fromRight(0), HudBand::topRow}, HudBand::buttonSize, Palette::blue,
                                      Palette::blueTop);
    GameObject* eggs = panel(scene, environmentPanel, "mainEggArea", topRight, {HudBand::fromRight(1), HudBand::topRow},
                             {HudBand::buttonSize, HudBand::buttonSize}, Palette::pink, Palette::pinkTop,
                             HudBand::buttonSize / 2);
    label(scene, eggs, "eggText", "0/4", {0.5f, 0.5f}, {0, 0}, {76, 50}, 32);
    GameObject* scorePanel = panel(scene, environmentPanel, "scorePanel", top, {0, -560}, {520, 100},
                                   Palette::ink, Palette::panelBottom, 50);
    label(scene, scorePanel, "scoreCaption", "SCORE", {0.5f, 0.5f}, {-110, 0}, {240, 80}, 52, Palette::white, true,
          TextAlign::MiddleRight);
    score->hiScoreText = label(scene, scorePanel, "hiScoreText", "0", {0.5f, 0.5f}, {135, 0}, {220, 80}, 52,
                               Palette::gold, true, TextAlign::MiddleLeft);

    GameObject* startPanel = fill(scene, menuPanel, "startPanel");
    // The running total belongs to the menu page; in a level the level's own points show there.
    scorePanel->setParent(startPanel, false);
    label(scene, startPanel, "title", "ZUMBREL", top, {0, -420}, {1000, 220}, 180, Palette::gold);
    label(scene, startPanel, "levelCaption", "LEVEL", bottom, {-70, 700}, {300, 100}, 80);
    GameObject* levelText = label(scene, startPanel, "levelText", "1", bottom, {190, 700}, {200, 110}, 90,
                                  Palette::gold, true, TextAlign::MiddleLeft);
    GameObject* normalStart = button(scene, startPanel, "normalStartButton", "PLAY", bottom, {0, 520}, {620, 200},
                                     Palette::green, Palette::greenTop, 110);
    GameObject* tapToStart = button(scene, startPanel, "tapToStartButton", "TAP TO START", bottom, {0, 520},
                                    {720, 200}, Palette::orange, Palette::orangeTop, 80);
    tapToStart->setActive(false);
    GameObject* tapToStartText = label(scene, startPanel, "tapToStartText", "TAP TO START", bottom, {0, 400},
                                       {700, 90}, 56);
    tapToStartText->setActive(false);
    GameObject* rewardArea = node(scene, startPanel, "mainRewardButtonArea", bottom, {0, 820}, {700, 160});
    button(scene, rewardArea, "mainRewardedGasButton", "FREE FUEL", centre, {0, 0}, {520, 140}, Palette::blue,
           Palette::blueTop, 60);
    rewardArea->setActive(false);
    GameObject* menuButton1 = button(scene, startPanel, "menuButton1", "SKINS", bottom, {-340, 270}, {300, 130},
                                     Palette::pink, Palette::pinkTop, 54);
    GameObject* menuButton2 = button(scene, startPanel, "menuButton2", "SKINS", bottom, {-340, 270}, {300, 130},
                                     Palette::grey, Palette::greyTop, 54);
    menuButton1->setActive(false);

    // Under the menu page, so leaving the page for a level takes the menu's buttons along.
    GameObject* startMenu = node(scene, startPanel, "startMenu", bottom, {0, 270}, {1000, 150});
    GameObject* tournamentButton = button(scene, startMenu, "tournamentButton", "RACE", centre, {0, 0}, {300, 130},
                                          Palette::orange, Palette::orangeTop, 54);
    GameObject* lockedText = label(scene, tournamentButton, "lockedText", "UNLOCK \nLVL 1", {0.5f, 1.0f}, {0, 40},
                                   {300, 90}, 36);
    lockedText->setActive(false);
    GameObject* missionButton = button(scene, startMenu, "missionButton", "TASKS", centre, {340, 0}, {300, 130},
                                       Palette::blue, Palette::blueTop, 54);
    missionButton->setActive(false);
    startMenu->setActive(false);

    GameObject* tournamentPanel = modal(scene, canvasObj, "tournamentPanel", {940, 1300}, "TOURNAMENT");
    tournamentPanel->setActive(false);

    // Settings icons that show the off state, on the settings button.
    GameObject* vibrationOff = label(scene, settings, "vibrationOff", "x", {1.0f, 0.0f}, {0, 0}, {50, 50}, 40,
                                     Palette::pink);
    vibrationOff->setActive(false);
    GameObject* soundsOff = label(scene, settings, "soundsOff", "x", {0.0f, 0.0f}, {0, 0}, {50, 50}, 40, Palette::pink);
    soundsOff->setActive(false);

    // In-level buttons.
    // In-level buttons: on the band's button row, out of the ball's way (home, S, W, G from the left;
    // shop, B, F, R from the right).
    const float d = HudBand::buttonSize, row = HudBand::buttonRow;
    GameObject* skinButton = iconButton(scene, gameui, "inGameSkinButton", "S", topLeft, {HudBand::fromLeft(1), row},
                                        d, Palette::pink, Palette::pinkTop);
    GameObject* spinnerButton = iconButton(scene, gameui, "inGameSpinnerButton", "W", topLeft,
                                           {HudBand::fromLeft(2), row}, d, Palette::orange, Palette::orangeTop);
    GameObject* boosterButton = iconButton(scene, gameui, "inGameboosterButton", "B", topRight,
                                           {HudBand::fromRight(1), row}, d, Palette::green, Palette::greenTop);
    boosterButton->setActive(false);
    GameObject* fuelGButton = iconButton(scene, gameui, "fuelGButton", "F", topRight, {HudBand::fromRight(2), row}, d,
                                         Palette::blue, Palette::blueTop);
    fuelGButton->setActive(false);
    GameObject* rankButton = iconButton(scene, gameui, "rankButtonInGame", "R", topRight, {HudBand::fromRight(3), row},
                                        d, Palette::blue, Palette::blueTop);
    rankButton->setActive(false);
    GameObject* rankAnim = label(scene, rankButton, "rankButtonInGamePosAnim", "!", {1, 1}, {0, 0}, {60, 60}, 50,
                                 Palette::gold);
    rankAnim->setActive(false);

    // Tutorial.
    GameObject* tutorialPanel = fill(scene, canvasObj, "tutorialPanel");
    // The practice captions sit just under the HUD band, clear of the start area's star, the
    // ball and the upward aim marker.
    label(scene, tutorialPanel, "hold", "HOLD TO SLOW TIME", top, {0, -HudBand::height - 70}, {900, 90}, 60);
    label(scene, tutorialPanel, "aim", "DRAG UP, THEN LET GO", top, {0, -HudBand::height - 70}, {900, 90}, 60);
    tutorialPanel->setActive(false);

    // Level start bar, victory, award and fuel mini-game.
    GameObject* levelStartBar = panel(scene, canvasObj, "levelStartBar", bottom, {0, 330}, {980, 300});
    button(scene, levelStartBar, "startButton", "START", centre, {0, 0}, {520, 170}, Palette::green,
           Palette::greenTop, 90);
    levelStartBar->addComponent<LevelStartBarController>();
    // The ball waits for START.
    levelStartBar->addComponent<PlayerMoveController>()->letMoveOnDisable = true;
    levelStartBar->setActive(false);
    // Under the HUD band on every supported screen, so the level's points stay readable.
    GameObject* victoryAnim = label(scene, canvasObj, "victoryAnim", "VICTORY!", centre, {0, 300}, {900, 200}, 150,
                                    Palette::gold);
    victoryAnim->setActive(false);
    GameObject* fuelGamePanel = modal(scene, canvasObj, "fuelGamePanel", {940, 1400}, "FILL THE TANK");
    fuelGamePanel->setActive(false);

    // Offline earnings: the offer made to a player who comes back after a while.
    GameObject* offlinePanel = modal(scene, canvasObj, "offlineEarningPanel", {920, 1000}, "WELCOME BACK!");
    GameObject* offlineCard = offlinePanel->find("card");
    label(scene, offlineCard, "offlineCaption", "YOU EARNED WHILE AWAY", centre, {0, 230}, {820, 90}, 52);
    gold->offlineEarningVal = label(scene, offlineCard, "offlineEarningVal", "0", centre, {0, 90}, {600, 160}, 130,
                                    Palette::gold);
    bindButton(button(scene, offlineCard, "claimOfflineEarningAd", "x2 WATCH AD", bottom, {0, 330}, {600, 160},
                      Palette::orange, Palette::orangeTop, 70),
               "GoldManager", "claimOfflineEarningAd");
    bindButton(button(scene, offlineCard, "claimOfflineEarningNormal", "CLAIM", bottom, {0, 150}, {480, 140},
                      Palette::green, Palette::greenTop, 64),
               "GoldManager", "claimOfflineEarningNormal");
    bindButton(iconButton(scene, offlineCard, "closeOfflineearningPanel", "X", topRight, {-40, -40}, 100,
                          Palette::grey, Palette::greyTop),
               "GoldManager", "closeOfflineearningPanel");
    offlinePanel->setActive(false);
    gold->offlineEarningPanel = offlinePanel;

    // The golden path's entry: free when its countdown has run out, otherwise through an ad.
    GameObject* gpArea = modal(scene, canvasObj, "goldenPathMainArea", {920, 1000}, "GOLDEN PATH");
    GameObject* gpCard = gpArea->find("card");
    gold->nextfreetext = label(scene, gpCard, "nextfreetext", "NEXT FREE IN", centre, {0, 200}, {700, 80}, 52);
    gold->timetext = label(scene, gpCard, "timetext", "00:00", centre, {0, 90}, {500, 130}, 110, Palette::gold);
    gold->gpFreeButton = button(scene, gpCard, "gpFreeButton", "PLAY FREE", bottom, {0, 240}, {560, 160},
                                Palette::green, Palette::greenTop, 70);
    bindButton(gold->gpFreeButton.get(), "GameButtonManager", "startGoldenPathFree");
    gold->gpAdButton = button(scene, gpCard, "gpAdButton", "PLAY WITH AD", bottom, {0, 240}, {560, 160},
                              Palette::orange, Palette::orangeTop, 64);
    bindButton(gold->gpAdButton.get(), "GameButtonManager", "startGoldenPathWithAd");
    // Closing the overlay gives up the golden path for a normal level, not a level with a held ball.
    bindButton(iconButton(scene, gpCard, "cancelGoldenPathMain", "X", topRight, {-40, -40}, 100, Palette::grey,
                          Palette::greyTop),
               "GoldManager", "cancelGoldenPathMain");
    gpArea->setActive(false);
    gold->goldenPathMainArea = gpArea;

    // Layers for the screens built further down, once the hub exists: the level's end under the
    // upgrade and booster screens, the menu's dialogs over both.
    GameObject* levelEndLayer = fill(scene, canvasObj, "levelEndScreens");
    GameObject* economyLayer = fill(scene, canvasObj, "economyScreens");
    GameObject* menuLayer = fill(scene, canvasObj, "menuScreens");

    // The loading overlay sits over everything until the first screen is ready.
    GameObject* preparing = fill(scene, canvasObj, "preparing");
    auto* prepBg = preparing->addComponent<Image>();
    prepBg->shape = Shape::Rectangle;
    prepBg->setGradient(Palette::skyBottom, Palette::skyTop);
    prepBg->raycastTarget = true;
    label(scene, preparing, "title", "ZUMBREL", centre, {0, 300}, {1000, 240}, 200, Palette::gold);
    GameObject* prepBall = node(scene, preparing, "ball", centre, {0, 20}, {180, 180});
    auto* pb = prepBall->addComponent<Image>();
    pb->shape = Shape::Circle;
    pb->setGradient(Color::hex(0xff5a5f), Color::hex(0xffb0a0));
    pb->outlineColor = Color::white();
    pb->outlineWidth = 8;
    GameObject* prepereSlider = slider(scene, preparing, "prepereSlider", centre, {0, -260}, {760, 70});
    label(scene, preparing, "loadingText", "LOADING...", centre, {0, -370}, {700, 90}, 56);
    preparing->setActive(false);

    // The consent form, above the loading overlay.
    GameObject* consentPanel = modal(scene, canvasObj, "consentForm", {940, 1100}, "YOUR PRIVACY");
    GameObject* consentCard = consentPanel->find("card");
    GameObject* consentTitle = consentPanel->find("card/ribbon/title");
    GameObject* consentBody = label(scene, consentCard, "consentText", "", centre, {0, 120}, {820, 520}, 48,
                                    Palette::white, false, TextAlign::MiddleCenter);
    // Body copy wraps over several lines instead of shrinking onto one.
    consentBody->getComponent<Text>()->shrinkToFit = false;
    GameObject* accept = button(scene, consentCard, "consentAccept", "ACCEPT", bottom, {0, 300}, {560, 160});
    GameObject* refuse = button(scene, consentCard, "consentRefuse", "NO, THANKS", bottom, {0, 120}, {560, 130},
                                Palette::grey, Palette::greyTop, 56);
    bindButton(accept, "ConsentFormView", "accept");
    bindButton(refuse, "ConsentFormView", "refuse");
    consentPanel->setActive(false);
    auto* consentView = canvasObj->addComponent<ConsentFormView>();
    consentView->panel = consentPanel;
    consentView->titleText = consentTitle;
    consentView->bodyText = consentBody;

    // Ads, the banner and reminder notices draw over everything else.
    buildAdContent(scene, canvasObj);

    bindButton(normalStart, "GameButtonManager", "startWithInternetCheck");
    bindButton(tapToStart, "GameButtonManager", "startWithInternetCheck");
    bindButton(levelStartBar->find("startButton"), "GameButtonManager", "closeLevelStartBarWithLevelUsage");

    // --- wiring the hub ---
    buttons->startPanel = startPanel;
    buttons->infoCanvas = infoCanvas;
    buttons->vibrationOff = vibrationOff;
    buttons->soundsOff = soundsOff;
    buttons->inGameSkinButton = skinButton;
    buttons->inGameSpinnerButton = spinnerButton;
    buttons->inGameboosterButton = boosterButton;
    buttons->fuelGButton = fuelGButton;
    rank->rankButtonInGame = rankButton;
    rank->rankButtonInGamePosAnim = rankAnim;
    missions->missionButton = missionButton;
    tournament->tournamentButton = tournamentButton;
    tournament->tournamentPanel = tournamentPanel;
    tournament->lockedText = lockedText;

    auto* hub = hubObj->addComponent<GlobalVariables>();
    hub->player = ball;
    hub->firstBottom = firstBottom;
    for (int i = 0; i < 16; ++i)
        hub->statues.push_back(makeStatue(scene, statues, "levelStatue" + std::to_string(i + 1), i));
    hub->statue1 = makeStatue(scene, statues, "statue1", 2);
    hub->statue1->setLocalPosition({-3.2f, -2.6f, 1});
    hub->statue1->setLocalScale({0.6f, 0.6f, 1});
    hub->statue2 = makeStatue(scene, statues, "statue2", 5);
    hub->statue2->setLocalPosition({3.2f, -2.6f, 1});
    hub->statue2->setLocalScale({0.6f, 0.6f, 1});
    hub->menuPanel = menuPanel;
    hub->startMenu = startMenu;
    hub->environmentPanel = environmentPanel;
    hub->tutorialPanel = tutorialPanel;
    hub->preparing = preparing;
    hub->prepereSlider = prepereSlider;
    hub->awardPanel = awardPanel;
    hub->scorePanel = scorePanel;
    hub->victoryAnim = victoryAnim;
    hub->fuelGamePanel = fuelGamePanel;
    hub->levelStartBar = levelStartBar;
    hub->gameui = gameui;
    // The level-1 hint is the text that goes once the climb has begun.
    hub->goUpText = goup;
    hub->levelText = levelText;
    hub->progressBarText = progressBarText;
    hub->menuButton1 = menuButton1;
    hub->menuButton2 = menuButton2;
    hub->normalStartButton = normalStart;
    hub->tapToStartButton = tapToStart;
    hub->tapToStartText = tapToStartText;
    hub->mainRewardButtonArea = rewardArea;
    hub->mainEggArea = eggs;
    hub->mainsettingsButton = settings;
    hub->goldButton = goldButton;
    hub->shieldButton = shieldButton;
    hub->bidonImg = bidonImg;
    hub->goldPopupTemplate = effectTemplate(scene, "goldPopup", Shape::Circle, Palette::gold, 0.5f);
    hub->notEnoughGoldPopupTemplate = effectTemplate(scene, "notEnoughGoldPopup", Shape::RoundedRectangle,
                                                     Palette::pink, 0.6f);
    hub->flagEffect = effectTemplate(scene, "flagEffect", Shape::Triangle, Palette::pink, 0.6f);
    hub->injuryEffect = effectTemplate(scene, "injuryEffect", Shape::Star, Color::hex(0xff3b3b), 0.9f);
    hub->bonusItemPlace = bonusPlace;
    GameObject* bonusItem = scene.createTemplate("bonusItem");
    bonusItem->setTag("bonus");
    auto* bonusSprite = sprite(bonusItem, Shape::Star, {0.9f, 0.9f}, Palette::orange);
    bonusSprite->setColor("_Color2", Palette::gold);
    hub->bonusItemTemplate = bonusItem;

    // The "+n" popup of a hit or kill, drawn over the enemies; its text sits two levels down.
    GameObject* scoreAnim = scene.createTemplate("scoreAnim");
    scoreAnim->addComponent<DestroyAfter>()->seconds = 0.9f;
    GameObject* popupBody = worldObject(scene, scoreAnim, "popup", {0, 0.6f, 0});
    GameObject* popupLabel = worldObject(scene, popupBody, "text", {0, 0, 0});
    auto* popupText = popupLabel->addComponent<Text>();
    popupText->fontSize = 0.7f;
    popupText->bold = true;
    popupText->outlineColor = Color(30, 20, 70, 255);
    popupText->outlineWidth = 0.06f;
    score->scoreAnim = scoreAnim;

    buildGameplayContent(scene, hubObj, camObj, ball, canvasObj);
    buildLevelEndContent(scene, *hub, levelEndLayer);
    buildEconomyContent(scene, *hub, economyLayer);
    buildMenuContent(scene, *hub, menuLayer);
    buildRankContent(scene, *hub, menuLayer);
    buildTournamentContent(scene, *hub, canvasObj, camObj);
}

} // namespace zumbrel
