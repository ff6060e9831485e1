#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/gameplay/FlickHint.h"
#include "game/gameplay/PlayFixture.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {

// Level 1 started from the menu's PLAY, as a new player does: the hint card shows.
class FlickHintTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        runner->runSeconds(5); // the first launch is the tutorial's
        relaunch();
        runner->runSeconds(5);
        ASSERT_EQ(hub().permData->savedLevel, 1);
        playLevelOne();
    }
    void playLevelOne() {
        ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startButton"));
        runner->runSeconds(1.5); // the ball comes to rest on the start area's floor
        ASSERT_TRUE(ball().movable);
    }
    bool hintShown() { return shown("mainTutorial"); }
    std::string hintText(const char* name) {
        GameObject* o = scene->find(name);
        return o ? o->getComponent<Text>()->text : "";
    }
};

} // namespace

TEST_F(FlickHintTest, TheHintTeachesAnUpwardDragAndThatDragClimbs) {
    ASSERT_TRUE(hintShown());
    EXPECT_EQ(hintText("hintTitle"), "DRAG UP, LET GO!");
    EXPECT_EQ(hintText("mainTutorial/hintCard/finger/arrow"), "\xE2\x86\x91") << "the finger's arrow points up";
    const float from = hub().player->position().y;
    // Up the screen, as the card shows (screen y grows upward).
    drag({0, 200});
    runner->step(2);
    EXPECT_GT(body().velocity().y, 5.0f) << "the ball flies the way of the drag";
    EXPECT_GT(std::abs(body().velocity().y), 3.0f * std::abs(body().velocity().x));
    runner->runSeconds(0.5);
    EXPECT_GT(hub().player->position().y, from + 3.0f);
}

TEST_F(FlickHintTest, OnlyAClimbingFlickSendsTheHintAway) {
    struct Case {
        Vec2 drag;
        bool goes;
        const char* what;
    };
    const Case cases[] = {
        {{0, -200}, false, "a drag down (the old, wrong lesson) bounces off the floor"},
        {{220, 0}, false, "a sideways drag"},
        {{0, 6}, false, "a nudge too weak to climb"},
        {{60, 200}, true, "a full drag up and a little aside"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(hintShown()) << c.what;
        drag(c.drag);
        runner->step();
        EXPECT_EQ(hintShown(), !c.goes) << c.what;
        runner->runSeconds(3); // back down to the floor
    }
}

TEST_F(FlickHintTest, ALearnedHintStaysAwayOnARetryOfLevelOne) {
    drag({0, 200});
    runner->step();
    ASSERT_FALSE(hintShown());
    runner->runSeconds(3);
    playLevelOne();
    runner->step();
    EXPECT_FALSE(hintShown());
}

TEST_F(FlickHintTest, TheHintNeverStaysPastLevelOne) {
    ASSERT_TRUE(hintShown());
    // The level-complete panel's continue saves the next level and leads on without the menu.
    hub().permData->setSavedLevel(2);
    runner->step();
    EXPECT_FALSE(hintShown());
}

TEST(ClimbingFlick, NeedsRealPowerWithinFortyFiveDegreesOfUp) {
    struct Case {
        Vec2 force;
        bool climbs;
    };
    const Case cases[] = {
        {{0, 40000}, true},   {{0, 10000}, true},    {{0, 9000}, false},     {{20000, 20000}, true},
        {{-21000, 20000}, false}, {{0, -40000}, false}, {{40000, 0}, false}, {{0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerControl::isClimbingFlick(c.force), c.climbs) << c.force.x << "," << c.force.y;
}
