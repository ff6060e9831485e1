#include "game/menu/ProgressManager.h"

#include <exception>

#include "engine/Log.h"
#include "engine/ui/Slider.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Managers.h"
#include "game/core/RemoteDataManager.h"

namespace zumbrel {

namespace {
void setSlider(const Ref<GameObject>& obj, float value) {
    if (GameObject* o = obj.get())
        if (auto* s = o->getComponent<Slider>()) s->setValue(value);
}
} // namespace

void ProgressManager::checkProgress() {
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub || !hub->levelGenerator) return;
    LevelGenerator* gen = hub->levelGenerator;
    if (gen->levelTournamentStarted) {
        setSlider(progressBarSlider, 1.0f);
        return;
    }
    setSlider(progressBarSlider, gen->totalEnemy > 0 ? (gen->totalEnemy - gen->enemyLeft) / gen->totalEnemy : 0.0f);
    checkProgressBooster();
}

void ProgressManager::checkProgressBooster() {
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub || !hub->boosterManager) return;
    const float v = hub->boosterManager->getSliderVal();
    // Low fills still show a start, so the bar never looks empty.
    setSlider(progressBarSliderBooster, v <= 0.3f ? v / 5 + 0.3f : v);
}

void LevelStartBarController::onEnable() {
    GlobalVariables* hub = GlobalVariables::instance;
    if (!hub) return;
    try {
        if (hub->armorManager) hub->armorManager->checkUpgradeReminder();
        if (hub->missionManager) hub->missionManager->init();
        if (hub->tournamentManager) hub->tournamentManager->hideAndInitEntry();
        if (hub->upgradeManager) hub->upgradeManager->checkRewardedArmorInGame();
        if (hub->gameButtonManager) hub->gameButtonManager->setGasPrice();
        if (hub->goldManager) hub->goldManager->hideGoldenPathMainArea();
        if (RemoteDataManager::getData("racebuttonticket") == 1 && hub->permData && hub->permData->savedLevel == 5 &&
            hub->buildingManager && hub->buildingManager->collectedFlags != 0 && hub->tournamentManager)
            hub->tournamentManager->showTicketReminder();
    } catch (const std::exception& e) {
        Log::debug(std::string("level start bar: ") + e.what());
    }
    if (RemoteDataManager::getData("menuadtrigger") == 1) {
        try {
            if (hub->admostManager) hub->admostManager->showInterstitialWithCheck();
        } catch (...) {
        }
    }
    if (RemoteDataManager::getData("menuadtimer") == 1) {
        stopRoutine(interstitialCR);
        interstitialCR = startRoutine(interstitialProcess());
    }
}

void LevelStartBarController::onDisable() {
    if (RemoteDataManager::getData("menuadtimer") == 1) stopRoutine(interstitialCR);
}

Routine LevelStartBarController::interstitialProcess() {
    while (true) {
        try {
            GlobalVariables* hub = GlobalVariables::instance;
            if (hub && hub->admostManager) hub->admostManager->showInterstitialWithCheck();
        } catch (...) {
        }
        co_await WaitForSeconds(5.0f);
    }
}

} // namespace zumbrel
