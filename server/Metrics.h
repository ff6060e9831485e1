#pragma once
// The server's counters in the Prometheus text format, for a studio's monitoring to scrape at
// /metrics: requests by route and status, latency histograms by route, store errors and open
// connections. Counting is a few relaxed atomic adds per request; nothing here takes a lock.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zumbrel::server {

class Metrics {
public:
    // Route labels, in the order of the handlers' route numbers.
    explicit Metrics(std::vector<std::string> routes);

    // `status` 0 means the reply could not be written.
    void request(int route, int status, double seconds);
    void storeError() { storeErrors_.fetch_add(1, std::memory_order_relaxed); }

    struct Gauges {
        int64_t openConnections = 0;
        int64_t refusedConnections = 0;
        bool writesFailing = false;
    };
    std::string text(const Gauges& gauges) const;

    // Upper bounds of the latency buckets, in seconds.
    static const std::vector<double>& bucketBounds();

private:
    static constexpr int kStatuses = 600;
    static constexpr int kBuckets = 16; // the bounds plus +Inf
    struct Route {
        std::string name;
        std::array<std::atomic<uint64_t>, kStatuses> statuses{};
        std::array<std::atomic<uint64_t>, kBuckets> buckets{};
        std::atomic<uint64_t> count{0};
        std::atomic<uint64_t> sumMicros{0};
    };
    std::vector<std::unique_ptr<Route>> routes_;
    std::atomic<uint64_t> storeErrors_{0};
};

} // namespace zumbrel::server
