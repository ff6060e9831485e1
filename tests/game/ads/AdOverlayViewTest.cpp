#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "platform/LocalAdNetwork.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

using AdOverlayViewTest = GameFixture;

TEST_F(AdOverlayViewTest, ARewardedAdCountsDownThenClosesFromItsButton) {
    runner->runSeconds(0.5);
    auto& ads = *services->ads;
    const std::string unit = services->settings.adUnitRewarded;
    ads.initialize("");
    ads.load(AdFormat::Rewarded, unit);
    runner->runSeconds(1.5);
    ASSERT_TRUE(ads.isReady(AdFormat::Rewarded, unit));
    ads.show(AdFormat::Rewarded, unit);
    runner->step(2);
    EXPECT_TRUE(shown("adOverlay"));
    EXPECT_EQ(scene->find("adCountdown")->getComponent<Text>()->text, "Reward in 5");
    runner->runSeconds(5.2);
    EXPECT_EQ(scene->find("adCountdown")->getComponent<Text>()->text, "Reward earned!");
    ASSERT_TRUE(shown("adClose"));
    EXPECT_TRUE(HandlerRegistry::invoke("AdOverlayView", "closeAd"));
    runner->step(2);
    EXPECT_FALSE(shown("adOverlay"));
}

TEST_F(AdOverlayViewTest, AnInterstitialMayCloseOnlyAfterTwoSeconds) {
    runner->runSeconds(0.5);
    auto& ads = *services->ads;
    const std::string unit = services->settings.adUnitInterstitial;
    ads.initialize("");
    ads.load(AdFormat::Interstitial, unit);
    runner->runSeconds(1.5);
    ads.show(AdFormat::Interstitial, unit);
    runner->runSeconds(1.0);
    EXPECT_TRUE(shown("adOverlay"));
    EXPECT_FALSE(shown("adClose"));
    runner->runSeconds(1.2);
    EXPECT_TRUE(shown("adClose"));
}
