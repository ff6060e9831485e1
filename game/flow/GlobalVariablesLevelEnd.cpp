// The hub's side of a level's end: losing (the retry or revive panel), winning (the victory, the
// choice of level-complete panel), the level-end booster offer, the boss area's gift pack and
// the rate offer.

#include <exception>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/scene/Operations.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/ads/AdPolicy.h"
#include "game/core/PermData.h"
#include "game/core/PopupController.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"
#include "game/rewards/BoosterManager.h"
#include "game/core/RemoteDataManager.h"
#include "game/core/SavedNumber.h"
#include "game/services/Analytics.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/BuildingManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/meta/CollectableManager.h"
#include "game/meta/GiftManager.h"
#include "game/meta/MissionManager.h"
#include "game/online/TournamentManager.h"
#include "game/rewards/BoosterMissionManager.h"
#include "game/rewards/RewardButtonManager.h"
#include "game/services/LevelEventReporter.h"
#include "game/services/SoundManager.h"
#include "platform/Store.h"
#include "game/menu/ConsentRateDialogs.h"
#include "game/menu/LevelEndPanels.h"
#include "game/online/TournamentRace.h"

namespace zumbrel {

namespace {
using RDM = RemoteDataManager;
using namespace hub_detail;

// Booster k of the level-end offer: 0 mallet, 1 twin spear, 2 protector, 3 protector 2.
constexpr RewardedPlacement kLevelEndRewards[4] = {RewardedPlacement::levelEndMallet, RewardedPlacement::levelEndTwinSpear,
                                                   RewardedPlacement::levelEndProtector,
                                                   RewardedPlacement::levelEndProtector2};
// Names of the picture objects, in the same order as kLevelEndRewards. One index picks from both
// arrays, so changing the order of one alone would show one booster and grant another.
const char* const kLevelEndIcons[4] = {"musta", "twinspear", "protector", "protector2"};
} // namespace

// Called from registerOperations() and registers under the same hub name, so callers see one set
// of operations.
void GlobalVariables::registerLevelEndOperations() {
    Operations<GlobalVariables> ops("GlobalVariables", this);
    ops.add("showRetryPanel", &GlobalVariables::showRetryPanel);
    ops.add("showLevelEndPanel", &GlobalVariables::showLevelEndPanel);
    ops.add("claimLevelEndBooster", &GlobalVariables::claimLevelEndBooster);
    ops.add("claimLevelEndBoosterFree", &GlobalVariables::claimLevelEndBoosterFree);
    ops.add("noThanksLevelEndBooster", &GlobalVariables::noThanksLevelEndBooster);
    ops.add("openLevelEndGiftPanel", &GlobalVariables::openLevelEndGiftPanel);
    ops.add("claimLevelEndGiftPack", &GlobalVariables::claimLevelEndGiftPack);
    ops.add("rateUsPopup", &GlobalVariables::rateUsPopup);
    // "boosterPanelAction F": the level-end booster offer as a won level would make it.
    ops.add("boosterPanelAction", [this](const HandlerRegistry::Args& a) {
        // Without an argument the remote setting chooses the table of boosters; "1" forces the
        // free-booster table. Other text that doesn't start with a number makes std::stoi throw.
        boosterPanelAction(a.empty() ? RDM::getData("freeboosteron") : std::stoi(a[0]));
    });
}

// --- losing ---

void GlobalVariables::showRetryPanel() {
    // Losing is only possible while playing, and not once the level end has begun.
    if (currentState != STATE_GAMING || levelEndShown) return;
    // Play ended with the castle's reward on its way; its panel leads on to the level's end.
    if (buildingManager && buildingManager->rewardPending) return;
    // Changed at once and not after the delay, so a second loss reported during the wait fails the
    // check above and the 10 gold is paid once.
    currentState = STATE_GAME_OVER;
    goldManager->increaseGold(10);
    startRoutine(retryPanelProcess());
}

// Holds the panel back for a second after the loss. What is true at the loss may have changed by
// then, so runShowRetryPanel() checks the menu again.
Routine GlobalVariables::retryPanelProcess() {
    co_await WaitForSeconds(1.0f);
    if (combManager) combManager->disAppear();
    runShowRetryPanel();
}

void GlobalVariables::runShowRetryPanel() {
    // The player went back to the menu during the wait.
    if (gameButtonManager && showing(gameButtonManager->startPanel)) return;
    soundManager->playLose();
    aggressionManager->resetData();
    aggressionManager->stopCountdown();
    rewardButtonManager->initAreas();
    showInLevelBoxes(gameui, false);
    scoreManager->stopBonusTimer();
    LevelGenerator& gen = *levelGenerator;
    // A level with no enemies counts as 0, which avoids a division by zero and leads to the
    // ordinary retry panel.
    const float gone = gen.totalEnemy > 0 ? (gen.totalEnemy - gen.enemyLeft) / gen.totalEnemy : 0.0f;
    // The revive panel needs both the switch and more than 0.55 of the enemies gone; exactly 0.55
    // is not enough.
    if (reviveOn && gone > 0.55f) {
        show(gen.retryPanel3, true);
    } else {
        show(gen.retryPanel, true);
    }
    guarded("FB Event err", [&] {
        levelEvents->LogLevelFailedEvent(std::to_string(level));
        collectableManager->checkCompletedAction();
    });
}

// --- winning ---

void GlobalVariables::showLevelEndPanel() {
    // A win counts only during play. After showRetryPanel() has set the game-over state, a late
    // win is ignored, and a second call finds STATE_LEVEL_FINISHED and returns too.
    if (currentState != STATE_GAMING) return;
    if (levelMode == LevelMode::TournamentRace) {
        camlock = true;
        levelEndShown = true;
        show(victoryAnim, true);
        currentState = STATE_LEVEL_FINISHED;
        // The race asks for its interstitial right away, before the one-second wait. A normal win
        // gets no ad at this point.
        adPolicy->showInterstitial();
        startRoutine(raceEndProcess());
    } else {
        if (levelEndShown) return;
        setText(earnText, "+" + std::to_string(upgradeManager->getLevelEndEarn()));
        // Both flags stay set until nextLevel() clears them; from here on a loss is refused.
        camlock = true;
        levelEndShown = true;
        // A won level moves the booster mission on; the golden path's bonus level is no level.
        if (levelMode != LevelMode::GoldenPath) guarded("booster mission", [&] { boosterMissionManager->levelWon(); });
        show(victoryAnim, true);
        currentState = STATE_LEVEL_FINISHED;
        startRoutine(levelEndProcess());
    }
    // Shared by the race and the normal win; the early returns above skip it, so a refused call
    // leaves the countdown running.
    aggressionManager->stopCountdown();
}

// Marks the race as over before the wait, so code that reads endOfRace sees it during the victory
// second and not only afterwards.
Routine GlobalVariables::raceEndProcess() {
    tournamentRace->endOfRace = true;
    soundManager->playVictory();
    co_await WaitForSeconds(1.0f);
    tournamentRace->endOfRaceProcess();
}

// Leaves the victory animation a second before the panels are chosen in runLevelEndAction().
Routine GlobalVariables::levelEndProcess() {
    soundManager->playVictory();
    co_await WaitForSeconds(1.0f);
    runLevelEndAction();
}

// Settles a won level and picks the one panel that follows it.
void GlobalVariables::runLevelEndAction() {
    // The level's end is one saved step: the score total, collections and mission progress.
    StoreBatch levelEnd(GameServices::store);
    // Stopped ahead of the menu check, so the damage effect and the combo display end even if the
    // player has already left for the menu. In that case nothing further is scored or shown.
    if (PlayerControl* ball = playerControl()) ball->stopDamageEffect();
    if (combManager) combManager->disAppear();
    if (gameButtonManager && showing(gameButtonManager->startPanel)) return;
    collectableManager->checkCompletedAction();
    show(goldButton, true);
    show(shieldButton, false);
    scoreManager->stopBonusTimer();
    showInLevelBoxes(gameui, false);
    PermData& perm = *permData;
    // The new total is the saved score plus this level's bonus: 1200 and 300 give 1500.
    scoreManager->addAndupdateHiScore(saturatingAdd(perm.score, scoreManager->bonus, 0));

    LevelGenerator& gen = *levelGenerator;
    const int f = RDM::getData("freeboosteron");
    // Decides on the booster offer only when the quick level pass is off. With the free-booster
    // setting it comes at saved levels 5, 7, 9 and so on; otherwise at every second level end,
    // when the counter is odd.
    const bool b = f == 1 ? (perm.savedLevel >= 5 && perm.savedLevel % 2 == 1) : levelEndcounter % 2 == 1;
    if (RDM::getData("quicklevelpass") == 1) {
        if (levelMode == LevelMode::GoldenPath) {
            show(gen.levelCompPanel3EndGolden, true);
            adPolicy->showInterstitial();
            // The bonus run is over, so the mode goes back to Normal here. The booster mission
            // read the mode earlier, in showLevelEndPanel(). This branch leaves levelEndcounter
            // alone.
            levelMode = LevelMode::Normal;
            if (missionManager->hasCurrentMission()) missionManager->increaseGoldenPathComplete();
        } else {
            // With the gift pack off the count is shifted by one. For a frequency of 5, saved
            // level 6 gives 7 % 5 = 2 and the ordinary panel, saved level 9 gives 0 and the wheel
            // because 9 is odd, and saved level 4 gives 0 and the booster offer because 4 is even.
            const int dividend = perm.savedLevel + (giftpackOn ? 0 : 1);
            // A frequency of 0 would divide by zero. The undivided number is used instead, and any
            // value but 0 leads to the ordinary panel.
            const int r = wheelLevelFreqVal == 0 ? dividend : dividend % wheelLevelFreqVal;
            PopupController& popups = *popupController;
            if (r != 0) {
                popups.levelendpanel += 1;
                show(gen.levelCompPanel3End, true);
            } else if (perm.savedLevel % 2 == 1 || giftpackOn) {
                popups.spinner += 1;
                show(gen.levelCompPanelWheel, true);
            } else {
                boosterPanelAction(f);
            }
            levelEndcounter += 1;
        }
    } else {
        if (b) {
            boosterPanelAction(f);
        } else {
            show(gen.levelCompPanelWheel, true);
        }
        // Counted for the offer and the wheel alike; that makes the two alternate when the counter
        // decides.
        levelEndcounter += 1;
    }
    guarded("FB Event err", [&] { levelEvents->LogLevelCompleteEvent(std::to_string(level)); });
}

// --- the level-end booster offer ---

void GlobalVariables::boosterPanelAction(int freeboosteron) {
    // Picks a booster by saved level, shows its picture and remembers it for the claim. The first
    // draw, 0 or 1, is what remains for low levels that the tables below don't name.
    const int saved = permData->savedLevel;
    int k = Random::global().range(0, 2);
    guarded("boosterPanelAction", [&] {
        // Each table introduces the four boosters one by one: at levels 5, 7, 9 and 11 here, at 2,
        // 4, 6 and 8 in the other. Any other level from 5 up draws from all four, so level 6 is
        // random here but gives the protector there.
        if (freeboosteron == 1) {
            if (saved == 5) k = 0;
            else if (saved == 7) k = 1;
            else if (saved == 9) k = 2;
            else if (saved == 11) k = 3;
            else if (saved >= 5) k = Random::global().range(0, 4);
        } else {
            if (saved == 2) k = 0;
            else if (saved == 4) k = 1;
            else if (saved == 6) k = 2;
            else if (saved == 8) k = 3;
            else if (saved >= 5) k = Random::global().range(0, 4);
        }
    });
    GameObject* panel = levelEndBooster.get();
    // The offer's content: its buttons, and first of all its pictures.
    GameObject* first = panel ? panel->find("card/content") : nullptr;
    // Reads the remote setting again and not the parameter, so an argument given by a script
    // changes the booster but not the buttons. At saved level 5 claim2 stands in for claim.
    if (RDM::getData("freeboosteron") == 1 && first) {
        if (GameObject* claim = first->find("claim")) claim->setActive(saved != 5);
        if (GameObject* claim2 = first->find("claim2")) claim2->setActive(saved == 5);
    }
    show(levelEndBooster, true);
    // The claim methods run later and read the booster from this field.
    currentRewardLevelEnd = kLevelEndRewards[k];
    // The pictures are expected under the first child of the content object; putting another child
    // before it would leave them unchanged.
    GameObject* icons = first ? first->child(0) : nullptr;
    if (icons)
        for (int i = 0; i < 4; ++i)
            if (GameObject* icon = icons->find(kLevelEndIcons[i])) icon->setActive(i == k);
}

void GlobalVariables::claimLevelEndBooster() {
    Analytics::logEventQuietly("rewarded_panel_booster");
    Log::debug("***REWARDED_BOOSTER");
    // The callback captures nothing and asks theHub() when the reward arrives, so it holds no
    // pointer to this hub while the ad plays.
    adPolicy->showRewarded(currentRewardLevelEnd, [] { theHub().claimLevelEndBoosterAfterReward(); });
}

// Whether the reward came from a lost level is read from the retry panel, so this must run while
// that panel is still in its state from the offer.
void GlobalVariables::claimLevelEndBoosterAfterReward() { claimLevelEndBoosterAfterReward(showing(retryPanel)); }

void GlobalVariables::claimLevelEndBoosterAfterReward(bool isRetry) {
    show(levelEndBooster, false);
    // A claim is worth 5 levels with the free-booster setting and 1 without it. Gas ignores this
    // number and fills fuel instead.
    const int n = RDM::getData("freeboosteron") == 1 ? 5 : 1;
    if (currentRewardLevelEnd == RewardedPlacement::levelEndGas) {
        soundManager->playReward();
        upgradeManager->fillFuelByAd();
    } else {
        grantLevelEndBooster(currentRewardLevelEnd, n);
    }
    // After a loss the level starts again; after a win the gift with gold comes next.
    if (isRetry) {
        levelEndPanels->retryWithNoAds();
    } else {
        giftManager->showGiftWithGold();
    }
}

// Grants 5 levels without an ad, whatever the remote setting says. Gas is left out here, so
// nothing is granted for it, but the gift step still follows.
void GlobalVariables::claimLevelEndBoosterFree() {
    show(levelEndBooster, false);
    if (currentRewardLevelEnd != RewardedPlacement::levelEndGas) grantLevelEndBooster(currentRewardLevelEnd, 5);
    giftManager->showGiftWithGold();
}

// Grants nothing and goes on to the same gift step, handing it the booster panel as well.
void GlobalVariables::noThanksLevelEndBooster() {
    show(levelEndBooster, false);
    giftManager->showGiftWithGold(levelEndBooster.get());
}

// Maps a placement to its booster. Placements without a case, such as gas or the gift pack, grant
// nothing.
void GlobalVariables::grantLevelEndBooster(RewardedPlacement reward, int levels) {
    BoosterManager& boosters = *boosterManager;
    switch (reward) {
    case RewardedPlacement::levelEndMallet: boosters.activateMalletNoStart(levels); break;
    case RewardedPlacement::levelEndTwinSpear: boosters.activateTwSpearNoStart(levels); break;
    case RewardedPlacement::levelEndProtector: boosters.activateProtectorNoStart(levels); break;
    case RewardedPlacement::levelEndProtector2: boosters.activateProtector2NoStart(levels); break;
    default: break;
    }
}

// --- the boss area's gift pack ---

void GlobalVariables::openLevelEndGiftPanel() {
    // A prize roll or a delayed continue button from an earlier opening would otherwise change the
    // fresh panel.
    stopRoutine(giftCR1);
    stopRoutine(giftCR2);
    show(giftPackPanel, true);
    show(giftPackloseitButton, true);
    show(giftPackOpenButton, true);
    show(giftPackImage, true);
    // A shake that was cut short may have left the picture tilted.
    if (GameObject* img = giftPackImage.get()) img->setLocalRotation(0);
    show(giftPackContinueButton, false);
    // The array holds pointers to the hub's own references, so no reference is copied; every prize
    // picture starts hidden.
    for (auto* icon : {&giftPackGold, &giftPackMallet, &giftPacktwinspear, &giftPackProtector, &giftPackProtector2})
        show(*icon, false);
}

void GlobalVariables::claimLevelEndGiftPack() {
    Log::debug("***REWARDED_BOOSTER");
    AdPolicy& ads = *adPolicy;
    // Without a ready ad the panel stays as it is and no event is logged, so the player can try
    // again.
    if (!ads.isRewardedReady()) return;
    Analytics::logEventQuietly("rewarded_panel_levelend_gift");
    ads.showRewarded(RewardedPlacement::levelEndGiftPack, [] { theHub().claimLevelEndGiftPackAfterReward(); });
}

void GlobalVariables::claimLevelEndGiftPackAfterReward() {
    // Both buttons go before the wait, so the pack can't be claimed twice or declined while the
    // prize is on its way.
    show(giftPackloseitButton, false);
    show(giftPackOpenButton, false);
    if (GameObject* img = giftPackImage.get()) {
        auto seq = Tweens::sequence();
        // Eight turns of 0.08 seconds take 0.64 seconds and end upright, well before
        // giftPackProcess() hides the picture after 1.2.
        for (float angle : {10.0f, -10.0f, 0.0f, 10.0f, -10.0f, 0.0f, -10.0f, 0.0f})
            seq->append(Tweens::rotateTo(img, angle, 0.08f));
    }
    // Replaces a roll still under way, so one opening pays one prize.
    stopRoutine(giftCR1);
    giftCR1 = startRoutine(giftPackProcess());
}

Routine GlobalVariables::giftPackProcess() {
    co_await WaitForSeconds(1.2f);
    // Draws 0 to 4: gold for 0, a booster for 1 to 3, and the default case takes 4. The prize is
    // granted in the same step that shows its picture.
    const int p = Random::global().range(0, 5);
    if (GameObject* img = giftPackImage.get()) {
        guarded("gift pack effect", [&] {
            collectableManager->spawnCollectEffect2(img->position());
        });
    }
    soundManager->playReward();
    show(giftPackImage, false);
    BoosterManager& boosters = *boosterManager;
    switch (p) {
    case 0:
        show(giftPackGold, true);
        goldManager->increaseGold(250);
        break;
    case 1:
        show(giftPackMallet, true);
        boosters.activateMalletNoStart(1);
        break;
    case 2:
        show(giftPacktwinspear, true);
        boosters.activateTwSpearNoStart(1);
        break;
    case 3:
        show(giftPackProtector, true);
        boosters.activateProtectorNoStart(1);
        break;
    default:
        show(giftPackProtector2, true);
        boosters.activateProtector2NoStart(1);
        break;
    }
    // The continue button follows a second after the prize. The handle is kept so that
    // openLevelEndGiftPanel() can cancel it.
    giftCR2 = waitAndDo(1.0f, [this] { show(giftPackContinueButton, true); });
}

// --- the rate offer ---

bool GlobalVariables::rateUsLevel() const {
    // Compares the saved level with three remotely set levels; without permData it counts as level
    // 0.
    const int saved = permData ? permData->savedLevel : 0;
    return saved == RDM::getData("rateus1") || saved == RDM::getData("rateus2") || saved == RDM::getData("rateus3");
}

// The flag is tested first, so nothing else is read when the offer isn't due. Once rateUsClicked
// is set the panel no longer appears.
void GlobalVariables::rateUsPopup(bool shown) {
    if (shown && !permData->rateUsClicked && consentRateDialogs) show(consentRateDialogs->rateUsPanel, true);
}

// The form registered for scripts; it lets the saved level decide whether the offer is due.
void GlobalVariables::rateUsPopup() { rateUsPopup(rateUsLevel()); }

} // namespace zumbrel
