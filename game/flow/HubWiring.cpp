#include "game/flow/HubWiring.h"

#include "engine/GameObject.h"
#include "game/ads/AdPolicy.h"
#include "game/ads/AppOpenManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/core/PopupController.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/TutorialManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/meta/SkinManager.h"
#include "game/online/RankManager.h"
#include "game/services/EventController.h"
#include "game/services/RateUsManager.h"
#include "game/services/SocialShareManager.h"

namespace zumbrel {

namespace {

// The saved data times interstitials; the golden path is a bonus whose interstitials do not
// push the next one back.
void plugSavedData(PermData& saved) {
    saved.sparesInterstitialWait.plug([] {
        if (!hubPresent()) return false;
        LevelGenerator* gen = theHub().levelGenerator.get();
        if (!gen) return false;
        if (gen->levelGoldStarted) return true;
        return gen->levelCompPanel3EndGolden && gen->levelCompPanel3EndGolden->activeSelf();
    });
}

void plugPopups(PopupController& popups) {
    popups.skinOfferDue.plug([](int level) { return theHub().skinManager->isProperToShow(level); });
    popups.interstitialReady.plug([] { return theHub().adPolicy->isInterstitialReady(); });
    popups.showInterstitial.plug([] {
        AdPolicy* ads = theHub().adPolicy.get();
        return ads && ads->showInterstitialWithCheck();
    });
    popups.showScoreboard.plug([] {
        if (RankManager* rank = theHub().rankManager.get()) {
            rank->showRank = true;
            rank->showRanks();
        }
    });
}

void plugTutorial(TutorialManager& tutorial) {
    tutorial.leaveToMenu.plug([] {
        GlobalVariables& hub = theHub();
        if (RemoteDataManager::getData("noEnterance") == 1) {
            hub.gameButtonManager->startWithInternetCheck();
        } else {
            // The menu is its start page and its buttons; the hub's return brings the buttons.
            hub_detail::show(hub.gameButtonManager->startPanel, true);
            hub.backToMenu();
        }
    });
}

void plugServices(GameObject& hubObject) {
    if (auto* events = hubObject.getComponent<EventController>()) {
        events->rewardedCount.plug([] { return theHub().adPolicy->getRewardedComp(); });
        events->interstitialCount.plug([] { return theHub().adPolicy->getIntComp(); });
    }
    if (auto* rate = hubObject.getComponent<RateUsManager>()) {
        rate->openStorePage.plug([] { theHub().gameButtonManager->rateUs(); });
        rate->sendMail.plug([] { theHub().gameButtonManager->SendEmail(); });
        rate->closePanel.plug([] { theHub().gameButtonManager->closeRateUs(); });
    }
    if (auto* share = hubObject.getComponent<SocialShareManager>()) {
        share->lastSeenRank.plug([] { return theHub().rankManager->oldRank; });
        share->handingOff.plug([] { AppOpenManager::handOffStarted(); });
    }
}

} // namespace

void plugHooks(GlobalVariables& hub) {
    GameObject& self = *hub.gameObject();
    if (auto* saved = self.getComponent<PermData>()) plugSavedData(*saved);
    if (auto* popups = self.getComponent<PopupController>()) plugPopups(*popups);
    if (auto* tutorial = self.getComponent<TutorialManager>()) plugTutorial(*tutorial);
    plugServices(self);
}

} // namespace zumbrel
