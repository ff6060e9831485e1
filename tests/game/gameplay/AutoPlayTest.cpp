/*
 * Lets the built-in player play real levels on simulated time, then reads that player's source
 * text to hold it to touch input. The two tests lean on each other: a win proves something about
 * the levels only if the player cannot cheat. The first test needs a relaunched game and an
 * enabled player before it enters a level; the second needs no scene at all, just the source tree.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/GameStateReport.h"
#include "game/flow/AutoPlayer.h"
#include "game/gameplay/PlayFixture.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

using AutoPlayTest = PlayFixture;

TEST_F(AutoPlayTest, WinsTheFirstThreeLevelsWithinTenMinutesEach) {
    runner->runSeconds(5);
    relaunch();
    runner->runSeconds(5);
    // Enabled after the relaunch, because the player is given the scene it is to play in.
    AutoPlayer* player = AutoPlayer::setEnabled(*scene, true);
    ASSERT_NE(player, nullptr);
    for (int level = 1; level <= 3; ++level) {
        // Saved before the level is entered, so that the stored progress and the level being
        // played agree.
        hub().permData->setSavedLevel(level);
        enterLevel(level);
        const double start = runner->simulatedSeconds();
        // Stops at the win or after 600 simulated seconds, and tells which by its result.
        const bool won = runner->runUntil(
            [&] { return hub().currentState == GlobalVariables::STATE_LEVEL_FINISHED; }, 600);
        const auto s = gameState(*scene);
        std::printf("level %d: %s after %.0f s, flicks %d dodges %d retries %d, state %s\n", level, won ? "won" : "NOT won",
                    runner->simulatedSeconds() - start, player->flicks, player->dodges, player->retries, s.dump().c_str());
        EXPECT_TRUE(won) << "level " << level;
        // The level-complete panel comes a second after the win; let it, before the next level.
        if (won) runner->runSeconds(2);
        if (!won) {
            std::printf("ball %.2f,%.2f v %.2f,%.2f shown %d movable %d ts %.3f fdt %.4f cam %.2f\n", hub().player->position().x,
                        hub().player->position().y, body().velocity().x, body().velocity().y, hub().player->activeInHierarchy(),
                        ball().movable, Time::timeScale, Time::fixedDeltaTime, Camera::main(scene.get())->gameObject()->position().y);
            // Keeps only the lines that help explain a loss; "rror" matches both "Error" and
            // "error".
            for (const auto& l : log.take()) if (l.find("AutoPlayer") != std::string::npos || l.find("Destroyed") != std::string::npos || l.find("rror") != std::string::npos) std::printf("  %s\n", l.c_str());
        }
    }
}

// The built-in player plays only through what a player has: touches. Nothing in it may move
// the ball, hurt an enemy or change the game's numbers directly.
TEST(AutoPlayerSource, ReachesTheGameOnlyThroughInput) {
    std::ifstream in(std::string(ZUMBREL_SOURCE_DIR) + "/game/flow/AutoPlayer.cpp");
    ASSERT_TRUE(in) << "the auto player's source is not where the build says";
    std::string code, line;
    while (std::getline(in, line)) {
        // Drops the rest of the line from the first "//", so a comment may name a forbidden call.
        // Block comments are not dropped and would count as code.
        const auto comment = line.find("//");
        code += (comment == std::string::npos ? line : line.substr(0, comment)) + "\n";
    }
    // Plain text search, so spacing counts: "currentState = " finds an assignment but not a
    // comparison with "==". "enemyLeft" is barred even for reading.
    for (const char* call : {"addForce", "setVelocity", "setPosition", "movePosition", "applyHit", "destroy(",
                             "->life = ", "currentState = ", "enemyLeft", "increaseAndSaveGold"})
        EXPECT_EQ(code.find(call), std::string::npos) << "the auto player calls " << call;
    for (const char* input : {"Input::pressAt", "Input::moveTo", "Input::releaseAt"})
        EXPECT_NE(code.find(input), std::string::npos) << input;
}
