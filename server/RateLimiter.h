#pragma once
// A token bucket per client address: `burst` requests at once, refilled at `perSecond`. Keeps
// the table of addresses bounded by forgetting those whose bucket has refilled, which is the same
// as never having seen them.

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zumbrel::server {

struct RateLimitSettings {
    double perSecond = 20.0; // 0 switches the limit off
    double burst = 60.0;
};

class RateLimiter {
public:
    explicit RateLimiter(RateLimitSettings settings) : settings_(settings) {}

    // `nowSeconds` is a monotonic time; true when the request may go ahead.
    bool allow(const std::string& address, double nowSeconds);

    size_t trackedAddresses() const;

private:
    struct Bucket {
        double tokens = 0;
        double updated = 0;
    };
    void forgetRefilled(double nowSeconds);

    RateLimitSettings settings_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    double lastSweep_ = 0;
};

} // namespace zumbrel::server
