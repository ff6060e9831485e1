/*
 * Keeps the one live hub of the game scene, looks up the components that share its game object,
 * and moves the player between levels and the menu. awake() claims the shared instance and
 * registers the operations that can be called by name. collectManagers() has to run before the
 * level methods, since many of them use its pointers without a check. nextLevel() and retry() deal
 * with the bonus item and the level events first and then hand over to prepare(). The camera shake
 * and the slider fill last several frames and hold Refs, so a target that vanishes meanwhile is
 * skipped.
 */
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameServices.h"
#include "game/flow/GameStateReport.h"
#include "game/flow/RemoteConfigStartup.h"
#include "game/services/Analytics.h"
#include "game/ads/AdPolicy.h"
#include "game/ads/AppOpenManager.h"
#include "game/core/PopupController.h"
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
#include "game/services/EventController.h"
#include "game/services/LevelEventReporter.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/SoundManager.h"
#include "game/core/PermData.h"
#include "game/ads/ConsentStep.h"
#include "platform/Store.h"
#include "game/menu/BoosterShop.h"
#include "game/menu/ConsentRateDialogs.h"
#include "game/menu/FuelButtons.h"
#include "game/menu/GoldenPathEntry.h"
#include "game/menu/LevelEndPanels.h"
#include "game/menu/QuitDialogs.h"
#include "game/menu/SettingsScreen.h"
#include "game/menu/SkinScreen.h"
#include "game/online/TournamentRace.h"

