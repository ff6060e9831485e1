/*
 * Checks the hooks that game components leave open for others to fill, and the choice among
 * alternative panels by remote values. callHook is tested alone with a plain std::function; the
 * rest runs the built scene, because hooks and panels are settled while the hub starts. A test
 * therefore has to run frames before it looks, and remote values have to be set before the scene
 * is built.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/core/Hook.h"
#include "game/core/PermData.h"
#include "game/core/PopupController.h"
#include "game/gameplay/TutorialManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/services/RateUsManager.h"
#include "game/services/SocialShareManager.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

// callHook takes the hook, a label for the error text, and the arguments to pass on. An empty hook
// throws MissingReference with the label in its message; a filled one gets the arguments and its
// result comes back, here 21 to 42.
TEST(CallHook, AnUnpluggedHookFailsNamingWhatWasMissing) {
    std::function<int(int)> doubled;
    try {
        callHook(doubled, "the doubling", 2);
        // Reached only if callHook returned normally; without it a missing exception would go
        // unnoticed.
        FAIL() << "an unplugged hook must throw";
    } catch (const MissingReference& e) {
        EXPECT_STREQ(e.what(), "nothing plugged in for the doubling");
    }
    doubled = [](int v) { return 2 * v; };
    EXPECT_EQ(callHook(doubled, "the doubling", 21), 42);
}

using FloorHooksTest = GameFixture;

// Every hook a lower floor declares is plugged in by the time the hub has started.
TEST_F(FloorHooksTest, TheHubsStartPlugsEveryHook) {
    runner->runSeconds(0.5);
    GameObject* self = hub().gameObject();
    const PermData& saved = *self->getComponent<PermData>();
    EXPECT_TRUE(saved.sparesInterstitialWait);
    const PopupController& popups = *self->getComponent<PopupController>();
    // Each hook is only tested for holding something and is not called. The four are joined with
    // &&, so a failure here does not tell which one is empty.
    EXPECT_TRUE(popups.skinOfferDue && popups.interstitialReady && popups.showInterstitial &&
                popups.showScoreboard);
    EXPECT_TRUE(self->getComponent<TutorialManager>()->leaveToMenu);
    const RateUsManager& rate = *self->getComponent<RateUsManager>();
    EXPECT_TRUE(rate.openStorePage && rate.sendMail && rate.closePanel);
    const SocialShareManager& share = *self->getComponent<SocialShareManager>();
    EXPECT_TRUE(share.lastSeenRank && share.handingOff);
}

// The golden path's interstitials, and one shown with its end panel up, leave the wait for the
// next one where it was.
TEST_F(FloorHooksTest, TheGoldenPathSparesTheInterstitialWait) {
    runner->runSeconds(0.5);
    PermData& saved = *hub().permData;
    LevelGenerator& gen = *hub().levelGenerator;
    // The flag is the probe: setInterstitialTime sets it when it restarts the wait, so a flag that
    // is still false shows that the call left the wait alone.
    saved.isInterstitialInit = false;
    hub().levelMode = LevelMode::GoldenPath;
    saved.setInterstitialTime();
    EXPECT_FALSE(saved.isInterstitialInit);
    // The mode goes back to Normal first, so that the open end panel is the only thing left that
    // can spare the wait.
    hub().levelMode = LevelMode::Normal;
    gen.levelCompPanel3EndGolden->setActive(true);
    saved.setInterstitialTime();
    EXPECT_FALSE(saved.isInterstitialInit);
    gen.levelCompPanel3EndGolden->setActive(false);
    // The counter-check: with neither condition the same call does set the flag, so the two false
    // results above come from the golden path.
    saved.setInterstitialTime();
    EXPECT_TRUE(saved.isInterstitialInit);
}

namespace {

// A screen that comes in versions takes the one its keys choose; where two keys choose the
// same panel the one listed later wins.
class PanelVariantTest : public GameFixture {
protected:
    // The list is still empty when the fixture first launches, so that run gets no values from
    // here; each relaunch() in the test applies what the list holds by then.
    void beforeScene() override {
        for (const auto& [key, value] : values) services->remoteConfig->setFetchedAndActivated(key, value);
    }
    std::vector<std::pair<std::string, RemoteValue>> values;
};

} // namespace

TEST_F(PanelVariantTest, EachKeyChoosesItsPanelAndTheLaterKeyWins) {
    struct Case {
        int failbooster, castlebooster, giftpack2, rankatlevelend, skinmode;
        const char *retry, *reward, *end;  // which panel: "1"/"2", "1"/"2"/"gift", "3"/"4"/"plus"
    };
    // In the third row castlebooster asks for reward panel 2 and rankatlevelend for end panel 4,
    // but giftpack2 and skinmode are also on and win, giving "gift" and "plus".
    const Case cases[] = {
        {0, 0, 0, 0, 0, "1", "1", "3"},
        {1, 1, 0, 1, 0, "2", "2", "4"},
        {0, 1, 1, 1, 1, "1", "gift", "plus"},
        {0, 0, 1, 0, 1, "1", "gift", "plus"},
    };
    for (const Case& c : cases) {
        values = {{"failbooster", c.failbooster}, {"castlebooster", c.castlebooster}, {"giftpack2", c.giftpack2},
                  {"rankatlevelend", c.rankatlevelend}, {"skinmode", c.skinmode}};
        relaunch();
        // The original panels have to be noted before any frames run: start-up puts the chosen
        // panel into these same fields, so afterwards the first version could no longer be told
        // from its replacement.
        GameObject* retry1 = hub().retryPanel.get();
        BuildingManager& buildings = *hub().gameObject()->getComponent<BuildingManager>();
        GameObject* reward1 = buildings.rewardPanel.get();
        GameObject* end3 = hub().gameObject()->getComponent<LevelGenerator>()->levelCompPanel3End.get();
        runner->runSeconds(5);
        LevelGenerator& gen = *hub().levelGenerator;
        const std::string label = std::string(c.retry) + c.reward + c.end;
        EXPECT_EQ(hub().retryPanel.get(), std::string(c.retry) == "1" ? retry1 : hub().retryPanel2.get()) << label;
        // Both sides are booleans: the level generator must hold the second retry panel exactly
        // when the case expects "2", so it has to follow the hub's choice.
        EXPECT_EQ(gen.retryPanel.get() == hub().retryPanel2.get(), std::string(c.retry) == "2") << label;
        GameObject* reward = std::string(c.reward) == "1"   ? reward1
                             : std::string(c.reward) == "2" ? buildings.rewardPanel2.get()
                                                            : hub().giftPackPanel.get();
        EXPECT_EQ(buildings.rewardPanel.get(), reward) << label;
        GameObject* end = std::string(c.end) == "3"   ? end3
                          : std::string(c.end) == "4" ? gen.levelCompPanel4.get()
                                                      : gen.levelCompPanel3Endplus.get();
        EXPECT_EQ(gen.levelCompPanel3End.get(), end) << label;
    }
}
