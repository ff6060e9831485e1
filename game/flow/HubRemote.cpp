// The remote values handed out once the start-up wait ends: each manager takes its own
// (applyRemote), the hub its switches, and the screens that come in versions are chosen in one
// place (choosePanelVariants).

#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/core/RemoteValues.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/ArmorManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SkinManager.h"
#include "game/meta/TreasureManager.h"
#include "game/online/RankManager.h"
#include "game/online/TournamentManager.h"
#include "game/services/EventController.h"

namespace zumbrel {

using namespace hub_detail;

void GlobalVariables::applyArrivedRemoteValues() {
    // Missions only add a button and a panel: switching them on (or off) mid-session moves
    // nothing the player is in the middle of.
    const RemoteValues values;
    const bool missions = values.on("missionsOn");
    if (missions == missionsOn) return;
    Log::debug(std::string("***missionsOn arrived: ") + (missions ? "1" : "0"));
    missionsOn = missions;
    missionManager->applyRemote(values);
}

void GlobalVariables::afterWaitProcesses() {
    applyRemoteValues();
    remoteValuesApplied = true;
    // Offline earnings, under a guard of their own.
    guarded("offline earnings", [this] {
        const RemoteValues values;
        const int offlineOn = values.number("offlineearningson");
        Log::debug("offlineearningson-> " + std::to_string(offlineOn));
        offlineEarningsOn = offlineOn == 1;
        offlineEarningsVal = values.number("offlineearningval");
        offlineearningsminutes = values.number("offlineearningsminutes");
        Log::debug("offlineearningsminutes-> " + std::to_string(offlineearningsminutes));
        offlineEarningsNotiOn = values.on("offlineearningsnotion");
        goldManager->checkOfflineEarnings();
    });
}

void GlobalVariables::applyRemoteValues() {
    const RemoteValues values;
    // One guarded step each: a manager that is missing or refuses a value costs a log line and
    // leaves every other manager its values. The order matters only where a comment says so.
    // The hub's own switches first: managers read them (the missions read missionsOn).
    guarded("remote values: hub", [&] { applyRemote(values); });
    guarded("remote values: buildings", [&] { buildingManager->applyRemote(values); });
    guarded("remote values: events", [&] { eventController->applyRemote(values); });
    guarded("remote value", [&] { adPolicy->resetPermanent(); });
    guarded("remote values: saved data", [&] { permData->applyRemote(values); });
    guarded("remote values: aggression", [&] { aggressionManager->startAggressionBar(); });
    // The armor prices before the upgrade screen, which shows them.
    guarded("remote values: armor", [&] { armorManager->applyRemote(values); });
    guarded("remote values: upgrade", [&] { upgradeManager->applyRemote(values); });
    guarded("remote values: skins", [&] { skinManager->applyRemote(values); });
    guarded("remote values: treasure", [&] { treasureManager->applyRemote(values); });
    guarded("remote values: missions", [&] { missionManager->applyRemote(values); });
    guarded("remote values: rank", [&] { rankManager->applyRemote(values); });
    guarded("remote values: tournament", [&] { tournamentManager->applyRemote(values); });
    // After the buildings' step: the gift pack replaces the reward panel it set up.
    guarded("remote values: panel variants", [&] { choosePanelVariants(values); });
    guarded("notification permission",
            [] { GameServices::requestNotificationPermission("android.permission.POST_NOTIFICATIONS"); });
}

void GlobalVariables::applyRemote(const RemoteValues& values) {
    // Level construction and difficulty.
    easyFirst5On = values.on("easyFirst5");
    easy4 = values.on("easy4");
    easypackV1 = values.on("easypackV1");
    nohardafter20on = values.on("nohardafter20");
    harderLevelsOn = values.on("harderlevels");
    if (values.on("mixedLevelsAfter20")) mixedLevelsAfter20 = true;
    if (values.on("oneshoton")) oneShotOn = true;
    if (values.on("comboon")) comboOn = true;
    if (values.on("bgaction")) bgActionOn = true;
    guarded("remote value", [&] { easylevels = values.text("easylevels"); });
    playerLife = values.number("playerlife");
    immortalLife = values.number("immortallife");
    reviveOn = values.on("revive");
    // What the menu and the level's end offer. These switches only ever turn on here: once on
    // in a session they stay on.
    if (values.on("newmenu") && values.on("newmenu2")) noArmorScreen = true;
    if (values.on("noarmorscreen")) noArmorScreen = true;
    if (values.on("nocastleyesgift")) noCastleYesGift = true;
    if (values.on("giftpack2")) giftpackOn = true;
    if (values.on("popupcontrol")) popupcontrolOn = true;
    if (values.on("popupcontrol2")) popupcontrol2On = true;
    if (values.on("startbuttonbarv2")) startbuttonbarOn = true;
    if (values.on("upgradereminder")) upgradereminderOn = true;
    upgradereminderLvl = values.number("upgradereminderLvl");
    guarded("remote value", [&] { rankRange = values.number("rankRange"); });
    wheelLevelFreqVal = values.number("carklevelfreq");
    maintutorialOn = values.on("mainTutorial");
    missionsOn = values.on("missionsOn");
    rankButtonOn = values.on("rankButtonOn");
    menuadsOn = values.on("menuads");
}

void GlobalVariables::choosePanelVariants(const RemoteValues& values) {
    LevelGenerator& gen = *levelGenerator;
    GameButtonManager& buttons = *gameButtonManager;
    // The menu: colourful buttons or plain ones; the start that costs fuel or one that asks for
    // an ad; the "tap to start" line; the skin and wheel buttons in the level.
    const bool colourful = values.on("renklimenu");
    show(menuButton1, colourful);
    show(menuButton2, !colourful);
    const bool gasMenu = values.on("gasrewardedmenu");
    show(normalStartButton, !gasMenu);
    show(mainRewardButtonArea, gasMenu);
    show(tapToStartButton, gasMenu);
    show(tapToStartText, values.on("taptostart"));
    const bool skinMode = values.on("skinmode");
    show(buttons.inGameSkinButton, skinMode);
    show(buttons.inGameSpinnerButton, values.on("spinonmenu"));
    // The level's end: the booster offer that is free; the wheel that also gives a booster; the
    // retry panel with a booster. Of the end panels the skins one wins over the rank one.
    if (values.on("freeboosteron")) levelEndBooster = levelEndBooster2;
    if (values.on("spinnerwithbooster")) gen.levelCompPanelWheel = gen.levelCompPanel2Wheel;
    if (values.on("failbooster")) {
        retryPanel = retryPanel2;
        gen.retryPanel = retryPanel2;
    }
    if (values.on("rankatlevelend")) gen.levelCompPanel3End = gen.levelCompPanel4;
    if (skinMode) gen.levelCompPanel3End = gen.levelCompPanel3Endplus;
    // A building's reward: the castle booster, or the gift pack, which wins.
    if (values.on("castlebooster")) buildingManager->rewardPanel = buildingManager->rewardPanel2;
    if (values.on("giftpack2")) buildingManager->rewardPanel = giftPackPanel;
}

} // namespace zumbrel
