// The middle floors of game/ call up only through hooks (game/core/Hook.h) that the scene's
// set-up plugs in (game/flow/FloorHooks.cpp): a built scene must leave none unplugged. (How an
// unplugged one fails is pinned in tests/game/core/FloorHooksTest.cpp.)

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

namespace {

// Adds one lookup to the game fixture. The scene under test is the one GameFixture builds, so the
// hooks found here are those the scene's own set-up plugged in, not ones the test made.
class MiddleFloorHooksTest : public zumbrel::test::GameFixture {
protected:
    // Looks only on the hub's own object and throws when the component is absent. The callers can
    // therefore bind a reference without a null check, and a missing manager fails under its own
    // message instead of looking like an unplugged hook.
    template <class T>
    T& onHub() {
        T* c = hub().gameObject()->getComponent<T>();
        if (!c) throw MissingReference("test: no manager on the hub");
        return *c;
    }
};

} // namespace

// Gathers name and state pairs first and judges them at the end, so one run names all the
// unplugged hooks in the list. The list is kept by hand: a hook added to a manager is checked here
// only once it has its own HOOK entry.
TEST_F(MiddleFloorHooksTest, TheBuiltSceneLeavesNoHookUnplugged) {
    std::vector<std::pair<std::string, bool>> hooks;
// Each hook by the expression that names it, and whether something is plugged in.
#define HOOK(hook) hooks.emplace_back(#hook, static_cast<bool>(hook))

    // The short local names matter: the macro turns its argument into text, so a failure reads
    // "gen.levelBuilt" rather than the whole lookup.
    const auto& gen = onHub<LevelGenerator>().hooks;
    HOOK(gen.buildStarting), HOOK(gen.levelBuilt);
    const auto& building = onHub<BuildingManager>().hooks;
    HOOK(building.holdPlay), HOOK(building.hideCombo), HOOK(building.flagWon), HOOK(building.grantMallet);
    const PlayEvents& play = onHub<PlayEvents>();
    HOOK(play.progressMoved), HOOK(play.enemyKilled), HOOK(play.enemyHunted), HOOK(play.itemTouched);
    HOOK(play.raceBallLost), HOOK(play.bonusEarned), HOOK(play.raceOpponents), HOOK(play.checkpointPassed);
    const auto& gold = onHub<GoldManager>().hooks;
    HOOK(gold.goldShown), HOOK(gold.goldChanged), HOOK(gold.levelEndEarn), HOOK(gold.leaveGoldenPath);
    HOOK(onHub<ScoreManager>().hiScoreSaved);
    HOOK(onHub<ComboManager>().comboCounted);
    HOOK(onHub<ArmorManager>().characterLevel);
    const auto& boosters = onHub<BoosterManager>().hooks;
    HOOK(boosters.armorPicked), HOOK(boosters.armorLevelStarts), HOOK(boosters.menuShowing);
    HOOK(boosters.notEnoughGoldShowing), HOOK(boosters.hideRunOut), HOOK(boosters.startFromMenu);
    HOOK(boosters.showBoosterScreen);
    HOOK(onHub<CollectableManager>().menuShowing);
    const auto& skins = onHub<SkinManager>().hooks;
    HOOK(skins.skinScreenShowing), HOOK(skins.openSkinScreen);
    const auto& gifts = onHub<GiftManager>().hooks;
    HOOK(gifts.checkOnline), HOOK(gifts.showLevelEndGold), HOOK(gifts.nextLevel), HOOK(gifts.rankShowing);
    HOOK(gifts.openArmorScreen);
    HOOK(onHub<InternetManager>().leaveGoldenPath);
    const auto& race = onHub<TournamentManager>().hooks;
    HOOK(race.armorButtonChanged), HOOK(race.menuShowing), HOOK(race.startFromMenu), HOOK(race.hideMainTutorial);
    HOOK(race.backToMenu), HOOK(race.closePanel);

    // Wheels are searched for in the scene, as there may be several. The assertion guards the loop
    // below, which would pass without checking anything on an empty list.
    const std::vector<SpinManager*> wheels = scene->findComponents<SpinManager>(true);
    ASSERT_FALSE(wheels.empty());
    // The commas make the four HOOKs one statement, so the loop without braces covers them all.
    // With semicolons only the first would be inside it.
    for (const SpinManager* w : wheels) HOOK(w->hooks.menuWheelPanel), HOOK(w->hooks.closeMenuWheel), HOOK(w->hooks.retryAfterWheel),
                                                HOOK(w->hooks.giftAfterWheel);
    const std::vector<GoldenPathPanelController*> golden = scene->findComponents<GoldenPathPanelController>(true);
    ASSERT_FALSE(golden.empty());
    for (const GoldenPathPanelController* g : golden) HOOK(g->backToNextLevel);

#undef HOOK
    for (const auto& [name, plugged] : hooks) EXPECT_TRUE(plugged) << name;
    // Play through the first launch: no step of it meets an unplugged hook.
    runner->runSeconds(5);
    // Catches hooks missing from the list above, as far as the first five simulated seconds call
    // them.
    EXPECT_FALSE(log.contains("nothing plugged in"));
}
