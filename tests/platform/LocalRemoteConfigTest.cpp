/*
 * Follows remote settings from their source to the getters: defaults answer first, a fetch brings
 * in new values, and only activate() makes these visible and saves them for the next run. Sources
 * are JSON files in a temporary folder or a loopback HTTP server. Results come back through the
 * main-thread queue, so a test has to drain it before it looks at an outcome. Time comes from a
 * clock the tests move by hand, which makes throttling and cache age exact.
 */
#include "platform/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "platform/CurlHttpClient.h"
#include "platform/SqliteStore.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/QueueWait.h"
#include "support/HostileFiles.h"

namespace zumbrel {
namespace {

// Configs built within one test share the store, so a second make() stands for the next launch.
// The store is in memory and goes away with the fixture.
class LocalRemoteConfigTest : public ::testing::Test {
protected:
    test::TempDir dir;
    SqliteStore store{SqliteStore::kMemory};
    std::shared_ptr<Reachability> net = std::make_shared<Reachability>();
    // Members are built in the order they are declared, so `net` has to stay above the client that
    // takes it.
    CurlHttpClient http{net};
    DateTime now = DateTime::fromParts(2026, 3, 5, 17, 0, 0);
    int sources = 0;

    // The clock lambda captures the fixture and reads `now` at each call, so moving `now` later
    // also affects a config that already exists. The config must not outlive the fixture.
    std::unique_ptr<LocalRemoteConfig> make(const std::string& source) {
        auto config = std::make_unique<LocalRemoteConfig>(store, http, net, source, [this] { return now; });
        config->setDefaults({{"intfreq", 30}, {"easylevels", "[1][2]"}, {"ratio", 0.5}});
        return config;
    }
    std::string writeSource(const std::string& text) {
        // The counter keeps sources apart within a test: the first is remote1.json, the next
        // remote2.json.
        const std::string path = dir.file("remote" + std::to_string(++sources) + ".json");
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the path is handed out.
        std::ofstream(path) << text;
        return path;
    }
    // Polls the queue until the main-thread callback has filled `result`. If that takes longer
    // than drainUntil's ten seconds, the EXPECT fails and a default FetchResult is returned, so
    // the caller goes on without reading an empty optional.
    FetchResult fetchAndWait(RemoteConfig& config) {
        std::optional<FetchResult> result;
        config.fetch(0, {}, [&](const FetchResult& r) { result = r; });
        EXPECT_TRUE(test::drainUntil([&] { return result.has_value(); }));
        return result.value_or(FetchResult{});
    }
    // One drain has to be enough for activation; unlike a fetch, it is not polled for.
    void activateAndWait(RemoteConfig& config) {
        config.activate();
        MainThreadQueue::drain();
    }
};

TEST_F(LocalRemoteConfigTest, DefaultsAnswerUntilSomethingIsActivated) {
    auto config = make("");
    EXPECT_EQ(config->getDouble("intfreq"), 30.0);
    EXPECT_EQ(config->getDouble("ratio"), 0.5);
    EXPECT_EQ(config->getText("easylevels"), "[1][2]");
    EXPECT_EQ(config->getDouble("easylevels"), std::nullopt);  // a word is not a number
    EXPECT_EQ(config->getDouble("unknown"), std::nullopt);
    EXPECT_EQ(config->info().status, LastFetchStatus::NoFetchYet);
}

TEST_F(LocalRemoteConfigTest, FileFetchRunsOnAWorkerAndActivationPersistsForTheNextRun) {
    const std::string path = writeSource(
        R"({"intfreq":2.9,"easylevels":"[3]","flag":true,"neg":-2.9,"nested":{"x":1}})");
    auto config = make(path);
    std::thread::id handlerThread;
    std::optional<FetchResult> onMain;
    // The first callback is the one expected on the worker thread, the second arrives on this
    // thread through the queue.
    config->fetch(0, [&](const FetchResult&) { handlerThread = std::this_thread::get_id(); },
                  [&](const FetchResult& r) { onMain = r; });
    ASSERT_TRUE(test::drainUntil([&] { return onMain.has_value(); }));
    EXPECT_EQ(onMain->outcome, FetchOutcome::Completed);
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    EXPECT_EQ(config->info().status, LastFetchStatus::Success);
    // Exact equality works because the fetch time is taken from the fixture's clock, which stands
    // still here.
    EXPECT_EQ(config->info().fetchTime, now);

    EXPECT_EQ(config->getDouble("intfreq"), 30.0) << "fetched is not active yet";
    bool changed = false;
    config->activate([&](bool c) { changed = c; });
    MainThreadQueue::drain();
    EXPECT_TRUE(changed);
    EXPECT_EQ(config->getDouble("intfreq"), 2.9);
    EXPECT_EQ(config->getDouble("neg"), -2.9);
    // A JSON true reads as the number 1, while the nested object below has no numeric reading and
    // gives nullopt.
    EXPECT_EQ(config->getDouble("flag"), 1.0);
    EXPECT_EQ(config->getText("easylevels"), "[3]");
    EXPECT_EQ(config->getDouble("nested"), std::nullopt);
    EXPECT_EQ(config->getDouble("ratio"), 0.5) << "keys the source lacks keep their default";

    // The first config is destroyed and the next has no source, so 2.9 and "[3]" can only come
    // from the store.
    config.reset();
    auto nextRun = make("");
    EXPECT_EQ(nextRun->getDouble("intfreq"), 2.9);
    EXPECT_EQ(nextRun->getText("easylevels"), "[3]");
}

TEST_F(LocalRemoteConfigTest, HttpSource) {
    test::LoopbackHttpServer server([](const test::LoopbackRequest& r) {
        // Only /config answers 200, so a completed fetch also shows that the path was sent
        // correctly.
        return test::LoopbackResponse{r.path == "/config" ? 200 : 404, R"({"intfreq":45})"};
    });
    auto config = make(server.url("/config"));
    EXPECT_EQ(fetchAndWait(*config).outcome, FetchOutcome::Completed);
    activateAndWait(*config);
    EXPECT_EQ(config->getDouble("intfreq"), 45.0);
}

TEST_F(LocalRemoteConfigTest, FailedFetchesKeepWhatIsActive) {
    test::LoopbackHttpServer server([](const test::LoopbackRequest& r) {
        if (r.path == "/broken") return test::LoopbackResponse{500, "oops"};
        return test::LoopbackResponse{200, "{\"intfreq\":"};
    });
    struct Case {
        std::string source;
        bool offline;
    };
    std::vector<Case> cases = {
        {writeSource("{\"intfreq\": 1"), false},       // malformed
        {writeSource("[1,2,3]"), false},              // not an object
        {dir.file("missing.json"), false},
        {"", false},                                  // no source set
        {server.url("/broken"), false},               // HTTP 500
        {server.url("/truncated"), false},            // malformed reply
        {server.url("/config"), true},                // offline: a network source waits
    };
    for (const auto& hostile : test::hostileFiles(dir)) cases.push_back({hostile.path, false});
    for (const Case& c : cases) {
        auto config = make(c.source);
        // 60 differs from the default of 30, so reading 60 at the end proves that the active value
        // survived and was not replaced by the default.
        config->setFetchedAndActivated("intfreq", 60);
        // Set in both directions for every case, so an offline case cannot leave the network down
        // for one that follows.
        net->setOnline(!c.offline);
        LogCapture log;
        const FetchResult result = fetchAndWait(*config);
        EXPECT_EQ(result.outcome, FetchOutcome::Failed) << c.source;
        EXPECT_FALSE(result.error.empty()) << c.source;
        EXPECT_EQ(config->info().status, LastFetchStatus::Failure) << c.source;
        EXPECT_TRUE(log.contains("fetch failed")) << c.source;
        activateAndWait(*config);
        EXPECT_EQ(config->getDouble("intfreq"), 60.0) << c.source;
    }
}

TEST_F(LocalRemoteConfigTest, AFileSourceIsReadWhileOffline) {
    // The file is on the device: whether the network is up has nothing to do with reading it.
    auto config = make(writeSource(R"({"intfreq":12})"));
    net->setOnline(false);
    EXPECT_EQ(fetchAndWait(*config).outcome, FetchOutcome::Completed);
    activateAndWait(*config);
    EXPECT_EQ(config->getDouble("intfreq"), 12.0);
}

TEST_F(LocalRemoteConfigTest, DestroyingItCancelsAHangingFetch) {
    test::LoopbackHttpServer server([](const test::LoopbackRequest&) {
        // The third field is neverAnswer: the connection is accepted and then stays silent until
        // the server stops.
        return test::LoopbackResponse{200, "", true};
    });
    auto config = make(server.url("/config"));
    std::atomic<bool> handlerRan{false};
    config->fetch(0, [&](const FetchResult&) { handlerRan = true; });
    // Waiting until the server has seen the request makes sure that a transfer is really under way
    // when the config is destroyed.
    ASSERT_TRUE(test::drainUntil([&] { return !server.requests().empty(); }));
    const auto start = std::chrono::steady_clock::now();
    config.reset();
    // The fetch's own time-out is 5 s; cancelling must not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(handlerRan);
    // Releases the reply that the handler is still holding back.
    server.stop();
}

TEST_F(LocalRemoteConfigTest, TooManyFetchesAreThrottledUntilTheWindowPasses) {
    auto config = make(writeSource(R"({"intfreq":1})"));
    // Two fetches are allowed per 60 seconds. They run at 17:00:00 and 17:00:10, so the third,
    // also at 17:00:10, is refused until the first is 60 seconds old, at 17:01:00.
    config->setThrottle(2, 60);
    EXPECT_EQ(fetchAndWait(*config).outcome, FetchOutcome::Completed);
    now = now.addSeconds(10);
    EXPECT_EQ(fetchAndWait(*config).outcome, FetchOutcome::Completed);
    EXPECT_EQ(fetchAndWait(*config).outcome, FetchOutcome::Failed);
    EXPECT_EQ(config->info().status, LastFetchStatus::Throttled);
    EXPECT_EQ(config->info().throttledUntil, DateTime::fromParts(2026, 3, 5, 17, 1, 0));
    // This lands exactly on 17:01:00, which shows that the end of the window already counts as
    // open.
    now = now.addSeconds(50);
    EXPECT_EQ(fetchAndWait(*config).outcome, FetchOutcome::Completed);
}

TEST_F(LocalRemoteConfigTest, CachedFetchDoesNotAskTheSourceAgain) {
    const std::string path = writeSource(R"({"intfreq":1})");
    auto config = make(path);
    EXPECT_EQ(fetchAndWait(*config).outcome, FetchOutcome::Completed);
    std::filesystem::remove(path);  // a source fetch would fail now
    std::optional<FetchResult> result;
    // The clock has not moved since the first fetch, so its result is well within the 3600 seconds
    // allowed and the missing file is not needed.
    config->fetch(3600, {}, [&](const FetchResult& r) { result = r; });
    ASSERT_TRUE(test::drainUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, FetchOutcome::Completed);
}

TEST_F(LocalRemoteConfigTest, DriverSetValueIsActiveAndPersisted) {
    auto config = make("");
    // The number is given as text and still reads as 12.0, whereas the default "[1][2]" has no
    // numeric reading.
    config->setFetchedAndActivated("intfreq", "12");
    EXPECT_EQ(config->getDouble("intfreq"), 12.0);
    // The second config is built while the first is still alive, so the value must be saved when
    // it is set, not when the config closes.
    EXPECT_EQ(make("")->getDouble("intfreq"), 12.0);
}

TEST_F(LocalRemoteConfigTest, UnreadableSavedValuesFallBackToDefaults) {
    store.setString(LocalRemoteConfig::kStoreKey, "{not json");
    // The capture starts before make(), because the saved values are read while the config is
    // being built.
    LogCapture log;
    auto config = make("");
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_EQ(config->getDouble("intfreq"), 30.0);
}

TEST_F(LocalRemoteConfigTest, DependencyCheckAnswersThroughTheQueue) {
    auto config = make("");
    std::optional<DependencyStatus> status;
    config->checkDependencies([&](DependencyStatus s) { status = s; });
    // The answer must not arrive inside the call itself; callers can count on it coming with a
    // later drain.
    EXPECT_FALSE(status.has_value());
    MainThreadQueue::drain();
    EXPECT_EQ(status, DependencyStatus::Available);
}

} // namespace
} // namespace zumbrel
