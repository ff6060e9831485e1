/*
 * Takes ads from loading to closing in the full game scene on simulated clocks. The tests ask the
 * ad network to load and show, advance the runner so that the overlay view follows, and then look
 * at the scene's objects and texts. The last one renders frames instead and compares pixels to see
 * what covers what.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/ads/AppOpenManager.h"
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
    // Loading takes simulated time, so the ad is ready only once the clock has run.
    runner->runSeconds(1.5);
    ASSERT_TRUE(ads.isReady(AdFormat::Rewarded, unit));
    ads.show(AdFormat::Rewarded, unit);
    runner->step(2);
    EXPECT_TRUE(shown("adOverlay"));
    EXPECT_EQ(scene->find("adCountdown")->getComponent<Text>()->text, "Reward in 5");
    // Slightly more than the five seconds counted down, so that the last second has surely passed.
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
    // The total is now 2.2 s, past the two-second limit that 1.0 s had not reached.
    runner->runSeconds(1.2);
    EXPECT_TRUE(shown("adClose"));
}

namespace {

// Every text of the ad screens, lower-cased, in one string.
std::string adTexts(Scene& scene) {
    std::string all;
    for (const char* root : {"adOverlay", "adBanner"})
        for (Text* t : scene.find(root)->getComponentsInChildren<Text>(true)) all += t->text + "\n";
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII text.
    for (char& c : all) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return all;
}

} // namespace

TEST_F(AdOverlayViewTest, ALaterLaunchGetsItsAppOpenAdAsANeutralHouseAdAndAResumeOffersAnother) {
    runner->runSeconds(5.0);  // the first launch is the tutorial's, with no full-screen ad
    relaunch();
    runner->runSeconds(3.0);  // the consent step, then the app-open offer 2 s later
    // Taken after relaunch(), which destroys the old services; an earlier reference would dangle.
    auto& ads = *services->ads;
    ASSERT_TRUE(ads.overlay().has_value());
    ASSERT_EQ(ads.overlay()->format, AdFormat::AppOpen);
    runner->step(1);
    const std::string texts = adTexts(*scene);
    EXPECT_EQ(texts.find("welcome"), std::string::npos) << texts;
    EXPECT_NE(texts.find("house ad"), std::string::npos) << texts;
    // A copy, since the same text object is read again for the second ad.
    const std::string firstLine = scene->find("adLine")->getComponent<Text>()->text;
    EXPECT_FALSE(firstLine.empty());

    ads.closeShown();
    runner->runSeconds(1.5);  // the next app-open ad loads after the close
    AppOpenManager::instance->onApplicationPause(true);
    EXPECT_FALSE(ads.overlay().has_value()) << "leaving shows nothing";
    // The ad is offered during this call, as the overlay is checked with no step between; the text
    // needs one more step to follow.
    AppOpenManager::instance->onApplicationPause(false);
    ASSERT_TRUE(ads.overlay().has_value());
    EXPECT_EQ(ads.overlay()->format, AdFormat::AppOpen);
    runner->step(1);
    EXPECT_NE(scene->find("adLine")->getComponent<Text>()->text, firstLine) << "the next impression, the next house ad";
}

TEST_F(AdOverlayViewTest, AFullScreenAdIsDrawnOverTheBanner) {
    runner->runSeconds(3.0);
    auto& ads = *services->ads;
    ads.closeShown();  // the start-up's app-open ad
    const std::string unit = services->settings.adUnitInterstitial;
    ads.load(AdFormat::Interstitial, unit);
    ads.showBanner();
    runner->runSeconds(1.5);
    ASSERT_TRUE(ads.bannerVisible());
    ASSERT_TRUE(ads.isReady(AdFormat::Interstitial, unit));

    // Half the reference canvas, so the 1000×150 strip covers 500×75 pixels. The samples below
    // span 480×68 of them, 61 columns by 18 rows.
    auto target = OffscreenTarget::create(540, 960);
    ASSERT_TRUE(target);
    Renderer renderer(target->renderer(), 540, 960);
    // The banner's strip: 1000×150 reference units, 80 above the bottom of a 1080×1920 canvas.
    const auto bannerPixels = [&](bool banner) {
        banner ? ads.showBanner() : ads.hideBanner();
        // The view needs a step to pick up the banner's new state before the frame is drawn.
        runner->step(1);
        renderer.render(*scene);
        std::vector<Color> pixels;
        for (int y = 886; y <= 954; y += 4)
            for (int x = 30; x <= 510; x += 8) pixels.push_back(target->pixel(x, y));
        return pixels;
    };
    // Without this check the last comparison could pass just by sampling the wrong place. Each
    // call sets the banner's state itself, so the order in which the two arguments are evaluated
    // doesn't matter.
    ASSERT_NE(bannerPixels(true), bannerPixels(false)) << "the banner is drawn where it is looked for";
    ads.show(AdFormat::Interstitial, unit);
    ASSERT_TRUE(ads.overlay().has_value());
    EXPECT_EQ(bannerPixels(true), bannerPixels(false)) << "nothing of the banner shows through the ad";
}
