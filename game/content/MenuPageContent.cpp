/*
 * Builds the widgets of the menu page and of play as node trees under the canvas and links them
 * outward in two ways: labels and sliders that a manager updates go straight into that manager's
 * fields, while panels and buttons the caller has to wire come back in plain structs. The menu
 * band must be built before the start page, which hangs itself under the band's menuPanel and
 * moves the band's scorePanel. The HUD and the offline offer need neither of them. Parts that wait
 * for an event start switched off, and manager pointers are used without a null test.
 */
#include "game/content/MenuPageContent.h"

#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiKit.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/menu/ProgressManager.h"

namespace zumbrel::menu_page {

namespace {
using namespace UiKit;
// Anchors are fractions of the parent with y growing upwards, so offsets from a top anchor are
// negative and offsets from a bottom anchor are positive.
constexpr Vec2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f};
constexpr Vec2 kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};
} // namespace

// Puts the whole overlay under one root, infoCanvas, so a single setActive shows or hides it. Both
// managers must exist already, because their slider and label fields are filled in here.
Hud buildHud(Scene& scene, GameObject* canvasObj, ProgressManager* progress, ScoreManager* score) {
    GameObject* infoCanvas = fill(scene, canvasObj, "infoCanvas");
    GameObject* gameui = fill(scene, infoCanvas, "gameui");
    // A faint strip behind the band sets the HUD apart from the play under it.
    GameObject* band = node(scene, gameui, "hudBand",
                            {.anchor = kTop, .pos = {0, -HudBand::height / 2}, .size = {0, HudBand::height}});
    // The node starts with zero width at a single anchor point. Spreading the anchors to the two
    // top corners makes the width follow the parent, whatever the screen's aspect, while the
    // height stays fixed.
    if (auto* rt = band->getComponent<RectTransform>()) {
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
    }
    band->addComponent<Image>()->setGradient(Color(10, 12, 50, 150), Color(10, 12, 50, 90));
    // The HUD keeps to the band along the top (UiKit's HudBand); the camera frames play below it.
    const Vec2 barSize{HudBand::levelBarWidth, HudBand::topHeight};
    // The bar's box holds two rows: the level text 20 above its middle and the slider 20 below it.
    GameObject* progressArea =
        panel(scene, gameui, "progressarea", {.anchor = kTop, .pos = {0, HudBand::topRow}, .size = barSize});
    GameObject* progressBarText = label(scene, progressArea, {.name = "progressBarText", .text = "LEVEL 1",
                                                              .place = {.pos = {0, 20}, .size = {HudBand::levelBarWidth - 40, 44}},
                                                              .style = {.fontSize = 38}});
    GameObject* levelProgress =
        slider(scene, progressArea, "levelProgress", {.pos = {0, -20}, .size = {HudBand::levelBarWidth - 50, 24}});
    // Just under the band, clear of the start area's star and of the ball's start.
    GameObject* goup =
        label(scene, gameui, {.name = "goup", .text = "GO UP!",
                              .place = {.anchor = kTop, .pos = {0, -HudBand::height - 80}, .size = {800, 130}},
                              .style = {.fontSize = 100, .color = Palette::gold}});
    // Hidden until asked for; the caller gets the handle back in Hud.
    goup->setActive(false);
    // Takes the same place and size as the level bar, so once shown it covers that bar instead of
    // needing room of its own.
    GameObject* boosterProgress =
        panel(scene, gameui, "boosterprogress", {.anchor = kTop, .pos = {0, HudBand::topRow}, .size = barSize},
              Palette::orange, Palette::orangeTop);
    // ProgressManager receives both slider objects here, which is why they are missing from the
    // returned struct.
    progress->progressBarSlider = levelProgress;
    progress->progressBarSliderBooster = slider(scene, boosterProgress, "boosterProgressSlider",
                                                {.pos = {0, -20}, .size = {HudBand::levelBarWidth - 50, 24}});
    // The box is hidden, not the slider in it, so switching on boosterProgress alone brings both
    // into view.
    boosterProgress->setActive(false);
    // The level's points on the left, its running time bonus on the right: the level's award.
    GameObject* awardPanel = fill(scene, gameui, "awardPanel");
    // Score and bonus share the parent awardPanel, so the two boxes can be shown or hidden as one.
    GameObject* scoreBox = panel(
        scene, awardPanel, "scoreBox",
        {.anchor = kTop, .pos = {HudBand::scoreX, HudBand::midRow}, .size = {HudBand::scoreWidth, HudBand::midHeight}},
        Palette::ink, Palette::panelBottom, 38);
    // The score's text object goes to ScoreManager, which can then change it without searching the
    // tree.
    score->scoreText =
        label(scene, scoreBox, {.name = "scoreText", .text = "0", .place = {.size = {HudBand::scoreWidth - 30, 60}},
                                .style = {.fontSize = 44}});
    GameObject* bonusBox = panel(
        scene, awardPanel, "bonusBox",
        {.anchor = kTop, .pos = {HudBand::bonusX, HudBand::midRow}, .size = {HudBand::bonusWidth, HudBand::midHeight}},
        Palette::ink, Palette::panelBottom, 38);
    // The caption is right-aligned and the number left-aligned, so they meet in the middle: the
    // caption's box ends at 1 and the number's begins at 12. The gap between them stays put when
    // the number gains or loses digits.
    label(scene, bonusBox, {.name = "bonusCaption", .text = "BONUS", .place = {.pos = {-52, 0}, .size = {106, 60}},
                            .style = {.fontSize = 28, .align = TextAlign::MiddleRight}});
    score->bonusText = label(scene, bonusBox, {.name = "bonusText", .text = "700",
                                               .place = {.pos = {60, 0}, .size = {96, 60}},
                                               .style = {.fontSize = 42, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    // Switched off last, as the game opens without the overlay. The children keep their own flags,
    // so goup and the booster bar stay hidden when infoCanvas is turned on.
    infoCanvas->setActive(false);
    // Filled by position, and every field has the same pointer type, so the order must match Hud's
    // declaration; a swap would still compile.
    return {infoCanvas, gameui, awardPanel, progressBarText, goup};
}

// Makes menuPanel, the parent the start page later uses, and inside it environmentPanel with the
// widgets that must outlast the menu page. Neither is switched off here.
MenuBand buildMenuBand(Scene& scene, GameObject* canvasObj, GoldManager* gold, ScoreManager* score) {
    GameObject* menuPanel = fill(scene, canvasObj, "menuPanel");
    GameObject* environmentPanel = fill(scene, menuPanel, "environmentPanel");
    // Gold, fuel, collectables and settings stay on in a level, so they keep to the HUD band too.
    GameObject* goldButton = panel(scene, environmentPanel, "goldButton",
                                   {.anchor = kTopLeft,
                                    .pos = {HudBand::pillX, HudBand::topRow},
                                    .size = {HudBand::pillWidth, HudBand::topHeight}},
                                   Palette::ink, Palette::panelBottom, 45);
    // Shifted 30 to the right of the pill's middle to leave the left end free for the coin.
    GameObject* goldText = label(scene, goldButton, {.name = "goldText", .text = "0",
                                                     .place = {.pos = {30, 0}, .size = {170, 70}},
                                                     .style = {.fontSize = 50, .color = Palette::gold}});
    gold->goldText = goldText;
    // Measured from the pill's left end: the coin's centre lies 42 in and its half width is 32, so
    // 10 remain as a margin whatever pillWidth is.
    coinIcon(scene, goldButton, {-HudBand::pillWidth / 2 + 42, 0}, 64);
    // The fuel pill sits under the gold pill: same left offset and width, but in the middle row.
    GameObject* shieldButton = panel(scene, environmentPanel, "shieldButton",
                                     {.anchor = kTopLeft,
                                      .pos = {HudBand::pillX, HudBand::midRow},
                                      .size = {HudBand::pillWidth, HudBand::midHeight}},
                                     Palette::ink, Palette::panelBottom, 38);
    label(scene, shieldButton, {.name = "fuelText", .text = "FUEL 100", .place = {.pos = {-24, 0}, .size = {180, 60}},
                                .style = {.fontSize = 32}});
    // Mirrors the coin at the other end: 28 in from the right with a half width of 23 leaves a
    // margin of 5. The fuel text is shifted 24 left to make room.
    GameObject* fuelCanImg = canIcon(scene, shieldButton, "bidonImg", {HudBand::pillWidth / 2 - 28, 0}, 46);
    // fromRight counts places from the right edge: settings takes place 0 and the collectables
    // take place 1, so a further button here needs a place of its own.
    GameObject* settings =
        iconButton(scene, environmentPanel, "mainsettingsButton", "II", kTopRight,
                   {HudBand::fromRight(0), HudBand::topRow}, HudBand::buttonSize, Palette::blue, Palette::blueTop);
    // Half the side as corner radius turns the square panel into a disc.
    GameObject* eggs = panel(scene, environmentPanel, "mainEggArea",
                             {.anchor = kTopRight,
                              .pos = {HudBand::fromRight(1), HudBand::topRow},
                              .size = {HudBand::buttonSize, HudBand::buttonSize}},
                             Palette::pink, Palette::pinkTop, HudBand::buttonSize / 2);
    label(scene, eggs, {.name = "eggText", .text = "0/4", .place = {.size = {76, 50}}, .style = {.fontSize = 32}});
    // Built here although buildStartPage moves it to the menu page; until that runs it belongs to
    // environmentPanel and would show along with it.
    GameObject* scorePanel =
        panel(scene, environmentPanel, "scorePanel", {.anchor = kTop, .pos = {0, -560}, .size = {520, 100}},
              Palette::ink, Palette::panelBottom, 50);
    label(scene, scorePanel, {.name = "scoreCaption", .text = "SCORE", .place = {.pos = {-110, 0}, .size = {240, 80}},
                              .style = {.fontSize = 52, .align = TextAlign::MiddleRight}});
    // The caption's box ends at 10 and this one begins at 25, so the number grows to the right,
    // away from the word.
    score->hiScoreText = label(scene, scorePanel, {.name = "hiScoreText", .text = "0",
                                                   .place = {.pos = {135, 0}, .size = {220, 80}},
                                                   .style = {.fontSize = 52, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    return {menuPanel, environmentPanel, goldButton, shieldButton, fuelCanImg, settings, eggs, scorePanel};
}

// Needs a finished band: startPanel becomes a child of its menuPanel and its scorePanel changes
// parent. The StartPage handles then let the caller bind the buttons and switch between the
// alternatives that share a place.
StartPage buildStartPage(Scene& scene, GameObject* canvasObj, const MenuBand& band) {
    GameObject* menuPanel = band.menuPanel;
    // Both the old and the new parent are made with fill, so the panel's offset of 560 from the
    // top holds under either. After the move it shows and hides with the start page.
    GameObject* scorePanel = band.scorePanel;
    GameObject* startPanel = fill(scene, menuPanel, "startPanel");
    // The running total belongs to the menu page; in a level the level's own points show there.
    scorePanel->setParent(startPanel, false);
    label(scene, startPanel, {.name = "title", .text = "ZUMBREL",
                              .place = {.anchor = kTop, .pos = {0, -420}, .size = {1000, 220}},
                              .style = {.fontSize = 180, .color = Palette::gold}});
    label(scene, startPanel, {.name = "levelCaption", .text = "LEVEL",
                              .place = {.anchor = kBottom, .pos = {-70, 700}, .size = {300, 100}},
                              .style = {.fontSize = 80}});
    GameObject* levelText =
        label(scene, startPanel, {.name = "levelText", .text = "1",
                                  .place = {.anchor = kBottom, .pos = {190, 700}, .size = {200, 110}},
                                  .style = {.fontSize = 90, .color = Palette::gold, .align = TextAlign::MiddleLeft}});
    GameObject* normalStart = button(scene, startPanel, "normalStartButton", "PLAY",
                                     {.anchor = kBottom, .pos = {0, 520}, .size = {620, 200}}, {.fontSize = 110});
    // Sits on the same spot as normalStart, so one of the two should be active at a time; PLAY is
    // the one that starts visible.
    GameObject* tapToStart = button(scene, startPanel, "tapToStartButton", "TAP TO START",
                                    {.anchor = kBottom, .pos = {0, 520}, .size = {720, 200}},
                                    {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 80});
    tapToStart->setActive(false);
    GameObject* tapToStartText = label(scene, startPanel, {.name = "tapToStartText", .text = "TAP TO START",
                                                           .place = {.anchor = kBottom, .pos = {0, 400}, .size = {700, 90}},
                                                           .style = {.fontSize = 56}});
    tapToStartText->setActive(false);
    // The area wraps the button so that the whole offer is toggled through one handle.
    GameObject* rewardArea =
        node(scene, startPanel, "mainRewardButtonArea", {.anchor = kBottom, .pos = {0, 820}, .size = {700, 160}});
    button(scene, rewardArea, "mainRewardedGasButton", "FREE FUEL", {.size = {520, 140}},
           {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 60});
    rewardArea->setActive(false);
    GameObject* menuButton1 =
        button(scene, startPanel, "menuButton1", "SKINS", {.anchor = kBottom, .pos = {-340, 270}, .size = {300, 130}},
               {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 54});
    // The grey twin of menuButton1 on the very same spot. The grey one starts visible and the pink
    // one hidden, so changing the look means swapping both flags.
    GameObject* menuButton2 =
        button(scene, startPanel, "menuButton2", "SKINS", {.anchor = kBottom, .pos = {-340, 270}, .size = {300, 130}},
               {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 54});
    menuButton1->setActive(false);

    // Under the menu page, so leaving the page for a level takes the menu's buttons along.
    GameObject* startMenu =
        node(scene, startPanel, "startMenu", {.anchor = kBottom, .pos = {0, 270}, .size = {1000, 150}});
    // With menuButton1 and menuButton2 at -340 and missionButton at 340, this makes a row of
    // three: each is 300 wide, which leaves gaps of 40. The skins buttons hang from startPanel, so
    // hiding startMenu does not hide them.
    GameObject* tournamentButton = button(scene, startMenu, "tournamentButton", "RACE", {.size = {300, 130}},
                                          {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 54});
    GameObject* lockedText = label(scene, tournamentButton, {.name = "lockedText", .text = "UNLOCK \nLVL 1",
                                                             .place = {.anchor = {0.5f, 1.0f}, .pos = {0, 40}, .size = {300, 90}},
                                                             .style = {.fontSize = 36}});
    lockedText->setActive(false);
    GameObject* missionButton =
        button(scene, startMenu, "missionButton", "TASKS", {.pos = {340, 0}, .size = {300, 130}},
               {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 54});
    // Hidden separately from its parent, so both startMenu and this button must be switched on
    // before it appears.
    missionButton->setActive(false);
    startMenu->setActive(false);

    // A child of the canvas and not of startPanel, so it can stay open while the page behind it is
    // hidden.
    GameObject* tournamentPanel = modal(scene, canvasObj, "tournamentPanel", {940, 1300}, "TOURNAMENT");
    tournamentPanel->setActive(false);
    // The order follows StartPage's fields; a new handle must go into the same position in both
    // places.
    return {startPanel,  levelText, normalStart,      tapToStart, tapToStartText, rewardArea,     menuButton1,
            menuButton2, startMenu, tournamentButton, lockedText, missionButton,  tournamentPanel};
}

// Offline earnings: the offer made to a player who comes back after a while.
void buildOfflineEarnings(Scene& scene, GameObject* canvasObj, GoldManager* gold) {
    GameObject* offlinePanel = modal(scene, canvasObj, "offlineEarningPanel", {920, 1000}, "WELCOME BACK!");
    // The contents go on the modal's inner node named "card", so this lookup depends on the name
    // that modal gives it.
    GameObject* offlineCard = offlinePanel->find("card");
    label(scene, offlineCard, {.name = "offlineCaption", .text = "YOU EARNED WHILE AWAY",
                               .place = {.pos = {0, 230}, .size = {820, 90}}, .style = {.fontSize = 52}});
    gold->offlineEarningVal = label(scene, offlineCard, {.name = "offlineEarningVal", .text = "0",
                                                         .place = {.pos = {0, 90}, .size = {600, 160}},
                                                         .style = {.fontSize = 130, .color = Palette::gold}});
    // Buttons reach their handler through the manager's and the method's names as text, so
    // renaming a GoldManager method means changing the string here too.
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
    // The panel starts closed, and GoldManager keeps the handle needed to open it, so nothing is
    // returned.
    offlinePanel->setActive(false);
    gold->offlineEarningPanel = offlinePanel;
}

} // namespace zumbrel::menu_page
