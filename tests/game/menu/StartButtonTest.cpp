/*
 * Checks what the start button leads to from a settled menu: level 1 begins at once with a hint,
 * while a later level first waits behind its start bar. The set-up relaunches the game, so the
 * tests begin where a returning player does. Each then invokes the operation and advances one
 * frame before looking at the screen.
 */
#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "game/GameFixture.h"
#include "game/flow/GameStateReport.h"
#include "game/core/PermData.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {
class StartButtonTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(5); // the first launch is the tutorial's
        relaunch();
        runner->runSeconds(5);
        ASSERT_EQ(currentScreen(*scene), "menu");
    }
};
} // namespace

TEST_F(StartButtonTest, PlayStartsTheSavedLevelWithTheGoUpHintOnLevelOne) {
    EXPECT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startButton"));
    runner->step();
    EXPECT_EQ(currentScreen(*scene), "level");
    EXPECT_TRUE(shown("player"));
    EXPECT_TRUE(shown("gameui/goup"));
    EXPECT_FALSE(shown("levelStartBar")) << "level 1 has no start bar";
    EXPECT_FALSE(shown("startMenu"));
    EXPECT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
}

// The saved level decides what is started, so setting it to 4 is enough to change the outcome.
// Closing the bar takes effect within the call, with no frame in between.
TEST_F(StartButtonTest, LaterLevelsShowTheStartBarAndNoHint) {
    hub().permData->setSavedLevel(4);
    EXPECT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startButton"));
    runner->step();
    EXPECT_EQ(hub().level, 4);
    EXPECT_FALSE(shown("gameui/goup"));
    EXPECT_TRUE(shown("levelStartBar"));
    EXPECT_TRUE(HandlerRegistry::invoke("GameButtonManager", "closeLevelStartBarWithLevelUsage"));
    EXPECT_FALSE(shown("levelStartBar"));
}
