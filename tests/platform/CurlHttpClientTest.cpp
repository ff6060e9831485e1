/*
 * Runs the HTTP client against a small server on the local machine. Transfers proceed in the
 * background, but a reply to an asynchronous request is delivered only when the main thread drains
 * its queue, so the tests pump that queue until the callback has run. The blocking call bypasses
 * the queue and returns its reply directly. Refusals, time-outs, cancellation and being offline
 * all arrive as ordinary unsuccessful replies with an error text.
 */
#include "platform/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/QueueWait.h"

namespace zumbrel {
namespace {

using test::LoopbackHttpServer;
using test::LoopbackRequest;
using test::LoopbackResponse;

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Declared before the client because members are initialised in order and the client is built
    // from it. Tests flip it to simulate losing the network.
    std::shared_ptr<Reachability> net = std::make_shared<Reachability>();
    CurlHttpClient client{net};

    // Turns an asynchronous send into a plain call by draining the queue until the callback stores
    // the reply. If none comes, the test is marked failed and a default reply is returned, so the
    // caller's checks can still run.
    HttpReply await(HttpRequest request) {
        std::optional<HttpReply> reply;
        client.send(std::move(request), [&](const HttpReply& r) { reply = r; });
        EXPECT_TRUE(test::drainUntil([&] { return reply.has_value(); }));
        return reply.value_or(HttpReply{});
    }
    HttpRequest get(const std::string& url, double timeout = 5.0) {
        HttpRequest r;
        r.url = url;
        r.timeoutSeconds = timeout;
        return r;
    }
};

TEST_F(CurlHttpClientTest, PostSendsBodyAndHeadersAndDeliversOnTheMainThreadQueue) {
    LoopbackHttpServer server([](const LoopbackRequest& r) {
        return LoopbackResponse{200, r.method + " " + r.path + " " + r.body};
    });
    std::optional<HttpReply> reply;
    client.postJson(server.url("/api/save"), R"({"score":5})", [&](const HttpReply& r) { reply = r; });
    // The transfer finishing is not enough: the callback waits for the frame boundary.
    while (client.inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The transfer is complete, yet nothing has drained the queue, so the callback must not have
    // run.
    EXPECT_FALSE(reply.has_value());
    ASSERT_TRUE(test::drainUntil([&] { return reply.has_value(); }));

    EXPECT_TRUE(reply->success);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, R"(POST /api/save {"score":5})");
    EXPECT_EQ(reply->error, "");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.at("content-type"), "application/json");
}

TEST_F(CurlHttpClientTest, FailuresReachTheCallerAlike) {
    LoopbackHttpServer server([](const LoopbackRequest& r) {
        if (r.path == "/boom") return LoopbackResponse{500, "server broke"};
        // The third field makes the server hold the request without answering, which lets the
        // client's time-out expire.
        if (r.path == "/silent") return LoopbackResponse{200, "", true};
        // One byte past the limit is refused, while the answer below, exactly at the limit of
        // 1048576 bytes, is accepted.
        if (r.path == "/huge") return LoopbackResponse{200, std::string(HttpClient::kMaxReplyBytes + 1, 'x')};
        return LoopbackResponse{200, std::string(HttpClient::kMaxReplyBytes, 'x')};
    });
    struct Case {
        std::string url;
        bool success;
        long status;
        std::string errorPart;
    } cases[] = {
        {server.url("/boom"), false, 500, "HTTP 500"},
        {server.url("/silent"), false, 0, "timed out"},
        {server.url("/huge"), false, 200, "over 1048576 bytes"},
        {server.url("/limit"), true, 200, ""},
        {"http://127.0.0.1:1/closed", false, 0, ""},  // refused: some transport error text
        {"file:///etc/passwd", false, 0, ""},         // only http and https are spoken
    };
    for (const Case& c : cases) {
        // The short time-out keeps the silent case quick.
        const HttpReply reply = await(get(c.url, 0.3));
        EXPECT_EQ(reply.success, c.success) << c.url;
        EXPECT_EQ(reply.status, c.status) << c.url;
        EXPECT_NE(reply.error.find(c.errorPart), std::string::npos) << c.url << ": " << reply.error;
        // An error text is present exactly when the request failed.
        EXPECT_EQ(reply.error.empty(), c.success) << c.url;
    }
    server.stop();
}

