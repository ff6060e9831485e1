/*
 * Counts requests per route as they finish and renders the totals as Prometheus text on demand.
 * The constructor fills the route table and nothing here changes its shape afterwards, so
 * request() and text() can overlap with atomics alone. request() files a latency in exactly one
 * bucket, and text() adds the buckets up into the cumulative form the format wants. The loads in
 * text() are separate, so a scrape during traffic may mix figures from slightly different moments.
 */
#include "server/Metrics.h"

#include <algorithm>
#include <cstdio>

namespace zumbrel::server {

const std::vector<double>& Metrics::bucketBounds() {
    // Must stay ascending for the binary search in request(), and one shorter than kBuckets, whose
    // last slot takes what exceeds 5 seconds.
    static const std::vector<double> bounds = {0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                               0.05,   0.1,     0.25,   0.5,   1.0,    2.5,   5.0};
    return bounds;
}

Metrics::Metrics(std::vector<std::string> routes) {
    for (auto& name : routes) {
        // Route holds atomics, which can be neither copied nor moved, so it sits on the heap and a
        // growing vector moves just the pointers.
        routes_.push_back(std::make_unique<Route>());
        routes_.back()->name = std::move(name);
    }
}

void Metrics::request(int route, int status, double seconds) {
    // An unknown route number counts under the last label; with no routes at all this gives -1 and
    // the call ends below.
    if (route < 0 || route >= static_cast<int>(routes_.size())) route = static_cast<int>(routes_.size()) - 1;
    if (route < 0) return;
    Route& r = *routes_[static_cast<size_t>(route)];
    // The status is the array index, so 700 lands in slot 599 and a negative one in slot 0.
    r.statuses[static_cast<size_t>(std::clamp(status, 0, kStatuses - 1))].fetch_add(1, std::memory_order_relaxed);
    const auto& bounds = bucketBounds();
    // Finds the first bound not below the time, which makes bounds inclusive as `le` demands:
    // 0.003 and 0.005 both give index 5, while 7 seconds gives 15, the +Inf slot.
    const size_t bucket = static_cast<size_t>(std::lower_bound(bounds.begin(), bounds.end(), seconds) - bounds.begin());
    r.buckets[bucket].fetch_add(1, std::memory_order_relaxed);
    r.count.fetch_add(1, std::memory_order_relaxed);
    r.sumMicros.fetch_add(static_cast<uint64_t>(std::max(0.0, seconds) * 1e6), std::memory_order_relaxed);
}

std::string Metrics::text(const Gauges& gauges) const {
    std::string out;
    char line[256];
    out += "# HELP zumbrel_http_requests_total Requests answered, by route and status (0: the reply could not be written).\n"
           "# TYPE zumbrel_http_requests_total counter\n";
    for (const auto& r : routes_)
        for (int s = 0; s < kStatuses; ++s) {
            const uint64_t n = r->statuses[static_cast<size_t>(s)].load(std::memory_order_relaxed);
            if (n == 0) continue;
            std::snprintf(line, sizeof line, "zumbrel_http_requests_total{route=\"%s\",status=\"%d\"} %llu\n",
                          r->name.c_str(), s, static_cast<unsigned long long>(n));
            out += line;
        }
    out += "# HELP zumbrel_http_request_duration_seconds From a request's first byte to its reply written.\n"
           "# TYPE zumbrel_http_request_duration_seconds histogram\n";
    const auto& bounds = bucketBounds();
    for (const auto& r : routes_) {
        const uint64_t count = r->count.load(std::memory_order_relaxed);
        if (count == 0) continue;
        // With one request of 0.003 s and one of 0.2 s, le="0.0025" shows 0, le="0.005" shows 1,
        // and le="0.25" and above show 2.
        uint64_t cumulative = 0;
        for (size_t b = 0; b < kBuckets; ++b) {
            cumulative += r->buckets[b].load(std::memory_order_relaxed);
            if (b < bounds.size())
                std::snprintf(line, sizeof line,
                              "zumbrel_http_request_duration_seconds_bucket{route=\"%s\",le=\"%g\"} %llu\n",
                              r->name.c_str(), bounds[b], static_cast<unsigned long long>(cumulative));
            else
                std::snprintf(line, sizeof line,
                              "zumbrel_http_request_duration_seconds_bucket{route=\"%s\",le=\"+Inf\"} %llu\n",
                              r->name.c_str(), static_cast<unsigned long long>(cumulative));
            out += line;
        }
        std::snprintf(line, sizeof line, "zumbrel_http_request_duration_seconds_sum{route=\"%s\"} %.6f\n",
                      r->name.c_str(), static_cast<double>(r->sumMicros.load(std::memory_order_relaxed)) / 1e6);
        out += line;
        // Prints the bucket total rather than `count`, which may have moved since: the format
        // requires this figure to equal the +Inf bucket.
        std::snprintf(line, sizeof line, "zumbrel_http_request_duration_seconds_count{route=\"%s\"} %llu\n",
                      r->name.c_str(), static_cast<unsigned long long>(cumulative));
        out += line;
    }
    // Written even at zero, unlike the route series, so this counter is there from the first
    // scrape.
    std::snprintf(line, sizeof line,
                  "# HELP zumbrel_store_errors_total Store calls that failed (each answered 503).\n"
                  "# TYPE zumbrel_store_errors_total counter\nzumbrel_store_errors_total %llu\n",
                  static_cast<unsigned long long>(storeErrors_.load(std::memory_order_relaxed)));
    out += line;
    std::snprintf(line, sizeof line,
                  "# HELP zumbrel_open_connections Client connections open now.\n"
                  "# TYPE zumbrel_open_connections gauge\nzumbrel_open_connections %lld\n",
                  static_cast<long long>(gauges.openConnections));
    out += line;
    std::snprintf(line, sizeof line,
                  "# HELP zumbrel_refused_connections_total Connections closed at once for the connection limits.\n"
                  "# TYPE zumbrel_refused_connections_total counter\nzumbrel_refused_connections_total %lld\n",
                  static_cast<long long>(gauges.refusedConnections));
    out += line;
    std::snprintf(line, sizeof line,
                  "# HELP zumbrel_writes_failing 1 while the last write to the store failed.\n"
                  "# TYPE zumbrel_writes_failing gauge\nzumbrel_writes_failing %d\n",
                  gauges.writesFailing ? 1 : 0);
    out += line;
    return out;
}

} // namespace zumbrel::server
