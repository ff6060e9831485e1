/*
 * Builds levels through the generator of a running game scene and compares the layout, read from
 * the JSON that describe() returns, with fixed tables or with placement rules. A test first sets
 * the inputs that steer a build, such as level, saved level, mode, flags, remote values and random
 * seed, then calls build() and reads the result, so a setting has to come before the build it is
 * meant for. Fixed levels are compared exactly, while randomly built ones are checked against
 * rules over many seeds. Tests that examine or destroy spawned objects also step the runner after
 * the build.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/GameFixture.h"
#include "game/core/PermData.h"
#include "game/gameplay/EnemyAI.h"
#include "game/level/AreaManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelBackGroundManager.h"
#include "game/level/LevelGenerator.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

// Pads the number to two digits, so E(8) gives "minion08" and E(39) gives "minion39". The
// random-builder test reads that number back from the seventh character on.
std::string E(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "minion%02d", i);
    return buf;
}
// Takes a zero-based index although the template names count from one: B(1) is "boss2" and B(8) is
// "boss9".
std::string B(int i) { return "boss" + std::to_string(i + 1); }

// "template@eN" for each enemy of each laid-out area above the start area.
using Layout = std::vector<std::vector<std::string>>;

class LevelGeneratorTest : public GameFixture {
protected:
    // The base set-up has to run first because the runner and the hub are used right after it. The
    // short run lets the scene get going before the generator is fetched.
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(0.2);
        gen = hub().levelGenerator.get();
    }
    // Gives the hub and init() the same number, so code that reads either one agrees. The saved
    // level is a separate input and stays as it was; the building and backdrop tests set it
    // themselves.
    void build(int level) {
        hub().level = level;
        gen->init(level);
    }
    // Flattens describe() into strings that gtest can compare and print. Index 0 is the start area
    // and is skipped. The order of areas and of enemies is kept, so two enemies swapped within an
    // area count as a difference, and an unexpected area after the boss makes a comparison fail as
    // well.
    Layout layout() const {
        Layout out;
        const auto d = gen->describe();
        for (size_t k = 1; k < d["areas"].size(); ++k) {
            std::vector<std::string> area;
            for (const auto& e : d["areas"][k]["enemies"])
                area.push_back(e["template"].get<std::string>() + "@" + e["spawnPoint"].get<std::string>());
            out.push_back(area);
        }
        return out;
    }
    // Borrowed from the hub, which owns it; the fixture must not delete it.
    LevelGenerator* gen = nullptr;
};

struct FixedCase {
    int level;
    bool easy4;
    Layout expected; // enemy areas 1–5 and the boss area
};

} // namespace

TEST_F(LevelGeneratorTest, FixedLevelsLayOutExactlyTheirTemplates) {
    const std::string e1 = "enemy1", TG = "twogunner", TH = "threehead", H = "hitterenemy", H2 = "hitterenemy2",
                      H3 = "hitterenemy3";
    // Writes an entry in the form layout() produces: at(E(0), 11) is "minion00@e11".
    auto at = [](const std::string& t, int spot) { return t + "@e" + std::to_string(spot); };
    // Reading one row: level 6 has minion14 at e10 in area 1, two enemy1 at e7 and e8 in area 4
    // and boss6 at e11 at the end. The boss number need not follow the level: level 3 ends with
    // boss9, level 9 with boss3, and level 19 meets boss6 again.
    const std::vector<FixedCase> cases = {
        {2, false, {{at(E(0), 11)}, {at(E(0), 10)}, {at(E(1), 11)}, {at(E(0), 9)}, {at(E(0), 9)}, {at(B(1), 11)}}},
        {3, false, {{at(e1, 10)}, {at(e1, 11)}, {at(TG, 11)}, {at(e1, 9)}, {at(e1, 9)}, {at(B(8), 11)}}},
        {4, true, {{at(e1, 9)}, {at(TG, 10)}, {at(H, 9)}, {at(e1, 10)}, {at(H, 9)}, {at(B(3), 11)}}},
        {4, false, {{at(e1, 9)}, {at(TH, 10)}, {at(H2, 9)}, {at(e1, 10)}, {at(H2, 11)}, {at(B(3), 11)}}},
        {5, false, {{at(e1, 10)}, {at(E(8), 11)}, {at(e1, 8)}, {at(E(9), 11)}, {at(e1, 8)}, {at(B(4), 11)}}},
        {6, false, {{at(E(14), 10)}, {at(e1, 7)}, {at(TG, 8)}, {at(e1, 7), at(e1, 8)}, {at(H2, 7)}, {at(B(5), 11)}}},
        {7, false, {{at(e1, 10)}, {at(e1, 8), at(e1, 7)}, {at(TG, 10)}, {at(E(9), 11)}, {at(H2, 9)}, {at(B(6), 11)}}},
        {8, false, {{at(E(8), 11)}, {at(e1, 9)}, {at(TG, 10)}, {at(H, 9)}, {at(E(26), 11)}, {at(B(7), 11)}}},
        {9, false, {{at(E(9), 10)}, {at(e1, 8), at(e1, 7)}, {at(e1, 9)}, {at(e1, 8), at(e1, 7)}, {at(E(8), 10)}, {at(B(2), 11)}}},
        {10, false, {{at(E(39), 11)}, {at(E(10), 8)}, {at(H2, 9)}, {at(e1, 7), at(e1, 8)}, {at(TH, 10)}, {at(B(9), 11)}}},
        {11, false, {{at(E(13), 8)}, {at(TH, 9)}, {at(H2, 9)}, {at(TG, 10)}, {at(H, 9)}, {at(B(10), 11)}}},
        {12, false, {{at(E(11), 10)}, {at(E(10), 9)}, {at(H2, 9)}, {at(E(11), 10)}, {at(H, 9), at(e1, 10)}, {at(B(11), 11)}}},
        {13, false, {{at(E(11), 9)}, {at(TG, 9)}, {at(E(8), 11)}, {at(E(10), 10)}, {at(e1, 7), at(e1, 8)}, {at(B(12), 11)}}},
        {14, false, {{at(H3, 9)}, {at(E(12), 9)}, {at(H, 9)}, {at(H2, 10)}, {at(TG, 10)}, {at(B(13), 11)}}},
        {15, false, {{at(E(13), 9)}, {at(TH, 9)}, {at(H, 9), at(H, 6)}, {at(E(13), 9)}, {at(H, 9)}, {at(B(14), 11)}}},
        {16, false, {{at(e1, 9)}, {at(e1, 7)}, {at(TG, 8)}, {at(E(8), 11)}, {at(TG, 8)}, {at(B(15), 11)}}},
        {17, false, {{at(e1, 9), at(TG, 10)}, {at(TH, 7), at(e1, 8)}, {at(TG, 8)}, {at(e1, 9), at(e1, 10)}, {at(TH, 7)}, {at(B(16), 11)}}},
        {18, false, {{at(E(9), 11)}, {at(TH, 7)}, {at(H2, 7)}, {at(TH, 10)}, {at(H, 7), at(H, 8)}, {at(B(17), 11)}}},
        {19, false, {{at(E(8), 10)}, {at(E(10), 9), at(e1, 10)}, {at(E(11), 9)}, {at(e1, 10)}, {at(E(11), 9)}, {at(B(5), 11)}}},
        {20, false, {{at(E(10), 6)}, {at(e1, 10)}, {at(e1, 8)}, {at(E(15), 9)}, {at(e1, 8)}, {at(B(19), 11)}}},
    };
    for (const FixedCase& c : cases) {
        // Assigned for each row so that the easy row of level 4 does not carry over into the next.
        // With the flag on, area 2 of level 4 holds a twogunner; with it off, a threehead stands
        // at the same spot.
        hub().easy4 = c.easy4;
        build(c.level);
        EXPECT_EQ(layout(), c.expected) << "level " << c.level << (c.easy4 ? " (easy)" : "");
        // Nobody has been killed right after a build, so the remaining count must equal the total.
        EXPECT_FLOAT_EQ(gen->enemyLeft, gen->totalEnemy);
    }
    // Level 1's first enemy stands at e9 or e10; everything else is fixed.
    for (int seed = 1; seed <= 8; ++seed) {
        Random::global().seed(static_cast<uint64_t>(seed));
        build(1);
        const Layout l = layout();
        // A fatal check, because l[5] below would read past the end of a shorter layout.
        ASSERT_EQ(l.size(), 6u);
        EXPECT_TRUE(l[0] == std::vector<std::string>{"enemy1@e9"} || l[0] == std::vector<std::string>{"enemy1@e10"});
        EXPECT_EQ(l[5], std::vector<std::string>{"boss1@e11"});
        EXPECT_EQ(gen->totalEnemy, 6.0f) << "five enemies and one boss";
    }
}

// The exact layout depends on the draw, so this test states rules that must hold for whatever
// comes out. Seeding before each build makes a failure repeatable from the seed in its message.
TEST_F(LevelGeneratorTest, RandomBuildersKeepTheirPlacementRules) {
    std::set<std::string> builders;
    for (int seed = 1; seed <= 60; ++seed) {
        Random::global().seed(static_cast<uint64_t>(seed));
        hub().mixedLevelsAfter20 = true;
        // Sixty seeds cover levels 21 to 50 twice: seed 1 builds level 22, seed 29 builds level 50
        // and seed 30 comes back to level 21.
        build(21 + seed % 30);
        builders.insert(gen->lastBuilder);
        const auto d = gen->describe();
        float count = 0;
        for (size_t k = 1; k < d["areas"].size(); ++k) {
            std::set<std::string> spots;
            int strong = 0;
            for (const auto& e : d["areas"][k]["enemies"]) {
                const std::string t = e["template"], spot = e["spawnPoint"];
                count += 1;
                // The rule of one enemy per spot is checked only for prepareLevel and only in
                // areas 1 to 4. insert() reports false in its second member when the spot was
                // already taken in this area.
                if (gen->lastBuilder == "prepareLevel" && k <= 4) {
                    EXPECT_TRUE(spots.insert(spot).second) << "two enemies share " << spot;
                }
                // rfind with position 0 matches only at the start of the name, so bosses and the
                // other enemies skip the number parsing, which would throw on them. "minion27"
                // leaves "27" after its first six characters.
                if (t.rfind("minion", 0) == 0) {
                    const int i = std::stoi(t.substr(6));
                    // Minions numbered 25 and up must stand at e11, except under
                    // bossesRandomPerArea, which is exempt from this check.
                    if (i >= 25 && gen->lastBuilder != "bossesRandomPerArea") {
                        EXPECT_EQ(spot, "e11") << t;
                    }
                    // Counts minions 9 to 14 in area 3; prepareLevel may place at most one of them
                    // there.
                    if (k == 3 && i >= 9 && i <= 14) ++strong;
                }
            }
            if (gen->lastBuilder == "prepareLevel") {
                EXPECT_LE(strong, 1) << "area 3, seed " << seed;
            }
        }
        if (gen->buildingExists && !hub().noCastleYesGift) count += 1;
        EXPECT_FLOAT_EQ(gen->totalEnemy, count) << "seed " << seed;
        EXPECT_FLOAT_EQ(gen->enemyLeft, gen->totalEnemy);
    }
    // Guards the test itself: the rules above would pass without testing much if the seeds never
    // reached these three builders.
    EXPECT_EQ(builders.count("prepareLevel"), 1u);
    EXPECT_EQ(builders.count("doubleBosses"), 1u);
    EXPECT_EQ(builders.count("bossesRandomPerAreaMadeEasy"), 1u) << "easystep1 defaults on";
}

TEST_F(LevelGeneratorTest, BuilderChoiceFollowsTheLevelAndTheFlags) {
    // With mixing off the builder follows from the level and easystep1: with the value at 0, level
    // 21 gives bossesRandomPerArea and level 27 gives doubleBosses; with it at 1, level 26 gives
    // the easy variant. The remote value has to change before the build that should see it.
    hub().mixedLevelsAfter20 = false;
    services->remoteConfig->setFetchedAndActivated("easystep1", 0);
    build(21);
    EXPECT_EQ(gen->lastBuilder, "bossesRandomPerArea");
    build(27);
    EXPECT_EQ(gen->lastBuilder, "doubleBosses");
    services->remoteConfig->setFetchedAndActivated("easystep1", 1);
    build(26);
    EXPECT_EQ(gen->lastBuilder, "bossesRandomPerAreaMadeEasy");
    EXPECT_TRUE(log.contains("PREPARE LEVELS mixedLevelsAfter20 False"));
}

TEST_F(LevelGeneratorTest, GoldenAndTournamentLayouts) {
    // The mode is set before the build because the same level number 5 yields a different level in
    // each mode.
    hub().levelMode = LevelMode::GoldenPath;
    build(5);
    auto d = gen->describe();
    EXPECT_EQ(gen->lastBuilder, "levelGolden");
    // Seven areas are the start area, five enemy areas and the boss area, as in a normal level
    // without a building.
    EXPECT_EQ(d["areas"].size(), 7u);
    EXPECT_FALSE(gen->buildingExists);
    EXPECT_EQ(d["areas"][1]["enemies"][1]["template"], "goldstar") << "the list's last entry keeps area 1 company";
    EXPECT_EQ(d["areas"][1]["enemies"][1]["spawnPoint"], "e15");

    hub().levelMode = LevelMode::TournamentRace;
    build(5);
    // describe() has to be read again, since d still holds the golden layout.
    d = gen->describe();
    EXPECT_EQ(d["areas"].size(), 13u);
    EXPECT_TRUE(d["areas"][12]["enemies"].empty()) << "the race's boss area holds no enemy";
    EXPECT_EQ(gen->totalEnemy, 13.0f);
    EXPECT_EQ(d["areas"][12]["template"], "bossareaTournament");
}

TEST_F(LevelGeneratorTest, BuildingsStandByTheSavedLevel) {
    auto* bm = hub().buildingManager.get();
    // The building depends on the saved level, not on the level being built: here level 10 is
    // built while the saved level is 2.
    hub().permData->setSavedLevel(2);
    build(10);
    EXPECT_FALSE(gen->buildingExists) << "saved levels 1 and 2 never get a building";

    hub().permData->setSavedLevel(5); // the first castle of the default list stands at 5
    build(5);
    EXPECT_TRUE(gen->buildingExists);
    auto d = gen->describe();
    // The seven usual areas are followed by a text area at index 7 and the building's own area at
    // index 8. The building counts as an enemy, so the total is five enemies, one boss and one
    // building: 7.
    ASSERT_EQ(d["areas"].size(), 9u);
    EXPECT_EQ(d["areas"][7]["name"], "textarea");
    EXPECT_EQ(d["areas"][8]["name"], "buildingarea");
    EXPECT_EQ(d["areas"][8]["enemies"][0]["template"], "endbuilding1");
    EXPECT_EQ(gen->totalEnemy, 7.0f);

    hub().noCastleYesGift = true;
    build(5);
    // The flag removes the two extra areas but leaves buildingExists true, so that field alone
    // does not tell whether a building area was laid out.
    EXPECT_TRUE(gen->buildingExists);
    EXPECT_EQ(gen->describe()["areas"].size(), 7u) << "with noCastleYesGift the level ends at the boss";
    hub().noCastleYesGift = false;

    // Thresholds: 70/7 by default, 57/4 after the renumbering.
    struct Case {
        int saved;
        bool proper;
    };
    // 77 is 11 times 7 and passes, while 71 leaves a remainder of 1 and fails.
    for (const Case c : {Case{71, false}, Case{77, true}}) {
        hub().permData->setSavedLevel(c.saved);
        EXPECT_EQ(bm->isProper(), c.proper) << c.saved;
    }
    // Switches the manager to the renumbered thresholds, so the cases below hold only after this
    // call. 60 and 8 are multiples of 4 and pass; 61 and 9 are one past and fail.
    bm->initNew();
    for (const Case c : {Case{60, true}, Case{61, false}, Case{8, true}, Case{9, false}}) {
        hub().permData->setSavedLevel(c.saved);
        EXPECT_EQ(bm->isProper(), c.proper) << c.saved;
    }
    services->remoteConfig->setFetchedAndActivated("buildingon", 0);
    EXPECT_FALSE(bm->isProper());
}

TEST_F(LevelGeneratorTest, BossesGetTheRemoteHealthBonusOthersDoNot) {
    // The templates' own health, without the difficulty curve's bands (LevelCurveTest has those).
    services->remoteConfig->setFetchedAndActivated("curveon", 0);
    services->remoteConfig->setFetchedAndActivated("enemyhealthadd", 5);
    // Bosses 1 to 3 take a fixed health of their own when they start under "harderbigbosses".
    services->remoteConfig->setFetchedAndActivated("harderbigbosses", 0);
    build(2);
    // One frame lets the spawned enemies start, so health changes made at start are included in
    // what is read below.
    runner->step();
    const auto d = gen->describe();
    // The templates serve as the baseline: level 2 puts minion00 in area 1 and boss2 in the boss
    // area, so each spawned copy is compared with its own template.
    const int minionHealth = scene->findTemplate(E(0))->getComponent<EnemyAI>()->health;
    const int bossHealth = scene->findTemplate(B(1))->getComponent<EnemyAI>()->health;
    GameObject* bossArea = scene->find("bossarea");
    ASSERT_NE(bossArea, nullptr);
    auto* areaManager = bossArea->getComponent<AreaManager>();
    ASSERT_EQ(areaManager->enemies.size(), 1u);
    EXPECT_EQ(areaManager->enemies[0]->getComponent<EnemyAI>()->health, bossHealth + 5);
    GameObject* firstArea = gen->areas[1].get();
    EXPECT_EQ(firstArea->getComponent<AreaManager>()->enemies[0]->getComponent<EnemyAI>()->health, minionHealth);
}

TEST_F(LevelGeneratorTest, AreasStackAndClearThroughTheCurrentArea) {
    build(1);
    runner->step();
    ASSERT_EQ(gen->areas.size(), 7u);
    for (size_t k = 1; k < gen->areas.size(); ++k) {
        // Neighbouring areas are joined through the lower one's "top" marker: each centre must lie
        // 7 units above it, within a thousandth. A gap or overlap in one area shows up at its own
        // index.
        const float lowerTop = gen->areas[k - 1]->find("top")->position().y;
        const float centre = gen->areas[k]->position().y;
        EXPECT_NEAR(centre - lowerTop, 7.0f, 1e-3) << "area " << k << " sits right on the one below";
        EXPECT_NE(gen->areas[k]->name().find("area"), std::string::npos);
    }
    // Clearing an ordinary area opens its gate.
    GameObject* a1 = gen->areas[1].get();
    // checkUpperLock() is tried on the area the hub regards as current, so this is set before the
    // enemies go.
    hub().currentArea = a1;
    for (auto& e : a1->getComponent<AreaManager>()->enemies) GameObject::destroy(e.get());
    // Lets the destruction take effect before the area is asked whether it is clear.
    runner->step();
    a1->getComponent<AreaManager>()->checkUpperLock();
    EXPECT_FALSE(a1->find("top")->activeSelf());
    EXPECT_EQ(hub().levelUpY, 5000.0f);
    // Clearing the boss area with no building ends the level.
    GameObject* boss = scene->find("bossarea");
    hub().currentArea = boss;
    auto* bm = boss->getComponent<AreaManager>();
    GameObject* b = bm->enemies[0].get();
    GameObject::destroy(b);
    runner->step();
    bm->checkUpperLock(nullptr);
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_LEVEL_FINISHED);

    gen->destroyAreas();
    runner->step();
    EXPECT_EQ(scene->find("bossarea"), nullptr);
    EXPECT_EQ(gen->totalEnemy, 0.0f);
}

TEST_F(LevelGeneratorTest, BackdropIndexByBlocksOfFour) {
    auto* bgm = hub().levelBackgroundManager.get();
    struct Case {
        int saved, index;
    };
    // The cases fit (saved - 1) / 4, rounded down, modulo 3: level 9 gives 8 / 4 = 2, and level 13
    // gives 12 / 4 = 3, which wraps to 0.
    for (const Case c : {Case{1, 0}, Case{4, 0}, Case{5, 1}, Case{8, 1}, Case{9, 2}, Case{13, 0}}) {
        hub().permData->setSavedLevel(c.saved);
        bgm->init();
        EXPECT_EQ(bgm->currentIndex, c.index) << c.saved;
    }
    // The loop ended on saved level 13 with index 0, so backdrop 0 must be the one that is on.
    hub().bgActionOn = true;
    bgm->applyBgs();
    EXPECT_TRUE(bgm->bgs[0].bg->activeSelf());
    EXPECT_FALSE(bgm->bgs[1].bg->activeSelf());
}

TEST_F(LevelGeneratorTest, ARecordWithoutItsMarkerIsLoggedAndNotCounted) {
    build(1);
    runner->step();
    // putter() adds to the running total of the level already built, so the check compares with
    // this earlier value.
    const float before = gen->totalEnemy;
    GameObject* top = gen->areas.back().get();
    // Spawn point 99 exists in no area; point 9 does.
    std::vector<LevelGenerator::Enemy> records = {{gen->enemy1, 99}, {gen->enemy1, 9}};
    gen->putter(gen->enemyarea.get(), top, {}, Color(), Color(), records, false);
    EXPECT_EQ(gen->totalEnemy, before + 1) << "only what was spawned can be killed, so only that counts";
    EXPECT_TRUE(log.contains("enemySpawner: content fault"));
}
