/*
 * Fills the callback fields of the managers found on the hub's own object with small lambdas that
 * forward to other managers. plugHooks looks each one up and skips those not attached, leaving the
 * rest wired. The lambdas capture nothing: those that need the hub find it again when they run, so
 * they see the managers and level mode of that moment.
 */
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
#include "game/services/RateUsManager.h"
#include "game/services/SocialShareManager.h"
#include "game/menu/ConsentRateDialogs.h"
#include "game/menu/SettingsScreen.h"

namespace zumbrel {

namespace {

// The saved data times interstitials; the golden path is a bonus whose interstitials do not
// push the next one back.
void plugSavedData(PermData& saved) {
    // True while the golden path is the level mode, and also while its end panel is still showing,
    // which covers a mode that has already changed. With no hub or no level generator the answer
    // is false.
    saved.sparesInterstitialWait = [] {
        if (!hubPresent()) return false;
        GlobalVariables& hub = theHub();
        if (hub.levelMode == LevelMode::GoldenPath) return true;
        LevelGenerator* gen = hub.levelGenerator.get();
        if (!gen) return false;
        return gen->levelCompPanel3EndGolden && gen->levelCompPanel3EndGolden->activeSelf();
    };
}

void plugPopups(PopupController& popups) {
    popups.skinOfferDue = [](int level) { return theHub().skinManager->isProperToShow(level); };
    popups.interstitialReady = [] { return theHub().adPolicy->isInterstitialReady(); };
    popups.showInterstitial = [] {
        // A missing ad policy gives false here instead of a call through a null pointer.
        AdPolicy* ads = theHub().adPolicy.get();
        return ads && ads->showInterstitialWithCheck();
    };
    popups.showScoreboard = [] {
        if (RankManager* rank = theHub().rankManager.get()) {
            rank->showRank = true;
            rank->showRanks();
        }
    };
}

void plugTutorial(TutorialManager& tutorial) {
    tutorial.leaveToMenu = [] {
        GlobalVariables& hub = theHub();
        // Exactly 1 goes straight to the start with its internet check; any other value, 0
        // included, takes the menu path.
        if (RemoteDataManager::getData("noEnterance") == 1) {
            hub.gameButtonManager->startWithInternetCheck();
        } else {
            // The menu is its start page and its buttons; the hub's return brings the buttons.
            hub_detail::show(hub.gameButtonManager->startPanel, true);
            hub.backToMenu();
        }
    };
}

void plugServices(GameObject& hubObject) {
    // Rating and sharing are looked up separately, so an object with only one of them still gets
    // that one's hooks.
    if (auto* rate = hubObject.getComponent<RateUsManager>()) {
        rate->openStorePage = [] { theHub().consentRateDialogs->rateUs(); };
        rate->sendMail = [] { theHub().settingsScreen->SendEmail(); };
        rate->closePanel = [] { theHub().consentRateDialogs->closeRateUs(); };
    }
    if (auto* share = hubObject.getComponent<SocialShareManager>()) {
        share->lastSeenRank = [] { return theHub().rankManager->oldRank; };
        share->handingOff = [] { AppOpenManager::handOffStarted(); };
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
