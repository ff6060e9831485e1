#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/GoldEffecter.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/LevelEndPanels.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {
class GoldEffectTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(5);
    }
    // The coins a burst has spawned: its children after the centre and the markers.
    static size_t coins(GameObject* effect, size_t markers) {
        size_t live = 0;
        for (size_t i = 1 + markers; i < effect->childCount(); ++i)
            if (!effect->child(i)->destroyed()) ++live;
        return live;
    }
};
} // namespace

TEST_F(GoldEffectTest, ABurstSendsOneCoinPerMarkerAndClearsThemAway) {
    GameObject* effect = hub().goldEffect.get();
    ASSERT_NE(effect, nullptr);
    const size_t markers = effect->childCount() - 1;
    ASSERT_GT(markers, 0u);
    hub().showGoldEffect();
    runner->step();
    EXPECT_EQ(coins(effect, markers), markers);
    // Each coin flies 0.3 s, holds up to 0.4 s and shrinks away in 0.3 s.
    runner->runSeconds(1.2);
    EXPECT_EQ(coins(effect, markers), 0u);
    // Showing it again plays it again.
    hub().showGoldEffect();
    runner->step();
    EXPECT_EQ(coins(effect, markers), markers);
}

TEST_F(GoldEffectTest, TheLevelEndFlightHidesItselfAfterASecondAndAHalf) {
    GameObject* second = hub().levelEndPanels->goldEffect2.get();
    ASSERT_NE(second, nullptr);
    hub().levelEndPanels->showlevelEndGold();
    runner->runSeconds(1.4);
    EXPECT_TRUE(second->activeSelf());
    runner->runSeconds(0.2);
    EXPECT_FALSE(second->activeSelf());
}
