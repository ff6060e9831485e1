// The ways on and out that a player meets between and inside levels: none may strand the
// player, charge twice or drop a pick.

#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "game/economy/EconomyFixture.h"
#include "game/gameplay/PlayerControl.h"
#include "game/menu/FuelButtons.h"
#include "game/core/PermData.h"
#include "game/gameplay/GoldManager.h"
#include "game/menu/GameButtonManager.h"

using namespace zumbrel;
using zumbrel::test::EconomyFixture;

namespace {
class PlayThroughTest : public EconomyFixture {
protected:
    // A press on the button found at this path, as a tap would do it.
    void press(const char* path) { press(scene->find(path)); }
    // The step lets the click take effect before the caller checks anything. A failed ASSERT ends
    // only this helper, not the test that called it.
    void press(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->path() << " is hidden";
        o->getComponent<Button>()->click();
        runner->step();
    }
    // The saved level started from the menu, waiting at its start bar.
    void startAtBar(int level) {
        // The level is saved before the return to the menu, because both that return and the start
        // button work from the saved level.
        hub().permData->setSavedLevel(level);
        hub().gameButtonManager->backToMenu(false);
        runner->step();
        ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startButton"));
        runner->step();
        ASSERT_TRUE(shown("levelStartBar"));
    }
    bool ballMovable() { return hub().playerControl()->movable; }
    // The start bar's LEVEL UP, in whichever look it has now.
    void pressLevelUp() { press(shown("levelStartBar/levelupNew") ? "levelStartBar/levelupNew" : "levelStartBar/levelup"); }
};
} // namespace

// Runs the same round trip through both exits of the booster screen. Neither may start the level
// anew, which would show as a second fuel charge or a lost pick.
TEST_F(PlayThroughTest, TheInLevelBoosterScreenGoesBackToTheSameLevelWithItsPickAndOneFuelCharge) {
    remote("newmenu2", 1);
    boosters().activateABooster(BoosterManager::SPEAR, 3);
    for (bool viaContinue : {true, false}) {
        SCOPED_TRACE(viaContinue ? "CONTINUE" : "X");
        // Fuel and pick are reset on each pass, so the second exit is not judged on what the first
        // one left behind.
        setTank(2, 100, 0);
        boosters().selectDefault();
        startAtBar(5);
        EXPECT_FLOAT_EQ(up().currentFuel, 80) << "the level's start with the armor on charges its fuel";
        pressLevelUp();
        ASSERT_TRUE(shown("upgradeArea")) << "with a booster to pick, LEVEL UP opens the booster screen";
        EXPECT_TRUE(up().startButtonInGame->activeInHierarchy());
        EXPECT_TRUE(up().closeButtonGP->activeInHierarchy());
        EXPECT_FALSE(up().startButton->activeInHierarchy()) << "START here would start the level a second time";
        EXPECT_FALSE(up().closeButton->activeInHierarchy());
        boosters().select(boosters().getABooster(BoosterManager::SPEAR));
        press(viaContinue ? up().startButtonInGame.get() : up().closeButtonGP.get());
        EXPECT_FALSE(shown("upgradeArea"));
        EXPECT_TRUE(shown("levelStartBar")) << "back at the same level's start";
        EXPECT_EQ(hub().level, 5);
        press("levelStartBar/startButton");
        EXPECT_TRUE(boosters().inGameSpear->activeSelf()) << "the pick is worn";
        // The start took the fuel from 100 to 80. A second charge of the same size would leave 60,
        // so 80 here proves the level was not started again.
        EXPECT_FLOAT_EQ(up().currentFuel, 80) << "one level, one charge";
        EXPECT_TRUE(ballMovable());
    }
}

TEST_F(PlayThroughTest, TheMenuOpensTheBoosterScreenWithOnlyStart) {
    // The in-game set is applied first, so the checks show that false really switches those
    // buttons off and not just that they began hidden.
    hub().gameButtonManager->setUpgradeScreenButtons(true);
    hub().gameButtonManager->setUpgradeScreenButtons(false);
    EXPECT_TRUE(up().startButton->activeSelf());
    EXPECT_FALSE(up().startButtonInGame->activeSelf());
    EXPECT_FALSE(up().closeButtonGP->activeSelf());
    EXPECT_FALSE(up().closeButton->activeSelf());
}

// The start bar and the offer each hold the ball on their own. It may move only when both are
// gone, so the test removes them in one order and then in the other.
TEST_F(PlayThroughTest, TheRateOfferHoldsTheBallUntilItGoesEvenIfStartIsPressedUnderIt) {
    startAtBar(9);
    hub().rateUsPopup(true);
    runner->step();
    ASSERT_TRUE(shown("rateUsPanel"));
    HandlerRegistry::invoke("GameButtonManager", "closeLevelStartBarWithLevelUsage");
    runner->step();
    EXPECT_FALSE(ballMovable()) << "the level must not run under the offer";
    press("rateUsPanel/card/closeRateUs");
    EXPECT_FALSE(shown("rateUsPanel"));
    EXPECT_TRUE(ballMovable());
    EXPECT_TRUE(hub().permData->rateUsClicked);

    // The other way round: the offer closes first, the start bar still holds the ball.
    startAtBar(9);
    // Closing the offer above left this flag true; it is cleared so that the offer can come up a
    // second time.
    hub().permData->rateUsClicked = false;
    hub().rateUsPopup(true);
    runner->step();
    press("rateUsPanel/card/closeRateUs");
    EXPECT_FALSE(ballMovable()) << "START has not been pressed yet";
    press("levelStartBar/startButton");
    EXPECT_TRUE(ballMovable());
}

TEST_F(PlayThroughTest, TheFuelBadgeFollowsTheGold) {
    setTank(2, 30, 0);
    up().setFuelPrice(90);
    // A difference again, negative if the player has more than 10, so that the gold ends at 10,
    // below the price of 90.
    hub().permData->increaseAndSaveGold(10 - hub().permData->gold);
    hub().fuelButtons->checkInGameGasButton();
    ASSERT_TRUE(hub().fuelButtons->fuelAdArea->activeSelf()) << "too poor: the ad badge shows";
    hub().permData->increaseAndSaveGold(500);
    // With 510 gold the price is covered. The button check is not called again here: refreshing
    // the gold text alone must bring the badge up to date.
    hub().goldManager->refreshGoldText();
    EXPECT_FALSE(hub().fuelButtons->fuelAdArea->activeSelf()) << "the gold can pay now";
}
