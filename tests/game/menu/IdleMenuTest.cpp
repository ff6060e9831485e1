#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/OffscreenTarget.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/render/Renderer.h"
#include "game/GameFixture.h"
#include "game/flow/GameStateReport.h"
#include "game/core/PermData.h"
#include "platform/LocalAdNetwork.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

// The window draws a frame only when it would look different from the last one, so a menu
// that nobody touches costs next to nothing. These are menus as a returning player meets them.
class IdleMenuTest : public GameFixture {
protected:
    // Frames drawn over `seconds` of an untouched screen, after it has settled.
    int drawnFrames(double seconds) {
        auto target = OffscreenTarget::create(540, 960);
        EXPECT_TRUE(target);
        if (!target) return -1;
        Renderer renderer(target->renderer(), 540, 960);
        renderer.skipUnchangedFrames = true;
        runner->runSeconds(3);
        renderer.render(*scene);
        int drawn = 0;
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            runner->step();
            renderer.render(*scene);
            if (renderer.frameDrawn()) ++drawn;
        }
        return drawn;
    }
    // A later launch with the saved level `level`, on the menu, the start-up's ad closed.
    void menuAtLevel(int level) {
        runner->runSeconds(5);
        services->store->setInt("savedLevel", level);
        relaunch();
        runner->runSeconds(6);
        services->ads->closeShown();
        runner->step();
        ASSERT_EQ(currentScreen(*scene), "menu");
        ASSERT_EQ(hub().permData->savedLevel, level);
    }
};

} // namespace

TEST_F(IdleMenuTest, TheMenuAfterALevelIsNotRedrawnEither) {
    // Back from a level's start bar, the menu's RACE button wears its red dot (and TASKS may
    // show): the state in which a window once kept a core and a half busy.
    for (int level : {2, 4, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        menuAtLevel(level);
        hub().startbuttonbarOn = true;
        ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startButton"));
        runner->runSeconds(1);
        ASSERT_TRUE(shown("levelStartBar"));
        ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "quitYes"));
        runner->runSeconds(1);
        ASSERT_EQ(currentScreen(*scene), "menu");
        EXPECT_TRUE(shown("tournamentRed"));
        const int drawn = drawnFrames(3);
        EXPECT_LE(drawn, 4) << "the idle menu keeps redrawing at level " << level;
    }
}

TEST_F(IdleMenuTest, AnUntouchedMenuIsNotRedrawnAtAnyLevel) {
    for (int level : {1, 2, 4, 6, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        menuAtLevel(level);
        const int drawn = drawnFrames(3);
        // Three seconds of 180 frames: a countdown that ticks once a second may draw 3 or 4.
        EXPECT_LE(drawn, 4) << "the idle menu keeps redrawing at level " << level;
    }
}
