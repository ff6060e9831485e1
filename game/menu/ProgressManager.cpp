/*
 * Drives the two fill bars of a level and refreshes the level start bar whenever it is enabled.
 * The level's fill comes from the enemy counts in the level generator, and the booster's from the
 * booster manager. The start bar also requests menu interstitials, once per showing or on a
 * repeating routine, as remote settings choose.
 */
#include "game/menu/ProgressManager.h"

#include <exception>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/ui/Slider.h"
#include "game/core/GlobalVariables.h"
#include "game/ads/AdPolicy.h"
#include "game/core/PermData.h"
#include "game/gameplay/ArmorManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/MissionManager.h"
#include "game/online/TournamentManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/core/RemoteDataManager.h"
#include "game/menu/FuelButtons.h"

namespace zumbrel {

namespace {
void setSlider(const Ref<GameObject>& obj, float value) {
    if (GameObject* o = obj.get())
        if (auto* s = o->getComponent<Slider>()) s->setValue(value);
}
} // namespace

void ProgressManager::checkProgress() {
    GlobalVariables& hub = theHub();
    if (!hub.levelGenerator) return;
    LevelGenerator& gen = *hub.levelGenerator;
    // A race shows a full bar whatever the enemy counts are, and returns before the booster bar is
    // touched.
    if (hub.levelMode == LevelMode::TournamentRace) {
        setSlider(progressBarSlider, 1.0f);
        return;
    }
    // A level with no enemies gives 0 here instead of dividing by zero.
    setSlider(progressBarSlider, gen.totalEnemy > 0 ? (gen.totalEnemy - gen.enemyLeft) / gen.totalEnemy : 0.0f);
    checkProgressBooster();
}

void ProgressManager::checkProgressBooster() {
    GlobalVariables& hub = theHub();
    if (!hub.boosterManager) return;
    // A value of 0 is drawn as 0.3 and 0.2 as 0.34, while 0.5 is drawn unchanged.
    const float v = hub.boosterManager->getSliderVal();
    // Low fills still show a start, so the bar never looks empty.
    setSlider(progressBarSliderBooster, v <= 0.3f ? v / 5 + 0.3f : v);
}

void LevelStartBarController::onEnable() {
    // Shown once while the scene is set up, before there is a hub: nothing to refresh then.
    if (!hubPresent()) return;
    GlobalVariables& hub = theHub();
    guarded("level start bar", [&] {
        hub.armorManager->checkUpgradeReminder();
        hub.missionManager->init();
        hub.tournamentManager->hideAndInitEntry();
        hub.upgradeManager->checkRewardedArmorInGame();
        hub.fuelButtons->setGasPrice();
        hub.goldManager->hideGoldenPathMainArea();
        if (RemoteDataManager::getData("racebuttonticket") == 1 && hub.permData->savedLevel == 5 &&
            hub.buildingManager->collectedFlags != 0 && hub.tournamentManager)
            hub.tournamentManager->showTicketReminder();
    });
    // Guarded apart from the refresh above, so trouble in one does not decide whether the other
    // runs.
    if (RemoteDataManager::getData("menuadtrigger") == 1) {
        guarded("menu interstitial", [&] {
            hub.adPolicy->showInterstitialWithCheck();
        });
    }
    if (RemoteDataManager::getData("menuadtimer") == 1) {
        // Stopping the previous routine first keeps a single loop running when the bar is enabled
        // again.
        stopRoutine(interstitialCR);
        interstitialCR = startRoutine(interstitialProcess());
    }
}

void LevelStartBarController::onDisable() {
    if (RemoteDataManager::getData("menuadtimer") == 1) stopRoutine(interstitialCR);
}

// Asks at once and then every five seconds. The loop has no exit of its own, so it runs until
// stopRoutine ends it.
Routine LevelStartBarController::interstitialProcess() {
    while (true) {
        // The guard sits inside the loop, so one failed request does not end the later ones.
        guarded("level start bar interstitial", [&] {
            GlobalVariables& hub = theHub();
            hub.adPolicy->showInterstitialWithCheck();
        });
        co_await WaitForSeconds(5.0f);
    }
}

} // namespace zumbrel
