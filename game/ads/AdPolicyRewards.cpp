// AdPolicy, its reward side: what each rewarded ad pays once the player has earned it. The
// request stored its reward type; this maps the type to its effect, mostly a call into the
// feature that owns it.
#include "game/ads/AdPolicy.h"

#include <exception>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/Managers.h"
#include "game/rewards/RewardTypes.h"
#include "game/services/Analytics.h"
#include "platform/Store.h"
#include "game/menu/BoosterShop.h"
#include "game/menu/FuelButtons.h"
#include "game/menu/GoldenPathEntry.h"
#include "game/menu/LevelEndPanels.h"
#include "game/online/TournamentRace.h"

namespace zumbrel {

namespace {
using namespace hub_detail;

// Plays the sound and nothing more; a case that calls it still has to give the reward itself.
void reward(GlobalVariables& hub) { hub.soundManager->playReward(); }

// The events inside an effect have their own guard: the effect goes on without them.
template <typename F>
void events(F&& f) {
    guarded("***Level Log Err", std::forward<F>(f));
}
} // namespace

// Turns a reward code into its effect. Codes that share a case either pass the code on, when the
// feature must tell them apart, or drop it. The batch covers what is saved before this method
// returns, so anything that must be saved with the reward cannot be moved into a delayed call.
void AdPolicy::dispatchReward(int type) {
    // A reward is one saved step, whatever it pays: all of it or nothing.
    StoreBatch payment(GameServices::store);
    GlobalVariables& hub = theHub();
    // Only a reference to the hub's Ref is taken here. It is dereferenced just in the cases that
    // use the buttons, so the other rewards do not need that manager.
    const Ref<GameButtonManager>& buttons = hub.gameButtonManager;
    switch (type) {
    // Nothing is paid or saved for this code. The close event calls onRewardedClosed, and the
    // replay starts from there.
    case REWARD_TYPE_RETRY:
        break;  // the level is played again when the ad closes
    case REWARD_TYPE_DOUBLEREWARD:
        hub.levelEndPanels->showRewardedDoubleAfterAd();
        break;
    // Seven codes share this call, so the code is passed on to tell retry() which one was earned.
    case REWARD_TYPE_SHIELD_RETRY:
    case REWARD_TYPE_SPEAR_RETRY:
    case REWARD_TYPE_TWINSPEAR_RETRY:
    case REWARD_TYPE_TWINKNIVE_RETRY:
    case REWARD_TYPE_MALLET_RETRY:
    case REWARD_TYPE_PROTECTOR_RETRY:
    case REWARD_TYPE_PROTECTOR2_RETRY:
        hub.levelEndPanels->retry(type);
        break;
    // The same kinds of item as above, but for going on to the next level, so the way leads
    // through the gift panel and not through a retry.
    case REWARD_TYPE_SHIELD_NEXT_LEVEL:
    case REWARD_TYPE_SPEAR_NEXT_LEVEL:
    case REWARD_TYPE_TWINSPEAR_NEXT_LEVEL:
    case REWARD_TYPE_TWINKNIVE_NEXT_LEVEL:
    case REWARD_TYPE_MALLET_NEXT_LEVEL:
    case REWARD_TYPE_PROTECTOR_NEXT_LEVEL:
    case REWARD_TYPE_PROTECTOR2_NEXT_LEVEL:
        hub.giftManager->showAfterGiftPanel(type);
        break;
    case REWARD_TYPE_FUEL:
        // The refill comes first, so init() runs with the fuel already filled.
        hub.upgradeManager->fillFuelByAd();
        hub.upgradeManager->init();
        break;
    case REWARD_TYPE_SPINNER: {
        reward(hub);
        // The gold is paid at once, inside the batch. Only the move to the next panel waits 1.8 s,
        // so if that delayed call never ran, the player would still have the gold.
        hub.goldManager->increaseGold(spinReward);
        LevelGenerator& gen = *hub.levelGenerator;
        // Where the wheel was decides the way on; it is read before its panel is hidden.
        const bool fromRetry = showing(gen.retryPanel) || showing(hub.retryPanel);
        show(gen.levelCompPanelWheel, false);
        show(gen.retryPanel, false);
        hub.showGoldEffect();
        // Only the bool is captured. The hub is fetched again when the wait ends, so no reference
        // from before the wait is used after it.
        waitAndDo(1.8f, [fromRetry] {
            GlobalVariables& g = theHub();
            if (fromRetry) {
                // A wheel opened from a retry panel leads back into the level without another ad.
                // From anywhere else the gift panel comes next, if there is a gift manager.
                g.levelEndPanels->retryWithNoAds();
            } else if (g.giftManager) {
                g.giftManager->showGiftPanel();
            }
        });
        break;
    }
    case REWARD_TYPE_INGAMEBONUS:
        events([] { Analytics::logEvent("bonus_earned"); });
        hub.boosterManager->activateOnceOfMallet();
        break;
    // The code is not passed on, so the claim cannot tell these five apart by it and has to rely
    // on what the hub already holds.
    case REWARD_LEVEL_END_MALLET:
    case REWARD_LEVEL_END_TWINSP:
    case REWARD_LEVEL_END_PROTECTOR:
    case REWARD_LEVEL_END_PROTECTOR2:
    case REWARD_LEVEL_END_GAS:
        hub.claimLevelEndBoosterAfterReward();
        break;
    case REWARD_MAIN_GAS: {
        reward(hub);
        hub.upgradeManager->fillFuelByAd();
        hub.upgradeManager->init();
        // The refill is already done at this point, so missing buttons or a missing effect only
        // cost the visual. The effect is created at the button's position and under the same
        // parent.
        FuelButtons* fuel = hub.fuelButtons.get();
        GameObject* effect = fuel ? fuel->mainRewardGasEffect.get() : nullptr;
        GameObject* at = fuel ? fuel->mainRewardGasButton.get() : nullptr;
        if (effect && at) GameObject::instantiate(effect, at->position(), 0, at->parent());
        break;
    }
    case REWARD_IN_GAME_GAS:
        hub.fuelButtons->inGameGasButtonAds();
        break;
    case REWARD_CASTLE_MALLET:
        hub.buildingManager->claimCastleBoosterAdsReward();
        break;
    case REWARD_TYPE_INGAMEBOOSTER:
        events([] { Analytics::logEvent("ingame_booster_btn"); });
        // The start bar is hidden before the booster is activated. Apart from this and the event
        // name, the case does the same as REWARD_TYPE_INGAMEBONUS.
        buttons->hideLevelStartBar();
        hub.boosterManager->activateOnceOfMallet();
        break;
    case REWARD_TYPE_REVIVE: {
        // Read before revive() runs and captured by value, so the event names the level saved at
        // that moment. For level 12 the events are "revive" and "revive_12".
        const int saved = hub.permData->savedLevel;
        events([saved] {
            Analytics::logEvent("revive");
            Analytics::logEvent("revive_" + std::to_string(saved));
        });
        hub.levelEndPanels->revive();
        break;
    }
    case REWARD_TYPE_LEVELENDGIFTPACK:
        hub.claimLevelEndGiftPackAfterReward();
        break;
    case REWARD_TYPE_INGAME_GOLDBUTTON:
        reward(hub);
        // A fixed amount, unlike the skin menu's gold, which is read from the skin manager when
        // the reward is paid.
        hub.goldManager->increaseGold(100);
        hub.showGoldEffect();
        break;
    case REWARD_TYPE_SKINEARN:
        reward(hub);
        hub.skinManager->earnSkinAfterAd();
        break;
    case REWARD_TYPE_SKINGOLDEARN:
        reward(hub);
        hub.goldManager->increaseGold(hub.skinManager->skinMenuGoldReward);
        hub.showGoldEffect();
        break;
    // Pays the same spinReward as REWARD_TYPE_SPINNER, but this wheel is simply closed, with no
    // delayed step to a retry or gift panel.
    case REWARD_TYPE_INGAME_GOLDBUTTON_SPINNER:
        reward(hub);
        hub.goldManager->increaseGold(spinReward);
        buttons->closeMainSpinner();
        hub.showGoldEffect();
        break;
    case REWARD_TYPE_DOUBLEREWARDGOLDENPATH:
        hub.levelEndPanels->showRewardedDoubleGoldenPathAfterAd();
        break;
    case REWARD_TYPE_REWARDGOLDENPATHENTER:
        hub.goldenPathEntry->startGoldenPathAfterAd();
        break;
    case REWARD_TYPE_REWARDTREASURE:
        hub.treasureManager->collectx2AfterAd();
        break;
    case REWARD_TYPE_REWARDFUELGAME:
        // Called only when it has been set; otherwise this code has no effect.
        if (fuelGameAfterAdProcess) fuelGameAfterAdProcess();
        break;
    case REWARD_TYPE_DOUBLEMISSION:
        hub.missionManager->closeMissionPanelAfterAds();
        break;
    case REWARD_TYPE_TOURNAMENT_NOT_ENOUGH_GOLD:
        hub.tournamentManager->notEnoughGoldAfterAds();
        break;
    case REWARD_TYPE_TOURNAMENT_RACE_2X:
        hub.tournamentRace->reward2xButtonAfterAds();
        break;
    case REWARD_TYPE_NOTENOUGHGOLD_REWARD:
        hub.boosterShop->notEnoughGoldRewardAfterAd();
        break;
    case REWARD_TYPE_INGAME_ARMOR:
        hub.upgradeManager->showRewardedArmorInGameAfterAd();
        break;
    case REWARD_TYPE_TORUNAMENT_RACE_ENTER:
        hub.tournamentRace->raceButtonActionAfterAds();
        break;
    case REWARD_TYPE_DOUBLEREWARDOFFLINEEARNINGS:
        hub.goldManager->claimOfflineEarningAfterAd();
        break;
    case REWARD_TYPE_TOURNAMENT_NOT_ENOUGH_TICKET:
        hub.tournamentManager->notEnoughTicketAfterAds();
        break;
    default:
        break;  // a code that matches no type pays nothing
    }
}

} // namespace zumbrel
