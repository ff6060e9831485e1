#pragma once
// Remote configuration from a source named in the settings: a JSON file path, or an http(s)
// address answering with the same JSON. The document is one object of key → number, text or
// true/false (read as 1/0); members of any other kind are skipped with a log line.
//
// Fetches run one after another on the service's own worker thread. More than `maxFetches`
// source fetches within `windowSeconds` (device clock) are throttled, like a real service would
// refuse a client that asks too often. Active values are kept in the store under one key
// (kStoreKey) as a JSON object, written on the main thread only.
//
// A file source is read whatever the connectivity; an http(s) source fails at once while the
// device is offline. A file source must be a regular file of at most HttpClient::kMaxReplyBytes, like an HTTP reply.
//
// Destroying the service drops fetches that have not started and cancels the one under way, so
// it never waits for a slow source; the handlers of dropped and cancelled fetches never run.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Reachability.h"
#include "platform/RemoteConfig.h"
#include "platform/Store.h"

namespace zumbrel {

class LocalRemoteConfig : public RemoteConfig {
public:
    using ClockFn = std::function<DateTime()>;
    static constexpr const char* kStoreKey = "remoteConfig.active";

    LocalRemoteConfig(Store& store, HttpClient& http, std::shared_ptr<Reachability> reachability,
                      std::string source, ClockFn clock = {});
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    void setDefaults(const std::map<std::string, RemoteValue>& defaults,
                     std::function<void()> done = {}) override;
    void checkDependencies(std::function<void(DependencyStatus)> done) override;
    void fetch(double cacheExpirationSeconds, FetchHandler onWorkerThread,
               FetchHandler onMainThread = {}) override;
    void activate(std::function<void(bool)> done = {}) override;
    FetchInfo info() const override;

    std::optional<double> getDouble(const std::string& key) const override;
    std::optional<std::string> getText(const std::string& key) const override;
    void setFetchedAndActivated(const std::string& key, const RemoteValue& value) override;

    void setThrottle(int maxFetches, double windowSeconds);
    // Parses a source document; throws JsonRecordError when it is not a JSON object.
    static std::map<std::string, RemoteValue> parseSource(const std::string& text);

private:
    struct Job {
        double cacheExpiration;
        FetchHandler onWorker;
        FetchHandler onMain;
    };
    void workerLoop();
    FetchResult runFetch(double cacheExpiration);
    // The parts of a fetch: the cache and throttle checks (a result when they end it), then the
    // parse of what the source gave.
    std::optional<FetchResult> startFetch(double cacheExpiration);
    FetchResult finishFetch(const std::string& text, std::string error);
    // Runs the handlers of a finished fetch: onWorker where the fetch ran, onMain posted.
    void deliver(Job& job, const FetchResult& result);
    // Without threads (the browser build): the oldest queued fetch, on the main loop.
    void runQueuedOnMainLoop();
    std::string readSource(std::string& error);
    void persistActive();  // main thread, mutex held
    std::optional<RemoteValue> lookup(const std::string& key) const;

    Store& store_;
    HttpClient& http_;
    std::shared_ptr<Reachability> reachability_;
    std::string source_;
    ClockFn clock_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, RemoteValue> defaults_;
    std::map<std::string, RemoteValue> active_;
    std::optional<std::map<std::string, RemoteValue>> fetched_;  // fetched, not yet activated
    std::map<std::string, RemoteValue> overrides_;                // set by the driver, for the run
    FetchInfo info_;
    std::vector<DateTime> recentFetches_;
    int maxFetches_ = 5;
    double windowSeconds_ = 3600;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    // Work posted to the main thread checks this first, so a late drain after destruction is harmless.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zumbrel
