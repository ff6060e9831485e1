// What a studio's monitoring sees: the health check turns degraded while writes fail, and
// /metrics counts requests, statuses, latencies, store errors and open connections.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace zumbrel::server::test {
namespace {

// A real store whose writes can be made to fail, as a full disk makes them (unit test only).
class WritesCanFail : public ScoreStore {
public:
    // Keeps a reference only, so the inner store must outlive this wrapper.
    explicit WritesCanFail(ScoreStore& inner) : inner_(inner) {}
    // Atomic because the test flips it while the running server may be calling the store from
    // another thread.
    std::atomic<bool> failing{false};

    const char* backendName() const override { return inner_.backendName(); }
    // The check comes first, so a failing save leaves the inner store untouched and the earlier
    // best stands.
    void saveBest(const PlayerUpdate& u) override {
        check();
        inner_.saveBest(u);
    }
    void updateNick(const std::string& uid, const std::string& nick) override {
        check();
        inner_.updateNick(uid, nick);
    }
    void saveTournament(int32_t id, const PlayerUpdate& u) override {
        check();
        inner_.saveTournament(id, u);
    }
    // Boards pass through even while `failing` is set, which lets the test show that reads go on.
    Board board(int32_t id, const std::string& uid, const BoardShape& shape) override { return inner_.board(id, uid, shape); }
    void importPlayers(const std::vector<PlayerUpdate>& players) override { inner_.importPlayers(players); }
    // Still the real store's answer, so the degraded status in the test has to come from the
    // failed save itself.
    bool healthy() override { return inner_.healthy(); }
    GuardRecord claimKey(const std::string& uid, const std::string& hash) override { return inner_.claimKey(uid, hash); }
    // Does not fail either, so a save gets past the key check and meets the error in `saveBest`.
    GuardRecord guardRecord(const std::string& uid) override { return inner_.guardRecord(uid); }

private:
    void check() const {
        // The word "disk" in this message is what the test later looks for in the client's reply.
        if (failing) throw StoreError("sqlite: database or disk is full");
    }
    ScoreStore& inner_;
};

// Takes the server from ok to degraded and back with one uid: a save that works, one that fails,
// one that works again. The clock stands still, so the scores 10, 20 and 30 have no elapsed time
// to grow by and must fit within the pace limit's burst.
TEST(ObservabilityTest, HealthIsDegradedWhileWritesFail) {
    ScratchDir dir;
    auto real = openTestStore(Backend::Sqlite, dir);
    WritesCanFail store(*real);
    ManualServerClock clock(1797796800);
    RunningServer server(testConfig(), store, clock);
    auto client = server.client();
    client.set_keep_alive(true);
    ASSERT_EQ(client.Post("/api/basic/zumbrel/save", scoreItemBody("1", "Ann", 10), "application/json")->status, 200);
    EXPECT_EQ(nlohmann::json::parse(client.Get("/api/health")->body)["status"], "ok");

    // From here `saveBest` throws, while reads of the same store still work.
    store.failing = true;
    auto refused = client.Post("/api/basic/zumbrel/save", scoreItemBody("1", "Ann", 20), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(refused->body.find("disk"), std::string::npos) << "the store's own message reached the client";
    auto health = client.Get("/api/health");
    // The status code changes along with the body, so a monitor that looks only at the code
    // notices too.
    EXPECT_EQ(health->status, 503);
    const auto body = nlohmann::json::parse(health->body);
    EXPECT_EQ(body["status"], "degraded");
    EXPECT_EQ(body["writes"], "failing");
    // Reads go on meanwhile.
    EXPECT_EQ(client.Get("/api/basic/zumbrel/start/get/1")->status, 200);

    // One save has failed so far, hence exactly 1 in the error total. The newline in each pattern
    // ends the value, so 10 or 12 would not match.
    const std::string metrics = client.Get("/metrics")->body;
    EXPECT_NE(metrics.find("zumbrel_store_errors_total 1\n"), std::string::npos) << metrics;
    EXPECT_NE(metrics.find("zumbrel_writes_failing 1\n"), std::string::npos);
    EXPECT_NE(metrics.find("zumbrel_http_requests_total{route=\"save\",status=\"503\"} 1\n"), std::string::npos);

    // Health is asked again only after a save has succeeded. The refused 20 was never stored, so
    // this 30 is measured against 10.
    store.failing = false;
    EXPECT_EQ(client.Post("/api/basic/zumbrel/save", scoreItemBody("1", "Ann", 30), "application/json")->status, 200);
    EXPECT_EQ(nlohmann::json::parse(client.Get("/api/health")->body)["status"], "ok");
}

// Sends a known number of requests, then checks the page twice: for exact counts, and line by line
// for its format.
TEST(ObservabilityTest, MetricsAreInThePrometheusTextFormat) {
    ScratchDir dir;
    auto store = openTestStore(Backend::Sqlite, dir);
    ManualServerClock clock(1797796800);
    RunningServer server(testConfig(), *store, clock);
    auto client = server.client();
    // One connection: a request is counted once its reply is out, before the next is read.
    client.set_keep_alive(true);
    // Nothing was saved for uid 5, yet the board still answers 200, as the count of 3 below
    // requires.
    for (int i = 0; i < 3; ++i) client.Get("/api/basic/zumbrel/start/get/5");
    client.Get("/api/nothing");
    auto res = client.Get("/metrics");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // `rfind` with position 0 tests for a prefix, so parameters after the version, such as a
    // charset, are allowed.
    EXPECT_EQ(res->get_header_value("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
    const std::string& m = res->body;
    EXPECT_NE(m.find("# TYPE zumbrel_http_requests_total counter\n"), std::string::npos);
    EXPECT_NE(m.find("zumbrel_http_requests_total{route=\"board\",status=\"200\"} 3\n"), std::string::npos) << m;
    EXPECT_NE(m.find("zumbrel_http_requests_total{route=\"other\",status=\"404\"} 1\n"), std::string::npos);
    EXPECT_NE(m.find("# TYPE zumbrel_http_request_duration_seconds histogram\n"), std::string::npos);
    // Histogram buckets are cumulative: "+Inf" holds every observation and so must equal the count
    // on the next line.
    EXPECT_NE(m.find("zumbrel_http_request_duration_seconds_bucket{route=\"board\",le=\"+Inf\"} 3\n"), std::string::npos);
    EXPECT_NE(m.find("zumbrel_http_request_duration_seconds_count{route=\"board\"} 3\n"), std::string::npos);
    // This very connection is open while the page is written.
    EXPECT_NE(m.find("zumbrel_open_connections 1\n"), std::string::npos);
    // Every line is a comment or "name{labels} value".
    size_t start = 0;
    // Each pass cuts out one line and moves `start` past its newline, ending when the page is used
    // up.
    while (start < m.size()) {
        const size_t end = m.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the last line has no newline";
        const std::string line = m.substr(start, end - start);
        start = end + 1;
        if (line.rfind("# ", 0) == 0) continue;
        // The last space separates the value, since a label value may itself contain spaces.
        const auto space = line.rfind(' ');
        ASSERT_NE(space, std::string::npos) << line;
        EXPECT_EQ(line.rfind("zumbrel_", 0), 0u) << line;
        char* tail = nullptr;
        // `tail` stops at the first character that is not part of the number, so anything but the
        // terminator there means text after the value.
        std::strtod(line.c_str() + space + 1, &tail);
        EXPECT_EQ(*tail, '\0') << line;
    }
}

} // namespace
} // namespace zumbrel::server::test
