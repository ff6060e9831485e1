// The connectivity guard in front of PLAY.

#include "game/online/OnlineFixture.h"

#include "engine/scene/HandlerRegistry.h"
#include "game/flow/GameStateReport.h"
#include "game/online/InternetManager.h"

namespace zumbrel::test {
namespace {

// Checks what pressing PLAY does for a given remote value of internetprotect and a given network:
// either the level starts, or the menu stays and the failure panel shows. SetUp goes to the menu
// and reads the event lines once, so start-up lines are not mixed into a test's count. The guard
// value has to be set before PLAY is pressed, because the press decides whether a probe goes out.
class InternetManagerTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        toMenu();
        services->events->readNew();
    }
    // Counts lines, not occurrences. The quotes belong to the search, so a longer event name that
    // merely contains no_internet does not match.
    int noInternetEvents() {
        int n = 0;
        for (const std::string& line : services->events->readNew())
            if (line.find("\"no_internet\"") != std::string::npos) ++n;
        return n;
    }
    void pressPlay() {
        // A failed ASSERT here leaves only this helper; the calling test runs on with its own
        // checks.
        ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startWithInternetCheck"));
        settle();
        runner->step();
    }
};

TEST_F(InternetManagerTest, WithTheGuardOffPlayStartsAtOnceEvenOffline) {
    services->remoteConfig->setFetchedAndActivated("internetprotect", 0);
    services->setOnline(false);
    pressPlay();
    EXPECT_EQ(currentScreen(*scene), "level");
    EXPECT_EQ(hub().internetManager->probesSent, 0);
    EXPECT_EQ(noInternetEvents(), 0);
}

TEST_F(InternetManagerTest, WithTheGuardOnAndNoNetworkPlayShowsTheFailurePanelOnce) {
    services->remoteConfig->setFetchedAndActivated("internetprotect", 1);
    services->setOnline(false);
    pressPlay();
    EXPECT_EQ(currentScreen(*scene), "menu");
    EXPECT_TRUE(shown("failPanel"));
    EXPECT_FALSE(shown("checkingPanel"));
    EXPECT_EQ(noInternetEvents(), 1);
    ASSERT_TRUE(HandlerRegistry::invoke("InternetManager", "hideBoxes"));
    EXPECT_FALSE(shown("failPanel"));
}

TEST_F(InternetManagerTest, WithTheGuardOnTheProbeAsksTheScoreServersHealthAndPlayStarts) {
    services->remoteConfig->setFetchedAndActivated("internetprotect", 1);
    // Invoked directly, since the settle() inside pressPlay would finish the probe before
    // checkingPanel could be seen.
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "startWithInternetCheck"));
    EXPECT_TRUE(shown("checkingPanel"));
    settle();
    runner->step();
    EXPECT_EQ(server.requestsTo("/api/health").size(), 1u);
    EXPECT_FALSE(shown("checkingPanel"));
    EXPECT_EQ(currentScreen(*scene), "level");
    EXPECT_EQ(noInternetEvents(), 0);
}

TEST_F(InternetManagerTest, AnErrorStatusCountsAsOffline) {
    services->remoteConfig->setFetchedAndActivated("internetprotect", 1);
    server.stage("/api/health", {503, "{}"});
    pressPlay();
    EXPECT_EQ(currentScreen(*scene), "menu");
    EXPECT_TRUE(shown("failPanel"));
}

} // namespace
} // namespace zumbrel::test