namespace zumbrel {

namespace {
using namespace hub_detail;

// Accepts null and objects without a TrailRenderer, so callers can pass on the result of a lookup
// unchecked.
void clearTrail(GameObject* obj) {
    if (!obj) return;
    if (auto* trail = obj->getComponent<TrailRenderer>()) trail->clear();
}

} // namespace

// --- lifecycle ---

void GlobalVariables::awake() {
    // Only one hub per game scene; a destroyed hub of an earlier scene counts as none.
    if (instance && instance != this && !instance->destroyed()) {
        // Returning here leaves the first hub in instance and keeps the duplicate from registering
        // its own hooks and operations.
        duplicate_ = true;
        GameObject::destroy(gameObject());
        return;
    }
    instance = this;
    registerScriptHooks(this);
    registerOperations();
}

GlobalVariables::GlobalVariables() = default;
GlobalVariables::GlobalVariables(const GlobalVariables&) = default;
GlobalVariables::~GlobalVariables() = default;

// The lambdas capture this hub, so they are only valid while it lives. The level-end operations go
// under the same "GlobalVariables" name from their own method.
void GlobalVariables::registerOperations() {
    Operations<GlobalVariables> ops("GlobalVariables", this);
    // The hub's operations that buttons and scripts may call by name.
    registerLevelEndOperations();
    ops.add("prepareGoldenArea", [this] { prepare(LevelMode::GoldenPath); });
    ops.add("prepareTournamentArea", [this] { prepare(LevelMode::TournamentRace); });
    // Without an argument the current level is laid out again; with "7" it is level 7. The text
    // must start with a number, because std::stoi throws otherwise. The level field is not written
    // here.
    ops.add("prepareArea", [this](const HandlerRegistry::Args& args) {
        prepare(LevelMode::Normal, args.empty() ? level : std::stoi(args[0]));
    });
    ops.add("nextLevel", &GlobalVariables::nextLevel);
    ops.add("retry", &GlobalVariables::retry);
    ops.add("backToMenu", &GlobalVariables::backToMenu);
    ops.add("shakeCam", &GlobalVariables::shakeCam);
    ops.add("openFuelGamePanel", &GlobalVariables::openFuelGamePanel);
}

// The check matters for a duplicate: its destruction must not clear the pointer to the hub that is
// still running.
void GlobalVariables::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Every lookup is on the hub's own game object, so a manager placed on another object is not
// found. A component that is absent leaves a null pointer, which only some of the callers test
// for.
void GlobalVariables::collectManagers() {
    GameObject* self = gameObject();
    colorManager = self->getComponent<ColorManager>();
    levelGenerator = self->getComponent<LevelGenerator>();
    tutorialManager = self->getComponent<TutorialManager>();
    gameButtonManager = self->getComponent<GameButtonManager>();
    quitDialogs = self->getComponent<QuitDialogs>();
    settingsScreen = self->getComponent<SettingsScreen>();
    consentRateDialogs = self->getComponent<ConsentRateDialogs>();
    skinScreen = self->getComponent<SkinScreen>();
    goldenPathEntry = self->getComponent<GoldenPathEntry>();
    boosterShop = self->getComponent<BoosterShop>();
    levelEndPanels = self->getComponent<LevelEndPanels>();
    fuelButtons = self->getComponent<FuelButtons>();
    progressManager = self->getComponent<ProgressManager>();
    goldManager = self->getComponent<GoldManager>();
    scoreManager = self->getComponent<ScoreManager>();
    skinManager = self->getComponent<SkinManager>();
    adPolicy = self->getComponent<AdPolicy>();
    networkManager = self->getComponent<NetworkManager>();
    rankManager = self->getComponent<RankManager>();
    levelEvents = self->getComponent<LevelEventReporter>();
    protectorManager = self->getComponent<ProtectorManager>();
    rewardButtonManager = self->getComponent<RewardButtonManager>();
    giftManager = self->getComponent<GiftManager>();
    wowManager = self->getComponent<WowManager>();
    boosterManager = self->getComponent<BoosterManager>();
    boosterMissionManager = self->getComponent<BoosterMissionManager>();
    remoteConfigStartup = self->getComponent<RemoteConfigStartup>();
    soundManager = self->getComponent<SoundManager>();
    countdownManager = self->getComponent<CountdownManager>();
    upgradeManager = self->getComponent<UpgradeManager>();
    armorManager = self->getComponent<ArmorManager>();
    collectableManager = self->getComponent<CollectableManager>();
    eventController = self->getComponent<EventController>();
    fuelRecoverManager = self->getComponent<FuelRecoverManager>();
    localNotificationManager = self->getComponent<LocalNotificationManager>();
    buildingManager = self->getComponent<BuildingManager>();
    internetManager = self->getComponent<InternetManager>();
    aggressionManager = self->getComponent<AggressionManager>();
    midTaskManager = self->getComponent<MidTaskManager>();
    levelBackgroundManager = self->getComponent<LevelBackGroundManager>();
    popupController = self->getComponent<PopupController>();
    combManager = self->getComponent<ComboManager>();
    treasureManager = self->getComponent<TreasureManager>();
    missionManager = self->getComponent<MissionManager>();
    tournamentManager = self->getComponent<TournamentManager>();
    tournamentRace = self->getComponent<TournamentRace>();
    consentStep = self->getComponent<ConsentStep>();
    appOpenManager = self->getComponent<AppOpenManager>();
}

// --- level preparation (prepare() itself: game/flow/LevelStart.cpp) ---

void GlobalVariables::hideLevelEndPanels() {
    // Binding the reference needs levelGenerator to be set, so collectManagers() must have run.
    LevelGenerator& gen = *levelGenerator;
    show(gen.levelCompPanelWheel, false);
    show(gen.levelCompPanel3End, false);
    show(gen.levelCompPanel3Endplus, false);
    show(gen.levelCompPanel3EndGolden, false);
    show(gen.levelCompPanel4, false);
    show(gen.restartPanel, false);
}

// Takes only x from the tutorial's marker and keeps the ball's own y and z. Without a marker the
// ball stays where it is, but its trail is still cleared.
void GlobalVariables::placeBallAtTutorialStart() {
    GameObject* ball = player.get();
    if (!ball) return;
    GameObject* marker = tutorialManager ? tutorialManager->onTutorialAfterBlockPoint.get() : nullptr;
    if (marker) {
        Vec3 p = ball->position();
        p.x = marker->position().x;
        ball->setPosition(p);
    }
    clearTrail(ball);
}

// Puts the camera and the ball back at the start point and resets the two height marks. Without a
// start point neither of them moves, yet the marks are reset and the trails cleared all the same.
void GlobalVariables::resetPosition() {
    checkpointY = -500;
    levelUpY = 100;
    if (GameObject* sp = startPoint.get()) {
        if (Camera* cam = Camera::main()) {
            GameObject* c = cam->gameObject();
            // The camera keeps its own z; taking the start point's z would change its distance to
            // the scene.
            c->setPosition({sp->position().x, sp->position().y, c->position().z});
        }
        // Only the height is reset, so an x set earlier, such as the one from
        // placeBallAtTutorialStart(), survives. This block stands outside the camera check, so the
        // ball moves even when there is no main camera.
        if (GameObject* ball = player.get()) {
            const Vec3 p = ball->position();
            ball->setPosition({p.x, sp->position().y, p.z});
        }
    }
    clearTrail(player.get());
    // The effect object or its "dragon" child may be absent; both cases end as a null that
    // clearTrail() ignores.
    guarded("resetPosition", [&] {
        GameObject* effect = aggressionManager ? aggressionManager->aggressionEffect.get() : nullptr;
        clearTrail(effect ? effect->find("dragon") : nullptr);
    });
}

// Sets a much higher mark than the 100 of resetPosition(). The two write the same field, so
// whichever runs last decides.
void GlobalVariables::resetLevelUpY() { levelUpY = 5000; }

void GlobalVariables::checkUpperLockForCurrentArea() {
    guarded("upper lock of the current area", [&] {
        if (levelGenerator) levelGenerator->checkUpperLockOfCurrentArea();
    });
}

void GlobalVariables::nextLevel() {
    // The new level number and what starting it spends are saved together.
    StoreBatch levelStart(GameServices::store);
    // The item is not a child of the level's containers, so laying out the next level would not
    // remove it.
    destroyBonusItem();
    // Both flags were set by showLevelEndPanel(). While levelEndShown stays true, neither a loss
    // nor a normal win is accepted.
    camlock = false;
    levelEndShown = false;
    scoreManager->resetScore();
    show(player, true);
    // With a maxLevel of 50, level 49 leads to 50 and 50 is saved. From 50 play wraps to level 1
    // without a save, so the saved level is not lowered by the wrap.
    if (level < maxLevel) {
        level += 1;
        permData->setSavedLevel(level);
    } else {
        level = 1;
    }
    // Runs after the number has changed, so the events name the level being started and not the
    // one just won.
    guarded("***Level Log Err", [&] {
        eventController->trackLevel(level);
        Analytics::logEvent("level_" + std::to_string(level));
    });
    // The level must be laid out before afterLevelBegin() puts up the start bar, the skin panel
    // and the armor for it.
    prepare(LevelMode::Normal, level);
    afterLevelBegin();
}

void GlobalVariables::afterLevelBegin() {
    // A flag left over from the last level would make showRetryPanel() ignore every loss in this
    // one.
    buildingManager->rewardPending = false;
    gameButtonManager->showLevelStartBar();
    skinManager->checkAndShowSkinEarnPanel();
    popupController->reset();
    treasureManager->checkCountdown();
    // Armor is held back while an in-level booster is showing.
    if (!boosterManager->anyInLevelBoosterShowing()) upgradeManager->activateArmor();
}

// Starts the same level number again. showBonus() is called directly, so a retry offers the bonus
// item without waiting for the count in checkAndShowBonus(), unless the mallet is showing.
void GlobalVariables::retry() {
    guarded("retry events", [&] {
        showBonus();
        Analytics::logEvent("retry_lvl_" + std::to_string(level));
        levelEvents->LogLevelRestartEvent(std::to_string(level));
    });
    prepare(LevelMode::Normal, level);
}

// Ends the combo display and hides the ball and tutorial before the menu is usable. The level
// number and score are not touched here. The delayed level-end steps check whether startPanel is
// showing, so showing it also stops a retry or victory panel that is still due.
void GlobalVariables::backToMenu() {
    combManager->disAppear();
    collectableManager->checkCompletedAction();
    show(player, false);
    // The in-level overlay goes with the level; left up, it would sit over the menu.
    if (gameButtonManager) show(gameButtonManager->infoCanvas, false);
    // The menu's buttons live on the menu page, so the page comes back with them.
    if (gameButtonManager) show(gameButtonManager->startPanel, true);
    show(startMenu, true);
    show(environmentPanel, true);
    show(tutorialPanel, false);
}

void GlobalVariables::backToMenuAndStopMusic() {
    soundManager->fadeOutMusic();
    backToMenu();
}

// --- small effects ---

void GlobalVariables::showGoldEffect() {
    // An effect still active from the last time would not react to being activated again, so it is
    // switched off first.
    if (GameObject* e = goldEffect.get()) {
        e->setActive(false);
        e->setActive(true);
    }
}

// Lasts 0.15 seconds. A magnitude of 0.2 times a random factor between -0.5 and 0.5 moves the
// camera by at most 0.1 on each axis.
void GlobalVariables::shakeCam() { startRoutine(shakeProcess(0.15f, 0.2f)); }

Routine GlobalVariables::shakeProcess(float duration, float magnitude) {
    Camera* cam = Camera::main();
    if (!cam) co_return;
    // The routine sleeps between frames and the camera may be destroyed meanwhile, so it is held
    // by Ref and tested after each wake-up.
    Ref<GameObject> camObj(cam->gameObject());
    // The shake is an offset on top of wherever the camera driver (or a level start) puts the
    // camera meanwhile; putting back a remembered position would undo those moves.
    Vec3 applied;
    float elapsed = 0;
    while (elapsed < duration) {
        if (!camObj) co_return;
        const float u = Random::global().rangeFloat(-0.5f, 0.5f);
        const float v = Random::global().rangeFloat(-0.5f, 0.5f);
        // Last frame's offset comes off before the new one goes on. If the camera stood at x 3
        // with an offset of 0.05 and was then moved by 1, it is at 4.05 and the base comes out as
        // 4. On the first pass the offset is zero.
        const Vec3 base = camObj->position() - applied;
        applied = {u * magnitude, v * magnitude, 0};
        camObj->setPosition(base + applied);
        elapsed += Time::deltaTime;
        co_await NextFrame{};
    }
    // Takes off the last offset, so that repeated shakes don't make the camera drift.
    if (camObj) camObj->setPosition(camObj->position() - applied);
}

// Counts a chance for a bonus and redraws the threshold on each call. range() leaves out its upper
// bound, so the threshold is 9, 10 or 11: the item can come at a count of 10 and is certain at 12.
// While the mallet shows, the count goes on rising, so the item may come at the first check after
// it.
void GlobalVariables::checkAndShowBonus() {
    guarded("bonus check", [&] {
        bonusCount += 1;
        const int r = Random::global().range(9, 12);
        if (bonusCount > r && !boosterManager->malletShowing()) showBonus();
    });
}

// Replaces the current bonus item, so at most one exists. While the mallet is showing, the old
// item still goes but no new one comes, and the count keeps its increase. Otherwise the count
// restarts at 0, even if the place or the template is missing.
void GlobalVariables::showBonus() {
    bonusCount += 1;
    destroyBonusItem();
    if (boosterManager && boosterManager->malletShowing()) return;
    bonusCount = 0;
    GameObject* place = bonusItemPlace.get();
    GameObject* tmpl = bonusItemTemplate.get();
    if (!place || !tmpl) return;
    // Not under the level's containers: a retry lays the level out again right after this.
    generatedBonusItem = GameObject::instantiate(tmpl, {place->position().x, place->position().y, 0}, 0);
}

void GlobalVariables::destroyBonusItem() {
    guarded("bonus item", [&] {
        if (GameObject* item = generatedBonusItem.get()) GameObject::destroy(item);
    });
    // Dropped outside the guarded block, so the hub forgets the item whatever happened while
    // destroying it.
    generatedBonusItem = nullptr;
}

void GlobalVariables::openFuelGamePanel() {
    gameButtonManager->hideLevelStartBar();
    show(player, false);
    show(fuelGamePanel, true);
}

// Three pulses of 0.08 seconds up and 0.08 down, about half a second in all. The last step returns
// to scale 1, so the picture ends at its normal size.
void GlobalVariables::fuelCanAnim() {
    GameObject* img = fuelCanImg.get();
    if (!img) return;
    auto seq = Tweens::sequence();
    for (int i = 0; i < 3; ++i) {
        seq->append(Tweens::scaleTo(img, {1.3f, 1.3f, 1}, 0.08f));
        seq->append(Tweens::scaleTo(img, {1, 1, 1}, 0.08f));
    }
}

// Fills from the slider's present value to 1, not from 0; a caller wanting a full sweep has to
// reset it first. A null object or one without a Slider is ignored.
void GlobalVariables::fillSlider(GameObject* sliderObject, float time) {
    if (!sliderObject) return;
    auto* slider = sliderObject->getComponent<Slider>();
    if (!slider) return;
    // The tween outlives this call, so its callback holds a Ref and does nothing once the slider
    // is gone.
    Ref<Slider> target(slider);
    Tweens::valueTo(slider->value, 1.0f, time, [target](float v) {
        if (Slider* s = target.get()) s->setValue(v);
    }, sliderObject);
}

// Looked up anew on each call. The result is null when the ball is gone or carries no
// PlayerControl, so callers must test it.
PlayerControl* GlobalVariables::playerControl() const {
    GameObject* ball = player.get();
    return ball ? ball->getComponent<PlayerControl>() : nullptr;
}

} // namespace zumbrel
