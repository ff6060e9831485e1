// The difficulty curve: enemy health tiers by level band, and what it gives above level 20.

#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/gameplay/EnemyAI.h"
#include "game/level/AreaManager.h"
#include "game/level/LevelCurve.h"
#include "game/level/LevelGenerator.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

class LevelCurveTest : public GameFixture {
protected:
    // Every test starts from these values and then overrides just the keys it names; the rest stay
    // as set here.
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(0.2);
        set({{"curveon", 1}, {"curvefloorbase", 2}, {"curvefloorstep", 10}, {"curvefloormax", 4},
             {"curvecapabove", 1}, {"curvebossbase", 4}, {"curvebossstep", 10}, {"curvebossmax", 6},
             {"curvebosscapabove", 2}, {"curvelifeafter20", 3}, {"curvefireafter20", 150}});
    }
    void set(const std::vector<std::pair<std::string, int>>& values) {
        for (const auto& [key, value] : values) services->remoteConfig->setFetchedAndActivated(key, value);
    }
};

} // namespace

TEST_F(LevelCurveTest, BandsRiseByStepUpToTheirTop) {
    struct Case {
        int level;
        bool boss;
        int floor, cap;
    };
    // The floor is the base plus one for each full step of levels after the first, held at the top
    // value; the cap lies a fixed amount above it. Level 11 gives 2 + 10/10 = 3 with cap 4, and
    // level 99 would give 2 + 9 = 11 but is held at 4. Boss level 40 gives 4 + 3 = 7, held at 6,
    // with cap 8.
    const Case cases[] = {{1, false, 2, 3},  {10, false, 2, 3}, {11, false, 3, 4}, {21, false, 4, 5},
                          {99, false, 4, 5}, {1, true, 4, 6},   {11, true, 5, 7},  {40, true, 6, 8}};
    for (const Case& c : cases) {
        const auto band = LevelCurve::band(c.level, c.boss);
        EXPECT_EQ(band.floor, c.floor) << c.level << (c.boss ? " boss" : "");
        EXPECT_EQ(band.cap, c.cap) << c.level << (c.boss ? " boss" : "");
    }
    // Two enemies in one area, or one that chases the ball, take the relief off floor and cap.
    set({{"curvecrowdrelief", 1}});
    // Without relief level 11 has floor 3 and cap 4; a relief of 1 moves both down to 2 and 3.
    EXPECT_EQ(LevelCurve::band(11, false, 2).floor, 2);
    EXPECT_EQ(LevelCurve::band(11, false, 2).cap, 3);
    EXPECT_EQ(LevelCurve::band(11, false, 1, true).floor, 2);
    EXPECT_EQ(LevelCurve::band(11, true, 1, true).floor, 5) << "a boss moves anyway: no relief alone";
    // For a boss it is the second enemy that brings the relief, 5 - 1 = 4; the chasing adds
    // nothing.
    EXPECT_EQ(LevelCurve::band(11, true, 2, true).floor, 4);
    EXPECT_EQ(LevelCurve::band(1, false, 3).floor, 1) << "never below one hit";
    set({{"curvecrowdrelief", 0}});
    // A weak template rises to the floor, a strong one comes down to the cap, one between stays.
    EXPECT_EQ(LevelCurve::shapedHealth(1, 1, false), 2);
    // Level 1 has the band 2 to 3, so nine hits come down to 3. The boss band is 4 to 6, so 5 in
    // the next check is left alone.
    EXPECT_EQ(LevelCurve::shapedHealth(1, 9, false), 3);
    EXPECT_EQ(LevelCurve::shapedHealth(1, 5, true), 5);
}

TEST_F(LevelCurveTest, OffOrNonsenseValuesLeaveAPlayableGame) {
    set({{"curvefloorstep", 0}, {"curvefloorbase", -5}, {"curvecapabove", -3}, {"curvefireafter20", 0}});
    // The floor is raised to 1 before the cap is built on it, and a step of 0 must not be divided
    // by.
    EXPECT_EQ(LevelCurve::band(30, false).floor, 1) << "no step: no rise; a floor below one hit is one";
    // 1 - 3 would put the cap at -2, below the floor, so the cap is held at the floor.
    EXPECT_EQ(LevelCurve::band(30, false).cap, 1);
    EXPECT_EQ(LevelCurve::fireScale(30), 1.0f) << "an interval of 0 would never shoot";
    set({{"curveon", 0}});
    // With the curve off the template's nine hits pass through, and the life bonus is 0 although
    // curvelifeafter20 is still 3.
    EXPECT_EQ(LevelCurve::shapedHealth(5, 9, false), 9);
    EXPECT_EQ(LevelCurve::lifeBonus(30), 0);
    EXPECT_EQ(LevelCurve::fireScale(30), 1.0f);
}

TEST_F(LevelCurveTest, TheHeavyPacingAboveTwentyComesWithLifeAndSlowerFire) {
    // Level 20 itself still gets nothing; the bonus and the slower fire begin at 21.
    EXPECT_EQ(LevelCurve::lifeBonus(20), 0);
    EXPECT_EQ(LevelCurve::lifeBonus(21), 3);
    EXPECT_EQ(LevelCurve::fireScale(20), 1.0f);
    // The setting is in percent: 150 becomes a factor of 1.5.
    EXPECT_FLOAT_EQ(LevelCurve::fireScale(21), 1.5f);
}

TEST_F(LevelCurveTest, SpawnedEnemiesTakeTheirBandsHitsButTheGoldenPathKeepsItsOwn) {
    LevelGenerator* gen = hub().levelGenerator.get();
    // Level 10's first area holds the strongest template (nine hits); level 1's are one-hit enemies.
    for (const auto& [level, expected] : {std::pair{10, 3}, std::pair{1, 2}}) {
        // Both levels lie in the first step, with the band 2 to 3: nine hits drop to 3 at level
        // 10, and one hit rises to 2 at level 1.
        hub().level = level;
        gen->init(level);
        runner->step();
        auto& first = gen->areas[1]->getComponent<AreaManager>()->enemies;
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first[0]->getComponent<EnemyAI>()->health, expected) << "level " << level;
        GameObject* boss = scene->find("bossarea");
        ASSERT_NE(boss, nullptr);
        // The boss band is 4 to 6 at both levels, so whatever its template holds, the result must
        // land in that range.
        const int bossHealth = boss->getComponent<AreaManager>()->enemies[0]->getComponent<EnemyAI>()->health;
        EXPECT_GE(bossHealth, 4) << "level " << level;
        EXPECT_LE(bossHealth, 6) << "level " << level;
    }
    // The mode has to be set before init, since the enemies are spawned there with or without the
    // curve.
    hub().levelMode = LevelMode::GoldenPath;
    gen->init(1);
    runner->step();
    for (const auto& e : gen->areas[2]->getComponent<AreaManager>()->enemies) {
        // An enemy keeps its template's name, which is how its unshaped health is looked up.
        const int own = scene->findTemplate(e->name())->getComponent<EnemyAI>()->health;
        EXPECT_EQ(e->getComponent<EnemyAI>()->health, own) << e->name();
    }
    hub().levelMode = LevelMode::Normal;
}
