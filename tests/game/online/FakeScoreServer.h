/*
 * Serves staged replies from a background thread while the test thread stages them and reads the
 * record; one mutex guards both the replies and the requests. The constructor stages usable
 * defaults, binds, starts the thread and returns once the server is running, so a test can connect
 * at once.
 */
#pragma once
// A score server on a free loopback port whose replies a test stages: per path prefix a status,
// a body and a delay. It records every request, so a test sees exactly what the game sent.
// For the real server end to end, see tests/e2e/online_rank.py.

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zumbrel::test {

class FakeScoreServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;
    };
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::string contentType;
        std::string target;  // the path as sent, before any decoding
        std::string key;         // the player's key header
        std::string tournament;  // the tournament header
    };

    static constexpr const char* kBoard =
        R"({"top10":[{"rank":1,"uid":"1","nick":"Ada","score":5000},{"rank":2,"uid":"2","nick":"Bo","score":900}],)"
        R"("rest":[{"rank":7,"uid":"9","nick":"Cy","score":10}],"rank":7})";

    FakeScoreServer() {
        stage("/api/basic/zumbrel/starter/data/", {200, R"({"systemTime":"05.03.2024 17:42","version":3})"});
        stage("/api/basic/zumbrel/start/get/", {200, kBoard});
        stage("/api/basic/zumbrel/save", {200, kBoard});
        stage("/api/basic/zumbrel/nickupdate", {200, kBoard});
        stage("/api/basic/zumbrel/savetrnmnt", {200, kBoard});
        stage("/api/health", {200, R"({"ok":true})"});
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            // Stands when no staged prefix matches the path.
            Reply reply{404, "{}", 0};
            {
                // The lock ends before the delay, so a test can stage replies or read the request
                // while the client is still waiting.
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"),
                                     req.target, req.get_header_value("X-Zumbrel-Key"),
                                     req.get_header_value("X-Zumbrel-Tournament")});
                // The longest matching prefix wins: a path ending in /savetrnmnt also matches the
                // shorter /save, 23 characters against 29, and gets its own reply. An empty prefix
                // can never win.
                size_t best = 0;
                for (const auto& [prefix, r] : replies_)
                    if (req.path.rfind(prefix, 0) == 0 && prefix.size() > best) {
                        best = prefix.size();
                        reply = r;
                    }
            }
            if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        // Binding comes before the thread starts, so the port is known by the time listening
        // begins.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeScoreServer() {
        server_.stop();
        // Stopping makes the listen call return, and the join must come before the members the
        // handler uses are destroyed.
        if (thread_.joinable()) thread_.join();
    }
    FakeScoreServer(const FakeScoreServer&) = delete;
    FakeScoreServer& operator=(const FakeScoreServer&) = delete;

    int port() const { return port_; }
    void stage(const std::string& pathPrefix, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Replaces an earlier reply for the same prefix; a request already being delayed keeps the
        // copy it took.
        replies_[pathPrefix] = std::move(reply);
    }
    // Returns a copy, so the caller can walk it while further requests arrive.
    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    // Requests whose path starts with `prefix`.
    std::vector<Request> requestsTo(const std::string& prefix) const {
        std::vector<Request> out;
        // requests() takes the lock itself; holding it here too would deadlock, as the mutex is
        // not recursive.
        for (const Request& r : requests())
            if (r.path.rfind(prefix, 0) == 0) out.push_back(r);
        return out;
    }
    void clearRequests() {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.clear();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Request> requests_;
};

} // namespace zumbrel::test
