/*
 * Spends one token per admitted request from the address's bucket, refilling the bucket from
 * elapsed time only when that address calls again.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace zumbrel::server {

namespace {
constexpr size_t kSweepAbove = 10000;
}

bool RateLimiter::allow(const std::string& address, double nowSeconds) {
    if (settings_.perSecond <= 0) return true;
    std::lock_guard lock(mutex_);
    // A sweep walks the whole table under the lock, so it waits for both a large table and a
    // second since the last one.
    if (buckets_.size() > kSweepAbove && nowSeconds - lastSweep_ > 1.0) forgetRefilled(nowSeconds);
    auto [it, fresh] = buckets_.try_emplace(address, Bucket{settings_.burst, nowSeconds});
    Bucket& b = it->second;
    if (!fresh) {
        // At 20 a second, half a second adds 10 tokens, up to burst.
        b.tokens = std::min(settings_.burst, b.tokens + (nowSeconds - b.updated) * settings_.perSecond);
        b.updated = nowSeconds;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

void RateLimiter::forgetRefilled(double nowSeconds) {
    lastSweep_ = nowSeconds;
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        const double tokens = it->second.tokens + (nowSeconds - it->second.updated) * settings_.perSecond;
        if (tokens >= settings_.burst) it = buckets_.erase(it);
        else ++it;
    }
}

size_t RateLimiter::trackedAddresses() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

} // namespace zumbrel::server
