// The lower floors of game/ call up only through hooks (game/core/Hook.h) that the scene's
// set-up plugs in. A hook nobody plugged must fail loudly, naming itself; a built scene must
// leave none unplugged.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "game/GameFixture.h"
#include "game/core/Hook.h"
#include "game/gameplay/ArmorManager.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/PlayEvents.h"
#include "game/gameplay/ScoreManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/meta/CollectableManager.h"
#include "game/meta/GiftManager.h"
#include "game/meta/GoldenPathPanelController.h"
#include "game/meta/SkinManager.h"
#include "game/online/InternetManager.h"
#include "game/online/TournamentManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/rewards/SpinManager.h"

using namespace zumbrel;

TEST(Hook, AnUnpluggedHookThrowsNamingItselfAndTheGuardLogsIt) {
    Hook<int(int)> twice{"Owner.twice"};
    EXPECT_FALSE(twice.plugged());
    try {
        twice(2);
        FAIL() << "an unplugged hook returned";
    } catch (const MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("Owner.twice"), std::string::npos) << e.what();
    }
    LogCapture log;
    EXPECT_FALSE(guarded("step", [&] { twice(2); }));
    EXPECT_TRUE(log.contains("Owner.twice: not plugged in"));
}

TEST(Hook, APluggedHookPassesItsArgumentsAndAnswer) {
    Hook<int(int)> twice{"Owner.twice"};
    twice.plug([](int v) { return 2 * v; });
    EXPECT_TRUE(twice.plugged());
    EXPECT_EQ(twice(21), 42);
    // A copy (a component cloned from a template) answers the same.
    const Hook<int(int)> copy = twice;
    EXPECT_EQ(copy(4), 8);
}

namespace {

class FloorHooksTest : public zumbrel::test::GameFixture {
protected:
    template <class T>
    T& onHub() {
        T* c = hub().gameObject()->getComponent<T>();
        if (!c) throw MissingReference("test: no manager on the hub");
        return *c;
    }
};

} // namespace

TEST_F(FloorHooksTest, TheBuiltSceneLeavesNoHookUnplugged) {
    std::vector<std::pair<std::string, bool>> hooks;
    auto add = [&](const auto& hook) { hooks.emplace_back(hook.name(), hook.plugged()); };

    const auto& gen = onHub<LevelGenerator>().hooks;
    add(gen.buildStarting), add(gen.levelBuilt);
    const auto& building = onHub<BuildingManager>().hooks;
    add(building.holdPlay), add(building.hideCombo), add(building.flagWon), add(building.grantMallet);
    const PlayEvents& play = onHub<PlayEvents>();
    add(play.progressMoved), add(play.enemyKilled), add(play.enemyHunted), add(play.itemTouched);
    add(play.raceBallLost), add(play.raceOpponents), add(play.checkpointPassed);
    const auto& gold = onHub<GoldManager>().hooks;
    add(gold.goldShown), add(gold.goldChanged), add(gold.levelEndEarn), add(gold.leaveGoldenPath);
    add(onHub<ScoreManager>().hiScoreSaved);
    add(onHub<ComboManager>().comboCounted);
    add(onHub<ArmorManager>().characterLevel);
    const auto& boosters = onHub<BoosterManager>().hooks;
    add(boosters.armorPicked), add(boosters.armorLevelStarts), add(boosters.menuShowing);
    add(boosters.notEnoughGoldShowing), add(boosters.hideRunOut), add(boosters.startFromMenu);
    add(boosters.showBoosterScreen);
    add(onHub<CollectableManager>().menuShowing);
    const auto& skins = onHub<SkinManager>().hooks;
    add(skins.skinScreenShowing), add(skins.openSkinScreen);
    const auto& gifts = onHub<GiftManager>().hooks;
    add(gifts.checkOnline), add(gifts.showLevelEndGold), add(gifts.nextLevel), add(gifts.rankShowing);
    add(gifts.openArmorScreen);
    add(onHub<InternetManager>().leaveGoldenPath);
    const auto& race = onHub<TournamentManager>().hooks;
    add(race.armorButtonChanged), add(race.menuShowing), add(race.startFromMenu), add(race.hideMainTutorial);
    add(race.backToMenu), add(race.closePanel);

    const std::vector<SpinManager*> wheels = scene->findComponents<SpinManager>(true);
    ASSERT_FALSE(wheels.empty());
    for (const SpinManager* w : wheels) add(w->hooks.menuWheelPanel), add(w->hooks.closeMenuWheel);
    const std::vector<GoldenPathPanelController*> golden = scene->findComponents<GoldenPathPanelController>(true);
    ASSERT_FALSE(golden.empty());
    for (const GoldenPathPanelController* g : golden) add(g->backToNextLevel);

    for (const auto& [name, plugged] : hooks) EXPECT_TRUE(plugged) << name;
    // Play through the first launch: no step of it meets an unplugged hook.
    runner->runSeconds(5);
    EXPECT_FALSE(log.contains("not plugged in"));
}
