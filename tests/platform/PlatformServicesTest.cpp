/*
 * Builds a complete PlatformServices on a temporary directory, on a path that is really a plain
 * file and on an empty path, and checks how the save store, notices, ads, events, HTTP and consent
 * behave together. Work finished through MainThreadQueue only shows after a drain, so the tests
 * drain between such a call and the step that depends on it.
 */
#include "platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/MainThreadQueue.h"
#include "support/TempDir.h"

namespace zumbrel {
namespace {

TEST(PlatformServices, ASaveThatCannotBeWrittenIsAnnouncedOnce) {
    test::TempDir dir;
    // A data "directory" that is a file: nothing can be saved there.
    const std::string data = dir.file("data");
    { std::ofstream(data) << "x"; }
    PlatformServices services(BuildSettings{}, data, true);
    EXPECT_EQ(services.store->healthText(), "memory");
    ASSERT_TRUE(services.notifications->notice().shown());
    EXPECT_EQ(services.notifications->notice().title(), PlatformServices::kSaveNoticeTitle);
    // Without the dismissal the last check would fail on the first notice, whether or not a second
    // one was raised.
    services.notifications->notice().dismiss();
    services.store->setInt("gold", 5);
    services.tick(120.0);
    EXPECT_FALSE(services.notifications->notice().shown()) << "said once at start, not every minute";
}

TEST(PlatformServices, BuildsEveryServiceOnTheDataDirectory) {
    test::TempDir dir;
    const std::string data = dir.file("data");
    {
        PlatformServices services(BuildSettings{}, data, true);
        services.store->setInt("gold", 5);
        services.analytics->logEvent("app_start_1");
        services.ads->initialize(services.settings.adSdkKey);
        MainThreadQueue::drain();
        services.ads->load(AdFormat::Interstitial, services.settings.adUnitInterstitial);
        services.tick(1.0);
        EXPECT_TRUE(services.ads->isReady(AdFormat::Interstitial, services.settings.adUnitInterstitial));
        // Exactly one event is expected, so building the services, loading an ad and ticking must
        // add none of their own.
        EXPECT_EQ(services.events->readNew().size(), 1u);
    }
    // The inner scope has ended, so the first set of services is destroyed before a second one
    // opens the same directory.
    EXPECT_TRUE(std::filesystem::exists(data + "/zumbrel.db"));
    EXPECT_TRUE(std::filesystem::exists(data + "/events.jsonl"));
    PlatformServices again(BuildSettings{}, data, true);
    EXPECT_EQ(again.store->getInt("gold"), 5);
}

TEST(PlatformServices, OfflineSwitchReachesTheOnlineServices) {
    PlatformServices services(BuildSettings{}, "", true);
    services.setOnline(false);
    std::string httpError, consentError;
    services.http->get("http://127.0.0.1:1/", [&](const HttpReply& r) { httpError = r.error; });
    services.consent->requestInfoUpdate([&](const std::string& e) { consentError = e; });
    MainThreadQueue::drain();
    // Comparing with the exact offline text matters: a refused connection to port 1 would also
    // give an error, but not this one.
    EXPECT_EQ(httpError, Reachability::kOfflineError);
    EXPECT_NE(consentError.find("offline"), std::string::npos);
}

} // namespace
} // namespace zumbrel
