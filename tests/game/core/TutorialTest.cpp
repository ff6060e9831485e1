/*
 * Plays the tutorial of a first launch with simulated touches. Setup runs past the loading wait to
 * the tutorial screen; each practice flick then lowers a counter, and at zero the practice block
 * gives way to the enemy area. A hit on the enemy finishes the tutorial and leads to the menu,
 * while hits reported before practice ends or after the finish change nothing.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/flow/GameStateReport.h"
#include "game/gameplay/TutorialManager.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/PlayFixture.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {
class TutorialTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        runner->runSeconds(4.5);
        tutorial = hub().tutorialManager.get();
        ASSERT_EQ(currentScreen(*scene), "tutorial");
    }
    std::string count() { return tutorial->aimTextVal->getComponent<Text>()->text; }
    // An ASSERT in a helper returns from the helper alone, so the calling test carries on after a
    // failure here.
    void hitTheEnemy() {
        GameObject* enemy = tutorial->enemyArea->find("tutorialEnemy");
        ASSERT_NE(enemy, nullptr);
        // Aim the next flick at where the patrol is.
        const Vec3 d = enemy->position() - hub().player->position();
        // Normalizing fixes the drag at 300 long however far away the enemy is; the enemy's place
        // sets the direction alone.
        drag(Vec2(d.x, d.y).normalized() * 300.0f);
    }
    TutorialManager* tutorial = nullptr;
};
} // namespace

TEST_F(TutorialTest, TheCountRunsThreeTwoOneZeroAndNoHitEndsPracticeEarly) {
    EXPECT_TRUE(tutorial->tutorialBlock->activeSelf());
    EXPECT_TRUE(hub().camlock);
    EXPECT_TRUE(tutorial->holdText->activeSelf());
    tutorial->checkTutorialEnd(); // a hit before practice is over changes nothing
    EXPECT_FALSE(tutorial->tutorialFinished);
    const Vec2 at = ballScreen();
    Input::pressAt(at);
    runner->step();
    // Pressing shows 3 and swaps the hold text for the aim text; the release is what counts down.
    EXPECT_EQ(count(), "3");
    EXPECT_FALSE(tutorial->holdText->activeSelf());
    EXPECT_TRUE(tutorial->aimText->activeSelf());
    Input::releaseAt(at);
    runner->step();
    EXPECT_EQ(count(), "2");
    for (const char* expected : {"1", "0"}) {
        runner->runSeconds(1);
        drag({0, 200});
        EXPECT_EQ(count(), expected);
    }
    EXPECT_TRUE(tutorial->end);
    EXPECT_FALSE(tutorial->tutorialBlock->activeSelf());
    EXPECT_TRUE(tutorial->enemyArea->activeSelf());
    EXPECT_TRUE(tutorial->hitTheEnemyText->activeSelf());
}

TEST_F(TutorialTest, AFirstLaunchPassesTheTutorialWithDragsAndAHitAndReachesTheMenu) {
    for (int i = 0; i < 3; ++i) {
        drag({0, 120});
        runner->runSeconds(0.8);
    }
    ASSERT_TRUE(tutorial->end);
    runner->runSeconds(1.5);
    // Flick at the patrolling enemy until one hit lands.
    for (int i = 0; i < 20 && !tutorial->tutorialFinished; ++i) {
        // The enemy keeps patrolling while the ball flies, so a flick can miss. Each try aims
        // afresh, and the limit of 20 keeps a broken hit from looping forever.
        hitTheEnemy();
        runner->runSeconds(0.7);
    }
    ASSERT_TRUE(tutorial->tutorialFinished);
    tutorial->checkTutorialEnd(); // a second hit does not start the finish again
    runner->runSeconds(1.5);
    EXPECT_EQ(currentScreen(*scene), "menu");
    EXPECT_FALSE(hub().camlock);
    EXPECT_FALSE(tutorial->hitTheEnemyText->activeSelf());
    EXPECT_EQ(log.count("TUTORIAL INITING"), 1);
}
