// The guards in front of the routes: rate limit, access log, several servers on one Redis.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zumbrel::server::test {
namespace {

TEST(GuardsTest, AnAddressOverItsRateGets429) {
    ScratchDir dir;
    auto store = openTestStore(Backend::Sqlite, dir);
    ManualServerClock clock(1797796800);
    ServerConfig config = testConfig();
    config.rateLimit = {0.001, 3}; // three at once, then (practically) nothing
    RunningServer server(config, *store, clock);
    auto client = server.client();
    // Health checks count against the allowance too: these three use it up before the save
    // arrives.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.Get("/api/health")->status, 200);
    // The body is a valid save, so the refusal can only come from the limit.
    auto refused = client.Post("/api/basic/zumbrel/save", scoreItemBody("11", "Ann", 5), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(nlohmann::json::parse(refused->body)["status"], 429);
    EXPECT_EQ(refused->get_header_value("Retry-After"), "1");
    // Asks the store directly, because another request from this client would meet the limit as
    // well. Rank 0 is expected for a player with no saved score.
    EXPECT_EQ(store->board(kWorldBoard, "11", {}).rank, 0) << "a refused save changed the board";
}

// Behind our own proxy the limit applies per player address; otherwise a client cannot dodge it by
// writing the header itself.
TEST(GuardsTest, TheForwardedAddressCountsOnlyWhenTrusted) {
    ScratchDir dir;
    auto store = openTestStore(Backend::Sqlite, dir);
    ManualServerClock clock(1797796800);
    // Each round starts a new server over the same store, and the first two requests of each must
    // pass again.
    for (bool trusted : {false, true}) {
        SCOPED_TRACE(trusted ? "trusted" : "not trusted");
        ServerConfig config = testConfig();
        config.rateLimit = {0.001, 2};
        config.trustForwardedFor = trusted;
        RunningServer server(config, *store, clock);
        auto client = server.client();
        std::vector<int> statuses;
        // Only the last address in the header varies. If the first one counted, all four requests
        // would share one allowance and the trusted round would also end in 429.
        for (const char* from : {"198.51.100.1", "198.51.100.1", "198.51.100.1", "203.0.113.2"})
            statuses.push_back(client.Get("/api/health", {{"X-Forwarded-For", std::string("192.0.2.4, ") + from}})->status);
        EXPECT_EQ(statuses, trusted ? (std::vector<int>{200, 200, 429, 200}) : (std::vector<int>{200, 200, 429, 429}));
    }
}

TEST(GuardsTest, TheAccessLogHasOneLinePerRequestAndNoBodies) {
    ScratchDir dir;
    auto store = openTestStore(Backend::Sqlite, dir);
    ManualServerClock clock(1797796800);
    RunningServer server(testConfig(), *store, clock);
    auto client = server.client();
    client.Post("/api/basic/zumbrel/save", scoreItemBody("11", "SecretNick", 5), "application/json");
    client.Get("/api/basic/zumbrel/start/get/11");
    // %0A decodes to a newline, so a log that wrote the decoded path as it is would gain a fourth
    // line here.
    client.Get("/api/basic/zumbrel/start/get/1%0A2000-01-01 forged");
    const std::string log = server.log(3);
    EXPECT_NE(log.find(" POST /api/basic/zumbrel/save 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" GET /api/basic/zumbrel/start/get/11 200 "), std::string::npos) << log;
    EXPECT_EQ(log.find("SecretNick"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << "a request forged a log line:\n" << log;
}

// Odd players save through one server and even ones through the other, with many equal scores:
// players 1 and 14 both get 7, one through each server. Both servers must therefore order ties
// alike, not just share the scores.
TEST(GuardsTest, TwoServersOnOneRedisShowTheSameBoards) {
    ScratchDir dir;
    auto storeA = openTestStore(Backend::Redis, dir);
    if (!storeA) GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): Redis store not tested";
    // Both servers read this one clock, so they agree on which tournament is running.
    ManualServerClock clock(1797796800 - 60);
    RunningServer a(testConfig(), *storeA, clock);
    // The second process: its own store object and connections, the same keys.
    auto shared = openSharedRedisStore(*storeA);
    RunningServer b(testConfig(), *shared, clock);
    for (int i = 1; i <= 40; ++i) {
        auto& server = (i % 2) ? a : b;
        auto res = server.client().Post("/api/basic/zumbrel/save", scoreItemBody(std::to_string(i), "p", (i * 7) % 13),
                                        "application/json");
        ASSERT_EQ(res->status, 200);
        res = server.client().Post("/api/basic/zumbrel/savetrnmnt", scoreItemBody(std::to_string(i), "p", i % 5),
                                   "application/json");
        ASSERT_EQ(res->status, 200);
    }
    // Player 17 saved through the first server only, so the second must show a result it never
    // handled. Whole replies are compared, which covers the order of the rows too.
    for (const std::string path : {"/api/basic/zumbrel/start/get/17", "/api/basic/zumbrel/start/gettrnmnt/17"})
        EXPECT_EQ(a.client().Get(path.c_str())->body, b.client().Get(path.c_str())->body) << path;
}

} // namespace
} // namespace zumbrel::server::test
