#pragma once
// The game scene's pages under the canvas: the in-level overlay (HUD band, level progress, the
// level's award), the menu's band (gold, fuel, collectables, settings, the running total) and the
// menu page with its start buttons.

#include "engine/GameObject.h"

namespace zumbrel {

class Scene;
class GoldManager;
class ProgressManager;
class ScoreManager;

namespace menu_page {

// In-level overlay: everything the player sees during play lives under infoCanvas.
struct Hud {
    GameObject* infoCanvas;
    GameObject* gameui;
    GameObject* awardPanel;
    GameObject* progressBarText;
    GameObject* goup;
};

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

Hud buildHud(Scene& scene, GameObject* canvasObj, ProgressManager* progress, ScoreManager* score);
MenuBand buildMenuBand(Scene& scene, GameObject* canvasObj, GoldManager* gold, ScoreManager* score);
StartPage buildStartPage(Scene& scene, GameObject* canvasObj, const MenuBand& band);
// Offline earnings: the offer made to a player who comes back after a while.
void buildOfflineEarnings(Scene& scene, GameObject* canvasObj, GoldManager* gold);

} // namespace menu_page

} // namespace zumbrel
