/*
 * Checks that start-up waits for the consent step and that its outcome decides whether the ad
 * module starts. One fixture sets a region where the form appears, the other takes the network
 * away; the tests then read the screen, the log and the policy's initCalls.
 */
#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "game/GameFixture.h"
#include "game/ads/AdPolicy.h"
#include "game/ads/ConsentStep.h"
#include "game/flow/GameStateReport.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

class ConsentRegionTest : public GameFixture {
protected:
    BuildSettings settings() override {
        BuildSettings s = offlineSettings();
        s.consentRegion = "EEA";
        return s;
    }
};

class OfflineStartTest : public GameFixture {
protected:
    // Going offline before the scene exists makes the very first consent request fail.
    void beforeScene() override { services->setOnline(false); }
};

} // namespace

TEST_F(ConsentRegionTest, TheFormWaitsForTheAnswerThenStartUpGoesOn) {
    runner->runSeconds(1);
    EXPECT_TRUE(shown("consentForm"));
    // Five seconds after an answer suffice to reach the tutorial, so six without progress show
    // that the form holds start-up.
    runner->runSeconds(6);
    EXPECT_EQ(currentScreen(*scene), "loading") << "nothing goes on while the form is up";
    EXPECT_TRUE(HandlerRegistry::invoke("ConsentFormView", "accept"));
    runner->runSeconds(5);
    EXPECT_FALSE(shown("consentForm"));
    EXPECT_EQ(currentScreen(*scene), "tutorial");
    EXPECT_GT(hub().adPolicy->initCalls, 0);
}

TEST_F(ConsentRegionTest, RefusingStartsTheGameWithoutTheAdModule) {
    runner->runSeconds(1);
    ASSERT_TRUE(shown("consentForm"));
    EXPECT_TRUE(HandlerRegistry::invoke("ConsentFormView", "refuse"));
    runner->runSeconds(5);
    EXPECT_EQ(currentScreen(*scene), "tutorial") << "the start screen never stays up";
    EXPECT_FALSE(hub().consentStep->adsAllowed);
    EXPECT_EQ(hub().adPolicy->initCalls, 0);
    EXPECT_TRUE(log.contains("starting without the ad module"));
    // The choice is kept: the next launch asks nothing and still keeps ads off.
    relaunch();
    runner->runSeconds(5);
    EXPECT_FALSE(shown("consentForm"));
    EXPECT_EQ(currentScreen(*scene), "menu");
    EXPECT_EQ(hub().adPolicy->initCalls, 0);
}

// A failed update is not a refusal: the ad module still starts, unlike after the refuse button.
TEST_F(OfflineStartTest, AConsentUpdateErrorIsLoggedAndTheGameStarts) {
    runner->runSeconds(5);
    EXPECT_TRUE(log.contains("Consent info update error"));
    EXPECT_EQ(currentScreen(*scene), "tutorial");
    EXPECT_GT(hub().adPolicy->initCalls, 0);
}
