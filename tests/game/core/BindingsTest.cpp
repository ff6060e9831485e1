// Every button the game scene binds by name must find its operation: a typo in a binding would
// otherwise show only as a log line when a player presses the button.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {
class BindingsTest : public GameFixture {};

// Cuts at the first dot: "GameButtonManager.retry" returns "GameButtonManager" and puts "retry" in
// op; further dots stay in op. Without a dot, npos + 1 wraps to 0, so both parts are the whole
// text and the lookup is made with the same name twice.
std::string split(const std::string& bound, std::string& op) {
    const auto dot = bound.find('.');
    op = bound.substr(dot + 1);
    return bound.substr(0, dot);
}
} // namespace

TEST_F(BindingsTest, EveryBoundButtonOfTheBuiltSceneResolves) {
    // Past start-up: every manager has woken and registered.
    runner->runSeconds(6);
    // Collects the misses instead of failing at the first, so one run lists them all. The set
    // sorts them and reports a name bound twice on the same object path once.
    std::set<std::string> missing;
    size_t bound = 0;
    for (Button* b : scene->findComponents<Button>(true))
        for (const std::string& name : b->boundOperations) {
            // Counts bindings, not buttons: a button with two bound names adds 2.
            bound += 1;
            std::string op;
            const std::string component = split(name, op);
            if (!HandlerRegistry::has(component, op)) missing.insert(name + " (" + b->gameObject()->path() + ")");
        }
    // Keeps the test from passing on nothing: if the search found no buttons or they had no bound
    // names, the set of misses would be empty as well.
    EXPECT_GT(bound, 100u) << "the scene's buttons are bound by name";
    for (const std::string& m : missing) ADD_FAILURE() << "nothing registers " << m;
}

// The menu's and the tournament's screens are components of their own, but scripts, saved content
// and bindings still call their operations by the owner names they always had.
TEST_F(BindingsTest, EveryOperationKeepsItsOwnerName) {
    // The same wait as in the test above; the registry is filled while the scene runs, so asking
    // earlier could miss operations that are registered later in start-up.
    runner->runSeconds(6);
    // These texts are looked up exactly as they stand, so uneven spellings such as
    // "showlevelEndGold" or "closeBoosterseArea" are part of the contract. Tidying one here or
    // where it is registered breaks the callers that still use it.
    const std::vector<std::string> menu = {
        "SendEmail", "appearAndDisappear", "appearFromZero", "backAndStart", "backFromSkinMenu", "backKey",
        "backToMenu", "backToMenuAndStopMusic", "buyMustaWithGold", "buyMustaWithGoldFromMenu", "buySpearWithGold",
        "buySpearWithGoldFromMenu", "checkInGameGasButton", "checkSoundsIcon", "closeBoosterBuyPanel",
        "closeBoosterseArea", "closeGoldenPathPanel", "closeLevelStartBar", "closeLevelStartBarWithLevelUsage",
        "closeMainSpinner", "closeMainTutorial", "closeNewSkinPanel", "closeNoMoreBoosters",
        "closeNotEnoughGoldPanel", "closeRateUs", "closeRunOutPanel", "closeSettingsPanel", "closeUpgradeArea",
        "consentNo", "consentShow", "consentYes", "continueButtonInGameBoosterArea", "disappear", "disappearGOUP",
        "enterGoldenPath", "enterGoldenPathAds", "hideBoosterButton", "hideFuelGButton", "inGameBoosterButton",
        "inGameGasButtonAds", "inGameRewardedGasButton", "inGameRewardedGasButtonSingle", "initVibration",
        "mainRewardedGasButton", "menuEarnButton", "nextLevel", "nextLevelWithNoAds", "notEnoughGoldReward",
        "notEnoughGoldRewardAfterAd", "openBoosterBuyPanel", "openGoldenPathPanel", "openMainSpinner",
        "openMainTutorial", "openNewSkinPanel", "openSkinMenu", "quit", "quitAction", "quitEnter", "quitNo",
        "quitNoMain", "quitYes", "quitYesMain", "rateUs", "releaseVibration", "restart", "retry", "retryWithNoAds",
        "revive", "reviveAds", "setGasPrice", "settingsContinue", "showBoosterArea",
        "showBoosterAreaByInGameButton", "showBoosterButton", "showFuelGButton", "showNotEnoughGoldPanel",
        "showPrivacyPolicy", "showQuitPanelMain", "showRewardedDouble", "showRewardedDoubleGoldenPath",
        "showRewardedRetry", "showRunOutPanel", "showSettingsPanel", "showShieldNextLevel", "showShieldRetry",
        "showUpgradeArea", "showUpgradeAreaFromMenu", "showlevelEndGold", "skinMenuReward", "skinPanelnoobClick",
        "skinPanelproClick", "skinPanelvipClick", "soundOnOff", "startButton", "startGoldenPath",
        "startGoldenPathAfterAd", "startGoldenPathFree", "startGoldenPathWithAd", "startWithBooster",
        "startWithInternetCheck", "vibrationOnOff",
    };
    // "showNotEnoughGoldPanel" and "closeNotEnoughGoldPanel" stand in both lists. The registry is
    // asked by owner and operation together, so each owner must have its own entry, and finding
    // one does not vouch for the other.
    const std::vector<std::string> tournament = {
        "buttonClickAction", "closeTournamentPanel", "closeTournamentPanelAd", "raceButtonAction",
        "raceButtonActionAds", "showNotEnoughGoldPanel", "closeNotEnoughGoldPanel", "notEnoughGoldAds",
        "closeNotEnoughTicketPanel", "notEnoughTicketAds", "noThanksButton", "reward2xButton",
        "collectTournamentEndAction", "cancelRace", "resetProcess",
    };
    // EXPECT goes on after a miss, and the streamed name tells which operation was lost, so a
    // single run shows every gap in both lists.
    for (const std::string& op : menu) EXPECT_TRUE(HandlerRegistry::has("GameButtonManager", op)) << op;
    for (const std::string& op : tournament) EXPECT_TRUE(HandlerRegistry::has("TournamentManager", op)) << op;
}
