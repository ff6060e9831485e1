// The HTTP layer under clients that misbehave: slow ones, ones that lie about their bodies, ones
// that keep one connection through every kind of error, too many from one address. Nothing here
// measures speed; the bounds are generous time-outs that only a stuck server would miss.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace zumbrel::server::test {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kNow = 1797796800 - 3600;
const std::string kSave = "/api/basic/zumbrel/save";

class HttpLayerTest : public ::testing::Test {
protected:
    void start(ServerConfig config) {
        store_ = openTestStore(Backend::Sqlite, dir_);
        server_ = std::make_unique<RunningServer>(config, *store_, clock_);
    }
    ScratchDir dir_;
    ManualServerClock clock_{kNow};
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<RunningServer> server_;
};

TEST_F(HttpLayerTest, FortyEightSlowClientsLeaveANormalRequestAnswered) {
    ServerConfig config = testConfig();
    config.threads = 2;
    config.http.requestSeconds = 2.0;
    start(config);
    ASSERT_EQ(server_->client().Post(kSave.c_str(), scoreItemBody("7", "Ann", 70), "application/json")->status, 200);

    // 48 connections that each send a request line and then one header byte at a time.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 48; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server_->port()));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send("GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    }
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        while (trickling) {
            for (auto& c : slow) c->send("a");
            std::this_thread::sleep_for(100ms);
        }
    });
    std::this_thread::sleep_for(300ms);
    httplib::Client client("127.0.0.1", server_->port());
    client.set_default_headers({{kPlayerKeyHeader, kTestKey}});
    client.set_connection_timeout(1, 0);
    client.set_read_timeout(1, 0);
    for (int i = 0; i < 5; ++i) {
        auto res = client.Get("/api/basic/zumbrel/start/get/7");
        ASSERT_TRUE(res) << "a normal request went unanswered for a second beside 48 slow clients";
        EXPECT_EQ(res->status, 200);
        EXPECT_NE(res->body.find("\"nick\":\"Ann\""), std::string::npos);
    }
    // However steadily they trickle, a whole request must be in within its deadline.
    size_t closed = 0;
    for (auto& c : slow) closed += c->closedWithin(4000) ? 1 : 0;
    trickling = false;
    trickle.join();
    EXPECT_EQ(closed, slow.size()) << "a trickling client kept its connection past the request deadline";
}

TEST_F(HttpLayerTest, ThreeHundredSavesOnOneConnectionGetOnly200Or429) {
    ServerConfig config = testConfig();
    config.rateLimit = {20, 60};
    start(config);
    RawConnection c(server_->port());
    int ok = 0, limited = 0;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(c.send(rawPost(kSave, scoreItemBody(std::to_string(100 + i), "BodyMarker", i))));
        const auto r = c.read();
        ASSERT_TRUE(r.complete) << "no whole reply";
        ASSERT_TRUE(r.status == 200 || r.status == 429) << r.status << " " << r.body;
        (r.status == 200 ? ok : limited)++;
        EXPECT_EQ(r.headers.count("connection"), 0u) << "the connection was closed after " << r.status;
    }
    EXPECT_GE(ok, 60);
    EXPECT_GT(limited, 0);
    const std::string log = server_->log(300);
    EXPECT_EQ(log.find("BodyMarker"), std::string::npos) << "a body reached the access log";
    EXPECT_EQ(log.find(" - "), std::string::npos) << "a request was logged without its method:\n" << log.substr(0, 2000);
}