TEST_F(CurlHttpClientTest, OfflineFailsAtOnceButStillThroughTheQueue) {
    LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackResponse{200, "ok"}; });
    net->setOnline(false);
    std::optional<HttpReply> reply;
    client.get(server.url("/probe"), [&](const HttpReply& r) { reply = r; });
    EXPECT_FALSE(reply.has_value());
    // One drain is enough, because the offline failure was queued during the call itself with no
    // transfer to wait for.
    MainThreadQueue::drain();
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->success);
    EXPECT_EQ(reply->error, Reachability::kOfflineError);
    // The blocking call honours the offline state too, and the empty request list below shows that
    // neither call reached the server.
    EXPECT_FALSE(client.sendAndWait(get(server.url("/probe"))).success);
    EXPECT_TRUE(server.requests().empty());

    net->setOnline(true);
    EXPECT_TRUE(await(get(server.url("/probe"))).success);
}

TEST_F(CurlHttpClientTest, SeveralRequestsAreInFlightTogether) {
    // Were the client to send one request at a time, the first handler would wait for companions
    // that never come and answer "alone".
    constexpr int kRequests = 4;
    LoopbackHttpServer server([&](const LoopbackRequest&) {
        // Each handler answers only once all four requests have reached the server.
        return LoopbackResponse{200, server.meetAt(kRequests) ? "together" : "alone"};
    });
    // The callbacks run on this thread while it drains the queue, so the counter and the list need
    // no lock.
    int done = 0;
    std::vector<std::string> bodies;
    for (int i = 0; i < kRequests; ++i)
        client.get(server.url("/r" + std::to_string(i)), [&](const HttpReply& r) {
            ++done;
            bodies.push_back(r.body);
        });
    ASSERT_TRUE(test::drainUntil([&] { return done == kRequests; }));
    for (const auto& body : bodies) EXPECT_EQ(body, "together");
}

TEST_F(CurlHttpClientTest, SendAndWaitBlocksOnTheCallingThread) {
    LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackResponse{200, "{}"}; });
    const HttpReply reply = client.sendAndWait(get(server.url("/config")));
    EXPECT_TRUE(reply.success);
    EXPECT_EQ(reply.body, "{}");
    // The reply came back as the return value, so nothing may be left behind for a later drain.
    EXPECT_TRUE(MainThreadQueue::empty());
}

TEST_F(CurlHttpClientTest, ACancelFlagAbandonsAHangingTransfer) {
    LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackResponse{200, "", true}; });
    // The same flag has to end both kinds of request, the blocking one and the queued one.
    for (const bool blocking : {true, false}) {
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        HttpRequest request = get(server.url(blocking ? "/wait" : "/async"), 60.0);
        request.cancelled = cancel;
        // The server keeps its list across both rounds, so the second round waits for the count to
        // pass 1, not 0.
        const size_t before = server.requests().size();
        // A separate thread is needed because the blocking call holds this one until the transfer
        // ends.
        std::thread canceller([&] {
            // Cancel only once the server holds the request, so the transfer is really under way.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (server.requests().size() == before && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cancel->store(true);
        });
        const auto start = std::chrono::steady_clock::now();
        const HttpReply reply = blocking ? client.sendAndWait(request) : await(request);
        canceller.join();
        // Far below the 60 s time-out: the flag, not the clock, ended it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << blocking;
        EXPECT_FALSE(reply.success) << blocking;
        EXPECT_EQ(reply.error, "cancelled") << blocking;
    }
    // An abandoned transfer must also leave the in-flight count, or code waiting for it to reach
    // zero would hang.
    EXPECT_EQ(client.inFlight(), 0);
    server.stop();
}

TEST_F(CurlHttpClientTest, HeaderWithLineBreakIsRefused) {
    LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackResponse{200, ""}; });
    HttpRequest request = get(server.url("/x"));
    // Sent as it stands, the line break would end X-Nick and make the rest a second header,
    // X-Admin. The client refuses the request before anything reaches the server.
    request.headers = {{"X-Nick", "a\r\nX-Admin: 1"}};
    const HttpReply reply = await(request);
    EXPECT_FALSE(reply.success);
    EXPECT_NE(reply.error.find("invalid header"), std::string::npos);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace zumbrel