// What comes back for each kind of over-long body, and whether any of it was read first.
TEST_F(HttpLayerTest, OversizedBodiesGet413BeforeTheyAreRead) {
    start(testConfig());
    const std::string head =
        "POST " + kSave + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + keyHeaderLine();
    struct Case {
        const char* name;
        std::string request;
    };
    const std::vector<Case> cases = {
        {"a 100 MB Content-Length, no body sent", head + "Content-Length: 104857600\r\n\r\n"},
        {"the same waiting for 100 Continue", head + "Content-Length: 104857600\r\nExpect: 100-continue\r\n\r\n"},
        {"one byte over the limit", head + "Content-Length: 4097\r\n\r\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RawConnection c(server_->port());
        ASSERT_TRUE(c.send(k.request));
        auto r = c.read();
        ASSERT_TRUE(r.complete) << "no reply without the body";
        EXPECT_EQ(r.status, 413) << "a body to be refused must not be asked for";
        EXPECT_EQ(r.header("connection"), "close");
        EXPECT_TRUE(c.closedWithin(3000));
    }

    // A chunked body is refused once it passes the limit, long before its end.
    RawConnection c(server_->port());
    ASSERT_TRUE(c.send(head + "Transfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "400\r\n" + std::string(1024, 'x') + "\r\n";
    size_t sent = 0;
    RawConnection::Response r;
    while (sent < (100u << 20)) {
        if (!c.send(chunk)) break;
        sent += chunk.size();
        if (sent > 4096 && (r = c.read(50)).complete) break;
    }
    if (!r.complete) r = c.read();
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.status, 413);
    EXPECT_LT(sent, 4u << 20) << "the server read on far past the limit";
    EXPECT_EQ(store_->board(kWorldBoard, "11", {}).rank, 0);
}

TEST_F(HttpLayerTest, OnlyABodyThatWillBeTakenIsAskedFor) {
    ServerConfig config = testConfig();
    config.rateLimit = {0.001, 1}; // one request, then (practically) none
    start(config);
    const std::string body = scoreItemBody("5", "Eve", 50);
    {
        RawConnection c(server_->port());
        ASSERT_TRUE(c.send("POST " + kSave + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" +
                           keyHeaderLine() + "Content-Length: " + std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n\r\n"));
        const auto cont = c.read();
        ASSERT_TRUE(cont.complete);
        EXPECT_EQ(cont.status, 100);
        ASSERT_TRUE(c.send(body));
        const auto r = c.read();
        EXPECT_EQ(r.status, 200) << r.body;
    }
    // The rate limit is spent: the refusal comes instead of "100 Continue", and the connection,
    // whose body is still held back, closes.
    RawConnection c(server_->port());
    std::string request = "POST " + kSave + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" +
                          keyHeaderLine() + "Content-Length: " +
                          std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n\r\n";
    ASSERT_TRUE(c.send(request));
    const auto r = c.read();
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.status, 429);
    EXPECT_TRUE(c.closedWithin(3000));
}

// Every error status leaves the connection usable: the next request on it is read from its own
// first byte, whatever body the refused one carried.
TEST_F(HttpLayerTest, KeepAliveHoldsAfterEveryErrorStatus) {
    start(testConfig());
    const std::string good = scoreItemBody("9", "Kim", 90);
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    auto with = [](const std::string& method, const std::string& path, const std::string& type, const std::string& body) {
        return method + " " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: " + type +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const std::vector<Case> cases = {
        {"unknown path with a body", with("POST", "/api/nothing", "application/json", good), 404},
        {"wrong method with a body", with("PUT", kSave, "application/json", good), 405},
        {"wrong content type", with("POST", kSave, "text/plain", good), 415},
        {"malformed JSON", with("POST", kSave, "application/json", "{\"uid\":"), 400},
        {"bad uid in the path", with("GET", "/api/basic/zumbrel/start/get/abc", "text/plain", ""), 400},
        {"chunked body on a wrong method",
         "PUT " + kSave + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nGET /\r\n0\r\n\r\n", 405},
        {"a good save", rawPost(kSave, good), 200},
    };
    RawConnection c(server_->port());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(c.send(k.request));
        const auto r = c.read();
        ASSERT_TRUE(r.complete);
        EXPECT_EQ(r.status, k.status) << r.body;
        EXPECT_EQ(r.headers.count("connection"), 0u);
    }
    // Two requests in one write (pipelined) are answered in order.
    ASSERT_TRUE(c.send(with("PUT", kSave, "application/json", good) + rawPost(kSave, good)));
    EXPECT_EQ(c.read().status, 405);
    EXPECT_EQ(c.read().status, 200);
    // A request line that is not HTTP ends the connection: there is no telling where it ends.
    ASSERT_TRUE(c.send("NOT-HTTP\r\n\r\n"));
    EXPECT_EQ(c.read().status, 400);
    EXPECT_TRUE(c.closedWithin(3000));
    EXPECT_EQ(store_->board(kWorldBoard, "9", {}).top.size(), 1u);
}

TEST_F(HttpLayerTest, ConnectionsPerAddressAreLimited) {
    ServerConfig config = testConfig();
    config.http.maxConnectionsPerAddress = 4;
    start(config);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawConnection>(server_->port()));
        ASSERT_TRUE(held.back()->send("GET /api/health HTTP/1.1\r\nHost: x\r\n\r\n"));
        EXPECT_EQ(held.back()->read().status, 200);
    }
    RawConnection extra(server_->port());
    extra.send("GET /api/health HTTP/1.1\r\nHost: x\r\n\r\n");
    const auto r = extra.read();
    if (r.complete) {
        EXPECT_EQ(r.status, 503);
    }
    EXPECT_TRUE(extra.closedWithin(3000));
    held.pop_back();
    // The freed place is taken again (the server notices the close a moment later).
    bool served = false;
    for (int i = 0; i < 50 && !served; ++i) {
        RawConnection again(server_->port());
        again.send("GET /api/health HTTP/1.1\r\nHost: x\r\n\r\n");
        served = again.read(1000).status == 200;
        if (!served) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(served);
}

} // namespace
} // namespace zumbrel::server::test
